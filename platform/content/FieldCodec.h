/*
 * Picks, at compile time, the static Read, Write and Remap functions for a field's C++ type, with
 * a flag telling whether it may hold references. Lists and records pass the work down to the
 * codecs of their elements and members, so nested types need no code of their own. Plain values
 * are stored during Read, but a scene reference is queued in the LoadContext with the address of
 * its slot and filled later. What has been read must therefore stay at its address until the
 * deferred references are resolved.
 */
#pragma once
// How each field type is read from content, written back, and remapped when a template is
// cloned. Specialize FieldCodec<T> for a new field type; records describe their fields with
// a static Describe(RecordFields<T>&).

#include "platform/content/LoadContext.h"
#include "platform/base/Color.h"
#include "platform/core/DataAsset.h"
#include "platform/base/EnumReflection.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>
#include <vector>

namespace engine {

using json = nlohmann::json;

// Declared without a body, so a field type that no specialization matches stops the build. Enable
// gives the partial specializations a place to test a trait, such as being arithmetic or an enum.
template <typename T, typename Enable = void>
struct FieldCodec;

/// A type whose fields are described for content (plain records inside components).
template <typename T>
class RecordFields;
// Holds when T::Describe accepts a RecordFields<T>&; this is what selects the record codec further
// down.
template <typename T>
concept DescribedRecord = requires(RecordFields<T>& r) {
    T::Describe(r);
};

/// Whether a field type can hold scene references that need rewriting in a clone.
template <typename T>
constexpr bool NeedsRemap() {
    return FieldCodec<T>::kHoldsReferences;
}

/// Names the JSON type for error messages.
inline std::string JsonKind(const json& j) {
    return j.type_name();
}

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
    static constexpr bool kHoldsReferences = false;
    static void Read(const json& j, T& value, LoadContext& ctx) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) ctx.Fail("expected a boolean, found " + JsonKind(j));
            value = j.get<bool>();
        } else {
            if (!j.is_number()) ctx.Fail("expected a number, found " + JsonKind(j));
            if constexpr (std::is_integral_v<T>) {
                // A number written with a fraction part passes if it is whole: 3.0 loads as 3,
                // while 3.5 fails. JSON integers skip the comparison.
                if (!j.is_number_integer() &&
                    j.get<double>() != static_cast<double>(static_cast<long long>(j.get<double>())))
                    ctx.Fail("expected an integer, found " + j.dump());
            }
            value = j.get<T>();
        }
    }
    static json Write(const T& value) { return value; }
    static void Remap(T&, const RemapContext&) {}
};

template <>
struct FieldCodec<std::string> {
    static constexpr bool kHoldsReferences = false;
    static void Read(const json& j, std::string& value, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a string, found " + JsonKind(j));
        value = j.get<std::string>();
    }
    static json Write(const std::string& value) { return value; }
    static void Remap(std::string&, const RemapContext&) {}
};

// Names are the normal form in content. An integer is cast as it stands, without a check that a
// member has that value.
template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr bool kHoldsReferences = false;
    static void Read(const json& j, E& value, LoadContext& ctx) {
        if (j.is_string()) {
            auto parsed = EnumInfo<E>::Parse(j.get<std::string>());
            if (!parsed) ctx.Fail("unknown enumeration member \"" + j.get<std::string>() + "\"");
            value = *parsed;
        } else if (j.is_number_integer()) {
            value = static_cast<E>(j.get<int>());
        } else {
            ctx.Fail("expected an enumeration member name or integer, found " + JsonKind(j));
        }
    }
    static json Write(const E& value) {
        std::string_view name = EnumInfo<E>::Name(value);
        // A value without a member name is written as its number, which Read accepts, so it
        // survives a round trip.
        if (name.empty()) return static_cast<int>(value);
        return std::string(name);
    }
    static void Remap(E&, const RemapContext&) {}
};

namespace detail {
// The length is checked before anything is stored, so `out` needs room for exactly N floats. An
// element that is not a number fails midway, with the earlier ones already stored.
template <int N>
void ReadFloats(const json& j, float* out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != static_cast<std::size_t>(N))
        ctx.Fail("expected an array of " + std::to_string(N) + " numbers, found " + j.dump());
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number())
            ctx.Fail("expected an array of " + std::to_string(N) + " numbers, found " + j.dump());
        out[i] = j[i].get<float>();
    }
}
}  // namespace detail

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static constexpr bool kHoldsReferences = false;
    // Passing the address of the first component works because glm keeps a vector's components
    // next to each other, in x, y, z, w order.
    static void Read(const json& j, V& value, LoadContext& ctx) { detail::ReadFloats<N>(j, &value[0], ctx); }
    static json Write(const V& value) {
        json a = json::array();
        for (int i = 0; i < N; ++i) a.push_back(value[i]);
        return a;
    }
    static void Remap(V&, const RemapContext&) {}
};

