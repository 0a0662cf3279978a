/*
 * Converts a list of bound calls to and from JSON and looks up each named method while loading, so
 * an unknown name fails then and not when the call is made. An asset target is loaded and bound at
 * once; a target given by "ref" is bound later, when the context hands over the object. Remap
 * swaps each target for the one its map gives.
 */
#include "platform/content/Callbacks.h"

#include "platform/content/JsonCodecs.h"
#include "platform/core/DataAsset.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/JsonNumbers.h"

namespace engine {
namespace {

MethodArgument ReadMethodArgument(const json& j, LoadContext& ctx) {
    if (j.is_boolean()) return j.get<bool>();
    // Tested before the integer case, so a whole number must fit a float as well as an int. After
    // that 3 stays an int and 3.0 becomes a float.
    if (j.is_number() && !JsonNumberFits<float>(j)) ctx.Fail("the number " + j.dump() + " is out of range");
    if (j.is_number_integer()) {
        if (!JsonNumberFits<int>(j)) ctx.Fail("the number " + j.dump() + " is out of range");
        return j.get<int>();
    }
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    if (j.is_null()) return std::monostate{};
    ctx.Fail("a fixed argument is a boolean, number or string, found " + j.dump());
}

json WriteMethodArgument(const MethodArgument& a) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return nullptr;
}

// With a context, the failure is raised through it at the current JSON place. A deferred bind runs
// after the reading scopes have ended, so it passes none and throws with an empty path.
const MethodInfo* BindMethod(Object* target, const std::string& method, LoadContext* ctx) {
    const MethodInfo* bound = target ? target->GetType().FindMethod(method) : nullptr;
    if (!bound) {
        const std::string message = "method \"" + method + "\" not found on " +
                                    (target ? target->GetType().fullName() : std::string("nothing"));
        if (ctx) ctx->Fail(message);
        throw ContentError("", message);
    }
    return bound;
}

}  // namespace

void CallbacksCodec::Read(const json& j, void* value, LoadContext& ctx) const {
    // A null leaves the calls already in value as they are, while an empty array clears them.
    if (j.is_null()) return;
    if (!j.is_array()) ctx.Fail("expected an array of calls, found " + JsonKind(j));
    std::vector<BoundCall>& calls = calls_(value);
    calls.clear();
    // Sized once, before the loop: deferred lambdas keep a pointer to their slot, and growing the
    // vector later would leave those pointers dangling.
    calls.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        LoadContext::Scope scope(ctx, std::to_string(i));
        const json& c = j[i];
        if (!c.is_object() || !c.contains("method") || !c["method"].is_string() || !c.contains("target"))
            ctx.Fail("expected {\"target\": ..., \"method\": \"Name\"}");
        BoundCall& call = calls[i];
        call.method = c["method"].get<std::string>();
        if (auto a = c.find("arg"); a != c.end()) {
            LoadContext::Scope argScope(ctx, "arg");
            call.argument = ReadMethodArgument(*a, ctx);
        }
        const json& t = c["target"];
        LoadContext::Scope targetScope(ctx, "target");
        if (t.is_object() && t.contains("asset")) {
            if (!t["asset"].is_string()) ctx.Fail("asset path must be a string");
            Object* asset = ctx.LoadAsset(t["asset"].get<std::string>());
            call.target = Ref<Object>(asset);
            call.bound = BindMethod(asset, call.method, &ctx);
        } else if (t.is_object() && t.contains("ref") && t["ref"].is_number_integer()) {
            BoundCall* slot = &call;
            ctx.Defer(t["ref"].get<long long>(), [slot](Object* target) {
                slot->target = Ref<Object>(target);
                slot->bound = BindMethod(target, slot->method, nullptr);
            });
        } else {
            ctx.Fail("expected a target {\"ref\": id} or {\"asset\": path}");
        }
    }
}

json CallbacksCodec::Write(const void* value) const {
    json a = json::array();
    for (const BoundCall& call : calls_(const_cast<void*>(value))) {
        // Only an asset can be named by its path; a target of another kind, or none, is written as
        // null.
        json c{{"method", call.method}, {"target", nullptr}};
        if (auto* asset = dynamic_cast<DataAsset*>(call.target.Get()))
            c["target"] = json{{"asset", asset->assetPath()}};
        if (call.argument) c["arg"] = WriteMethodArgument(*call.argument);
        a.push_back(c);
    }
    return a;
}

void CallbacksCodec::Remap(void* value, const RemapContext& map) const {
    // Only the target changes; the bound method is kept, and empty targets are skipped.
    for (BoundCall& call : calls_(value))
        if (Object* target = call.target.Get()) call.target = Ref<Object>(map.Map(target));
}

}  // namespace engine
