#pragma once
// A bound response list: calls chosen in content, each a target object and a method name,
// invoked with a payload. The method is resolved once, when the list is loaded.
//
//   "onClick": [{"target": {"ref": 12}, "method": "LoadNextLevel"},
//               {"target": {"ref": 14}, "method": "SetVolume", "arg": 0.5}]

#include "platform/core/FieldCodec.h"
#include "platform/core/TypeInfo.h"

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

/// One call of a bound response list.
struct BoundCall {
    Ref<Object> target;
    std::string method;
    const MethodInfo* bound = nullptr;
    std::optional<MethodArgument> argument;  // fixed argument from content, else the payload
};

template <typename T>
class Callbacks {
public:
    using Call = BoundCall;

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

/// Bound response lists in content: calls resolved against their targets' methods when loaded.
class CallbacksCodec final : public ValueCodec {
public:
    explicit constexpr CallbacksCodec(std::vector<BoundCall>& (*calls)(void* value))
        : ValueCodec(true), calls_(calls) {}
    void Read(const json& j, void* value, LoadContext& ctx) const override;
    json Write(const void* value) const override;
    void Remap(void* value, const RemapContext& map) const override;

private:
    std::vector<BoundCall>& (*calls_)(void* value);
};

template <typename T>
struct FieldCodec<Callbacks<T>> {
    static const ValueCodec& Get() {
        static const CallbacksCodec codec(
            [](void* value) -> std::vector<BoundCall>& { return static_cast<Callbacks<T>*>(value)->calls; });
        return codec;
    }
};

}  // namespace engine