/// Rotations are written as Euler degrees [x, y, z]; [x, y, z, w] quaternions are read too.
template <>
struct FieldCodec<glm::quat> {
    static constexpr bool kHoldsReferences = false;
    static void Read(const json& j, glm::quat& value, LoadContext& ctx);
    static json Write(const glm::quat& value);
    static void Remap(glm::quat&, const RemapContext&) {}
};

/// Colours: [r, g, b], [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static constexpr bool kHoldsReferences = false;
    static void Read(const json& j, Color& value, LoadContext& ctx);
    static json Write(const Color& value);
    static void Remap(Color&, const RemapContext&) {}
};

namespace detail {
/// A referenced object as the field's type: a scene object stands for its component of that type.
template <typename T>
T* CastReference(Object* target) {
    if (!target) return nullptr;
    // The object itself is tried first, so a field of a base type takes it directly and the
    // component lookup is a fallback.
    if (auto* exact = dynamic_cast<T*>(target)) return exact;
    // The second half of the condition covers interfaces that do not derive from Object: a
    // component may implement one, so the scene object is searched for it too.
    if constexpr (std::is_base_of_v<Component, T> || !std::is_base_of_v<Object, T>) {
        if (auto* object = dynamic_cast<SceneObject*>(target)) return object->GetComponent<T>();
    }
    // The reverse case: a SceneObject field given a component's id gets the object that component
    // sits on.
    if constexpr (std::is_same_v<T, SceneObject>) {
        if (auto* component = dynamic_cast<Component*>(target)) return &component->GetSceneObject();
    }
    return nullptr;
}
std::string DescribeTarget(const Object* target);
}  // namespace detail

/// {"ref": id} inside the file, {"asset": "Path/Name"} to a data asset, or null.
template <typename T>
struct FieldCodec<Ref<T>> {
    static constexpr bool kHoldsReferences = true;
    static void Read(const json& j, Ref<T>& value, LoadContext& ctx) {
        // Cleared first, so a null in content empties the reference and a deferred one stays empty
        // until its target is known.
        value.Reset();
        if (j.is_null()) return;
        if (!j.is_object()) ctx.Fail("expected {\"ref\": id}, {\"asset\": path} or null, found " + j.dump());
        if (auto it = j.find("asset"); it != j.end()) {
            if (!it->is_string()) ctx.Fail("asset path must be a string");
            DataAsset* asset = ctx.LoadAsset(it->get<std::string>());
            // Going through Object* makes this a runtime check for whatever T is, even one
            // unrelated to DataAsset. A null asset also ends in the failure below.
            T* typed = dynamic_cast<T*>(static_cast<Object*>(asset));
            if (!typed) ctx.Fail("asset \"" + it->get<std::string>() + "\" is not of the field's type");
            value = Ref<T>(typed);
            return;
        }
        auto it = j.find("ref");
        if (it == j.end() || !it->is_number_integer()) ctx.Fail("expected {\"ref\": id}, found " + j.dump());
        // The callback keeps this address, not the value: moving or destroying the Ref before the
        // deferred references are resolved would leave it pointing at dead storage.
        Ref<T>* slot = &value;
        ctx.Defer(it->get<long long>(), [slot](Object* target) {
            T* typed = detail::CastReference<T>(target);
            // A null target gives null here as well, and the message then reads "reference to
            // nothing".
            if (!typed)
                throw ContentError(
                    "", "reference to " + detail::DescribeTarget(target) + " does not fit the field's type");
            *slot = Ref<T>(typed);
        });
    }
    static json Write(const Ref<T>& value) {
        // The cast to Object* lets T be an interface that does not derive from Object.
        Object* target = dynamic_cast<Object*>(value.Get());
        // Only an asset with a path has a written form. A scene object, an asset without a path
        // and an empty reference all become null.
        if (auto* asset = dynamic_cast<DataAsset*>(target); asset && !asset->assetPath().empty())
            return json{{"asset", asset->assetPath()}};
        return nullptr;
    }
    static void Remap(Ref<T>& value, const RemapContext& map) {
        Object* target = dynamic_cast<Object*>(value.Get());
        if (!target) return;
        Object* mapped = map.Map(target);
        // A target that maps to itself leaves the reference untouched. A different one is cast
        // again, since the map deals in plain Object pointers; if it does not fit, the reference
        // becomes empty.
        if (mapped != target) value = Ref<T>(detail::CastReference<T>(mapped));
    }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static constexpr bool kHoldsReferences = FieldCodec<T>::kHoldsReferences;
    static void Read(const json& j, std::vector<T>& value, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected an array, found " + JsonKind(j));
        // Clearing before the resize gives fresh elements. Without it, a record whose JSON leaves
        // out a field would keep that field's value from the old list.
        value.clear();
        value.resize(j.size());  // sized first: deferred references keep pointing at their slot
        for (std::size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope scope(ctx, std::to_string(i));
            // std::vector<bool> packs its elements into bits, so there is no bool& to hand to the
            // codec; the value goes through a local.
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                FieldCodec<bool>::Read(j[i], b, ctx);
                value[i] = b;
            } else {
                FieldCodec<T>::Read(j[i], value[i], ctx);
            }
        }
    }
    static json Write(const std::vector<T>& value) {
        json a = json::array();
        for (const auto& item : value) a.push_back(FieldCodec<T>::Write(item));
        return a;
    }
    static void Remap(std::vector<T>& value, const RemapContext& map) {
        if constexpr (kHoldsReferences)
            for (auto& item : value) FieldCodec<T>::Remap(item, map);
    }
};

