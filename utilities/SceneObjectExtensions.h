#pragma once
// Component lookups with callbacks or a required-component error, and safe invocation of bound
// response lists (a missing list is a null pointer).

#include "platform/base/EnumReflection.h"
#include "platform/base/Log.h"
#include "platform/content/Callbacks.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "utilities/ValueFormatter.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace ZarvoGame::Utilities::Extensions {

class SceneObjectExtensions {
public:
    /// Invokes a list without payload; a missing list logs the warning "Tried to invoke a null BoundEvent".
    template <typename P>
    static void Trigger(engine::SceneObject& self, const engine::Callbacks<P>* evt) {
        (void)self;
        if (evt)
            evt->Invoke(P{});
        else
            engine::Log::Warning("Tried to invoke a null BoundEvent");
    }

    /// Invokes a list with `data`; a missing list logs a warning naming the object, the payload
    /// type and the payload.
    template <typename T>
    static void Trigger(engine::SceneObject& self, const engine::Callbacks<T>* evt,
                        const std::type_identity_t<T>& data) {
        if (evt) {
            evt->Invoke(data);
            return;
        }
        engine::Log::Warning("Tried to invoke a null BoundEvent on " + self.Name() + " with type '" +
                             FullTypeName<T>() + "' with the follwing payload: " + PayloadText(data));
    }

    /// The T component of `self`; when there is none, logs "Could not find <type> on <name>" as an error.
    template <typename T>
    static T* GetComponentRequired(engine::SceneObject& self) {
        T* component = self.GetComponent<T>();
        if (!component) engine::Log::Error("Could not find " + FullTypeName<T>() + " on " + self.Name());
        return component;
    }

    /// The T component, passed to `callback` when found. Nothing is logged.
    template <typename T, typename F>
    static T* GetComponent(engine::SceneObject& self, F&& callback) {
        T* component = self.GetComponent<T>();
        if (component) callback(component);
        return component;
    }

    /// GetComponentRequired<T>, then `callback` with the component when found.
    template <typename T, typename F>
    static T* GetComponentRequired(engine::SceneObject& self, F&& callback) {
        T* component = GetComponentRequired<T>(self);
        if (component) callback(component);
        return component;
    }

    /// The T component passed to `success`, or `failure` called when there is none.
    template <typename T, typename S, typename F>
    static T* GetComponent(engine::SceneObject& self, S&& success, F&& failure) {
        T* component = self.GetComponent<T>();
        if (component)
            success(component);
        else
            failure();
        return component;
    }

    /// The namespace-qualified name with dots, e.g. "Game.Scripts.Play.Player": the registered
    /// name of a registered type, otherwise the C++ name with "::" written as ".".
    template <typename T>
    static std::string FullTypeName() {
        using D = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<D, std::string>) {
            return "std.string";
        } else if constexpr (requires { &D::RegisterMembers; }) {
            // Only a type that registers itself names itself (a derived type inherits the member).
            if constexpr (std::is_same_v<decltype(&D::RegisterMembers), void (*)(engine::TypeBuilder<D>&)>)
                return D::StaticType().fullName();
            else
                return CppName(typeid(D));
        } else {
            return CppName(typeid(D));
        }
    }

    /// The text form of a payload: numbers and flags as the text helpers write them, texts as
    /// they are, engine objects by name, enumerations by member name, vectors as "(x, y, z)",
    /// anything else by its type name.
    template <typename T>
    static std::string PayloadText(const T& data) {
        if constexpr (std::is_same_v<T, bool>) {
            return ValueFormatter::Text(MemberValue(data));
        } else if constexpr (std::is_enum_v<T>) {
            const std::string_view name = engine::EnumInfo<T>::Name(data);
            return name.empty() ? std::to_string(static_cast<long long>(data)) : std::string(name);
        } else if constexpr (std::is_integral_v<T>) {
            return ValueFormatter::Text(MemberValue(static_cast<std::int64_t>(data)));
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            return ValueFormatter::Text(MemberValue(data));
        } else if constexpr (std::is_convertible_v<const T&, std::string>) {
            return std::string(data);
        } else if constexpr (std::is_pointer_v<T> &&
                             std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<T>>>) {
            return data ? data->Name() : std::string("null");
        } else if constexpr (std::is_base_of_v<engine::Object, T>) {
            return data.Name();
        } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                             std::is_same_v<T, glm::vec4>) {
            std::string text = "(";
            for (int i = 0; i < T::length(); ++i) {
                if (i > 0) text += ", ";
                text += ValueFormatter::Text(MemberValue(data[i]));
            }
            return text + ")";
        } else {
            return FullTypeName<T>();
        }
    }

private:
    /// The demangled C++ name with "::" written as ".".
    static std::string CppName(const std::type_info& type);
};

}  // namespace ZarvoGame::Utilities::Extensions
