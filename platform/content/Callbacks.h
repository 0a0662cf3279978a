#pragma once
// A bound response list: calls chosen in content, each a target object and a method name,
// invoked with a payload. The method is resolved once, when the list is loaded.
//
//   "onClick": [{"target": {"ref": 12}, "method": "LoadNextLevel"},
//               {"target": {"ref": 14}, "method": "SetVolume", "arg": 0.5}]

#include "platform/content/FieldCodec.h"
#include "platform/content/TypeInfo.h"

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

/// Turns a payload into the argument a bound method receives.
template <typename T>
MethodArgument ToMethodArgument(const T& payload) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>)
        return payload;
    else if constexpr (std::is_enum_v<D>)
        return static_cast<int>(payload);
    else if constexpr (std::is_integral_v<D>)
        return static_cast<int>(payload);
    else if constexpr (std::is_floating_point_v<D>)
        return static_cast<float>(payload);
    else if constexpr (std::is_same_v<D, std::string>)
        return payload;
    else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_pointer_t<D>>)
        return payload ? payload->Handle() : ObjectHandle{};
    else
        return std::monostate{};
}

template <typename T>
class Callbacks {
public:
    struct Call {
        Ref<Object> target;
        std::string method;
        const MethodInfo* bound = nullptr;
        std::optional<MethodArgument> argument;  // fixed argument from content, else the payload
    };

    /// Calls every bound method whose target still exists, then every listener added by code.
    void Invoke(const T& payload) const {
        const std::vector<Call> snapshot = calls;
        for (const Call& call : snapshot) {
            Object* target = call.target.Get();
            if (!target || !call.bound) continue;
            call.bound->invoke(*target, call.argument ? *call.argument : ToMethodArgument(payload));
        }
        const auto listeners = listeners_;
        for (const auto& listener : listeners) listener(payload);
    }
    void Invoke() const requires std::is_default_constructible_v<T> { Invoke(T{}); }

    /// Binds a method by name on a target; false when the target's type has no such method.
    bool AddCall(Object* target, const std::string& method) {
        const MethodInfo* bound = target ? target->GetType().FindMethod(method) : nullptr;
        if (!bound) return false;
        calls.push_back(Call{Ref<Object>(target), method, bound, std::nullopt});
        return true;
    }
    void AddListener(std::function<void(const T&)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t Count() const { return calls.size() + listeners_.size(); }

    std::vector<Call> calls;

private:
    std::vector<std::function<void(const T&)>> listeners_;
};

namespace detail {
MethodArgument ReadMethodArgument(const json& j, LoadContext& ctx);
json WriteMethodArgument(const MethodArgument& a);
const MethodInfo* BindMethod(Object* target, const std::string& method, LoadContext* ctx);
}  // namespace detail

template <typename T>
struct FieldCodec<Callbacks<T>> {
    static constexpr bool kHoldsReferences = true;
    using Call = typename Callbacks<T>::Call;

    static void Read(const json& j, Callbacks<T>& value, LoadContext& ctx) {
        if (j.is_null()) return;
        if (!j.is_array()) ctx.Fail("expected an array of calls, found " + JsonKind(j));
        value.calls.clear();
        value.calls.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope scope(ctx, std::to_string(i));
            const json& c = j[i];
            if (!c.is_object() || !c.contains("method") || !c["method"].is_string() || !c.contains("target"))
                ctx.Fail("expected {\"target\": ..., \"method\": \"Name\"}");
            Call& call = value.calls[i];
            call.method = c["method"].get<std::string>();
            if (auto a = c.find("arg"); a != c.end()) {
                LoadContext::Scope argScope(ctx, "arg");
                call.argument = detail::ReadMethodArgument(*a, ctx);
            }
            const json& t = c["target"];
            LoadContext::Scope targetScope(ctx, "target");
            if (t.is_object() && t.contains("asset")) {
                if (!t["asset"].is_string()) ctx.Fail("asset path must be a string");
                Object* asset = ctx.LoadAsset(t["asset"].get<std::string>());
                call.target = Ref<Object>(asset);
                call.bound = detail::BindMethod(asset, call.method, &ctx);
            } else if (t.is_object() && t.contains("ref") && t["ref"].is_number_integer()) {
                Call* slot = &call;
                ctx.Defer(t["ref"].get<long long>(), [slot](Object* target) {
                    slot->target = Ref<Object>(target);
                    slot->bound = detail::BindMethod(target, slot->method, nullptr);
                });
            } else {
                ctx.Fail("expected a target {\"ref\": id} or {\"asset\": path}");
            }
        }
    }
    static json Write(const Callbacks<T>& value) {
        json a = json::array();
        for (const Call& call : value.calls) {
            json c{{"method", call.method}, {"target", nullptr}};
            if (auto* asset = dynamic_cast<DataAsset*>(call.target.Get()))
                c["target"] = json{{"asset", asset->assetPath()}};
            if (call.argument) c["arg"] = detail::WriteMethodArgument(*call.argument);
            a.push_back(c);
        }
        return a;
    }
    static void Remap(Callbacks<T>& value, const RemapContext& map) {
        for (Call& call : value.calls)
            if (Object* target = call.target.Get()) call.target = Ref<Object>(map.Map(target));
    }
};

}  // namespace engine
