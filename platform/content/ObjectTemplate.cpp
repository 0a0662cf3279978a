/*
 * Advances one process-wide counter whenever a template is constructed, destroyed or given a root,
 * so a result stored with its Generation() is stale once the numbers differ.
 */
#include "platform/content/ObjectTemplate.h"

#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"

#include <atomic>

namespace engine {
namespace {

// Shared by every thread's templates: a change anywhere only costs the others a check again.
std::atomic<std::uint64_t> generation{1};

}  // namespace

RS_DEFINE(ObjectTemplate, "engine") {}

ObjectTemplate::ObjectTemplate() {
    Changed();
}

ObjectTemplate::~ObjectTemplate() {
    Changed();
}

void ObjectTemplate::SetRoot(std::unique_ptr<SceneObject> root) {
    root_ = std::move(root);
    Changed();
}

std::uint64_t ObjectTemplate::Generation() {
    return generation.load(std::memory_order_acquire);
}

void ObjectTemplate::Changed() {
    generation.fetch_add(1, std::memory_order_acq_rel);
}

std::unique_ptr<ObjectTemplate> ObjectTemplate::CreateEmpty(const std::string& name) {
    auto tpl = std::make_unique<ObjectTemplate>();
    tpl->SetName(name);
    // Needs no Changed() of its own: the constructor has just advanced the counter and nobody else
    // holds this template yet.
    tpl->root_ = SceneObject::CreateDetached(name);
    return tpl;
}

}  // namespace engine
