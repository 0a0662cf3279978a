#include "statemachine/StateMachineDemo.h"

#include "platform/content/ContentError.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/LoadContext.h"
#include "platform/core/Scene.h"
#include "platform/services/Log.h"
#include "statemachine/Example/BobScript.h"

#include <nlohmann/json.hpp>

void BuildStateMachineDemo(engine::Scene& scene) {
    using ZarvoGame::FiniteStateMachineSystem::Example::BobScript;
    // Built through the content path so the object lands in `scene` even while that scene is
    // still staging (SceneObject::Create would place it in the active scene).
    const nlohmann::json document = {
        {"objects",
         nlohmann::json::array({{{"id", 1},
                                 {"name", "Bob"},
                                 {"components", nlohmann::json::array({{{"type", BobScript::StaticType().fullName()},
                                                                        {"id", 2}}})}}})}};
    engine::LoadContext context("StateMachineDemo");
    try {
        for (auto& root : engine::ContentLoader::BuildObjects(document, context)) scene.AddRoot(std::move(root));
    } catch (const engine::ContentError& error) {
        engine::Log::Error("Content error in StateMachineDemo at {}: {}", error.jsonPath(), error.what());
    }
}