/// Describes the fields of a plain record; the same codecs as component fields.
template <typename T>
class RecordFields {
public:
    // The member's type is known only inside Field, so it is hidden in these functions. That lets
    // members of different types share one list.
    struct Entry {
        std::string name;
        std::function<void(const json&, T&, LoadContext&)> read;
        std::function<json(const T&)> write;
        std::function<void(T&, const RemapContext&)> remap;
    };
    template <typename M>
    RecordFields& Field(const char* name, M T::*member) {
        Entry e;
        e.name = name;
        e.read = [member](const json& j, T& r, LoadContext& ctx) { FieldCodec<M>::Read(j, r.*member, ctx); };
        e.write = [member](const T& r) { return FieldCodec<M>::Write(r.*member); };
        // Left empty for a member that cannot hold references. Remap tests for this, because
        // calling an empty std::function throws.
        if constexpr (FieldCodec<M>::kHoldsReferences)
            e.remap = [member](T& r, const RemapContext& map) { FieldCodec<M>::Remap(r.*member, map); };
        entries.push_back(std::move(e));
        // Returned so calls can be chained, as in f.Field("a", &R::a).Field("b", &R::b).
        return *this;
    }
    std::vector<Entry> entries;
};

template <DescribedRecord T>
struct FieldCodec<T> {
    static constexpr bool kHoldsReferences = true;  // conservative: remap visits only reference fields
    static const RecordFields<T>& Fields() {
        // Built on first use and then shared: Describe runs once for a record type, and its
        // entries do not change afterwards.
        static const RecordFields<T> fields = [] {
            RecordFields<T> f;
            T::Describe(f);
            return f;
        }();
        return fields;
    }
    // The described fields drive the loop, so a key in the JSON that matches none of them is
    // ignored. A component's fields are stricter: there an unknown key fails the load.
    static void Read(const json& j, T& value, LoadContext& ctx) {
        if (!j.is_object()) ctx.Fail("expected an object, found " + JsonKind(j));
        for (const auto& e : Fields().entries) {
            auto it = j.find(e.name);
            if (it == j.end()) continue;  // missing fields keep their defaults
            LoadContext::Scope scope(ctx, e.name);
            e.read(*it, value, ctx);
        }
    }
    static json Write(const T& value) {
        json o = json::object();
        // Fields still at their defaults are written too, so the output does not depend on what
        // the defaults are when it is read back.
        for (const auto& e : Fields().entries) o[e.name] = e.write(value);
        return o;
    }
    static void Remap(T& value, const RemapContext& map) {
        for (const auto& e : Fields().entries)
            if (e.remap) e.remap(value, map);
    }
};

}  // namespace engine
