#include "platform/content/Callbacks.h"

#include "platform/core/SceneObject.h"

namespace engine::detail {

MethodArgument ReadMethodArgument(const json& j, LoadContext& ctx) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return j.get<int>();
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

}  // namespace engine::detail
