#pragma once
// Which codec reads, writes and remaps each field type. FieldCodec<T>::Get() names the codec of
// T; the codecs themselves are compiled once in the content library. What a header instantiates
// per type is only plain access (enumeration names and numbers, reference casts, element
// addresses of a list); no JSON. Records describe their fields with a static
// Describe(RecordFields<T>&). A new field type specializes FieldCodec<T> with a Get() returning
// its own ValueCodec.

#include "platform/base/Color.h"
#include "platform/base/EnumReflection.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ValueCodec.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

template <typename T, typename Enable = void>
struct FieldCodec;

/// A type whose fields are described for content (plain records inside components).
template <typename T>
class RecordFields;
template <typename T>
concept DescribedRecord = requires(RecordFields<T>& r) {
    T::Describe(r);
};

namespace detail {
/// Numbers and booleans: one codec per arithmetic type, defined for all of them in the content library.
template <typename T>
const ValueCodec& ArithmeticCodec();
/// Float vectors [x, y, ...] of N = 1 to 4 components.
template <int N>
const ValueCodec& FloatVectorCodec();
}  // namespace detail

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
    static const ValueCodec& Get() { return detail::ArithmeticCodec<T>(); }
};

template <>
struct FieldCodec<std::string> {
    static const ValueCodec& Get();
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static const ValueCodec& Get() { return detail::FloatVectorCodec<N>(); }
};

/// Rotations are written as Euler degrees [x, y, z]; [x, y, z, w] quaternions are read too.
template <>
struct FieldCodec<glm::quat> {
    static const ValueCodec& Get();
};

/// Colours: [r, g, b], [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static const ValueCodec& Get();
};

/// Enumerations by member name (EnumInfo), or by number.
class EnumCodec final : public ValueCodec {
public:
    struct Access {
        int (*get)(const void* value);
        void (*set)(void* value, int number);
        std::string_view (*name)(int number);  // empty for a number without a member
        std::optional<int> (*parse)(std::string_view name);
    };
    explicit constexpr EnumCodec(Access access) : ValueCodec(false), access_(access) {}
    void Read(const json& j, void* value, LoadContext& ctx) const override;
    json Write(const void* value) const override;

private:
    Access access_;
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const ValueCodec& Get() {
        static const EnumCodec codec(EnumCodec::Access{
            [](const void* value) { return static_cast<int>(*static_cast<const E*>(value)); },
            [](void* value, int number) { *static_cast<E*>(value) = static_cast<E>(number); },
            [](int number) { return EnumInfo<E>::Name(static_cast<E>(number)); },
            [](std::string_view name) -> std::optional<int> {
                if (auto parsed = EnumInfo<E>::Parse(name)) return static_cast<int>(*parsed);
                return std::nullopt;
            }});
        return codec;
    }
};

namespace detail {
/// A referenced object as the field's type: a scene object stands for its component of that type.
template <typename T>
T* CastReference(Object* target) {
    if (!target) return nullptr;
    if (auto* exact = dynamic_cast<T*>(target)) return exact;
    if constexpr (std::is_base_of_v<Component, T> || !std::is_base_of_v<Object, T>) {
        if (auto* object = dynamic_cast<SceneObject*>(target)) return object->GetComponent<T>();
    }
    if constexpr (std::is_same_v<T, SceneObject>) {
        if (auto* component = dynamic_cast<Component*>(target)) return &component->GetSceneObject();
    }
    return nullptr;
}
}  // namespace detail

/// {"ref": id} inside the file, {"asset": "Path/Name"} to a data asset, or null.
class RefCodec final : public ValueCodec {
public:
    struct Access {
        Object* (*target)(const void* ref);
        /// Points the Ref at `target` when it is exactly of the field's type; false otherwise.
        bool (*assignExact)(void* ref, Object* target);
        /// Points the Ref at `target` as the field's type (CastReference), empty when it does not
        /// fit; false then.
        bool (*assignCast)(void* ref, Object* target);
    };
    explicit constexpr RefCodec(Access access) : ValueCodec(true), access_(access) {}
    void Read(const json& j, void* value, LoadContext& ctx) const override;
    json Write(const void* value) const override;
    void Remap(void* value, const RemapContext& map) const override;

private:
    Access access_;
};

template <typename T>
struct FieldCodec<Ref<T>> {
    static const ValueCodec& Get() {
        static const RefCodec codec(RefCodec::Access{
            [](const void* ref) { return dynamic_cast<Object*>(static_cast<const Ref<T>*>(ref)->Get()); },
            [](void* ref, Object* target) {
                T* typed = dynamic_cast<T*>(target);
                if (typed) *static_cast<Ref<T>*>(ref) = Ref<T>(typed);
                return typed != nullptr;
            },
            [](void* ref, Object* target) {
                T* typed = detail::CastReference<T>(target);
                *static_cast<Ref<T>*>(ref) = Ref<T>(typed);
                return typed != nullptr;
            }});
        return codec;
    }
};

/// Lists: a JSON array of the element codec's values. The elements lie one after another.
class ListCodec final : public ValueCodec {
public:
    struct Access {
        std::size_t (*size)(const void* list);
        /// Empties the list, then makes `count` default elements.
        void (*reset)(void* list, std::size_t count);
        void* (*data)(void* list);
        std::size_t elementSize;
    };
    constexpr ListCodec(Access access, const ValueCodec& element)
        : ValueCodec(element.HoldsReferences()), access_(access), element_(element) {}
    void Read(const json& j, void* value, LoadContext& ctx) const override;
    json Write(const void* value) const override;
    void Remap(void* value, const RemapContext& map) const override;

private:
    Access access_;
    const ValueCodec& element_;
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static const ValueCodec& Get() {
        using List = std::vector<T>;
        static const ListCodec codec(
            ListCodec::Access{[](const void* list) { return static_cast<const List*>(list)->size(); },
                              [](void* list, std::size_t count) {
                                  auto& items = *static_cast<List*>(list);
                                  items.clear();
                                  // Sized first: deferred references keep pointing at their slot.
                                  items.resize(count);
                              },
                              [](void* list) -> void* { return static_cast<List*>(list)->data(); },
                              sizeof(T)},
            FieldCodec<T>::Get());
        return codec;
    }
};

/// Bits have no address: lists of booleans have a codec of their own.
template <>
struct FieldCodec<std::vector<bool>> {
    static const ValueCodec& Get();
};

/// The address of one member inside its owner, behind a pointer to the owner.
class MemberAccess {
public:
    virtual ~MemberAccess() = default;
    virtual void* Address(void* owner) const = 0;
};

namespace detail {
template <typename T, typename M>
class RecordMember final : public MemberAccess {
public:
    explicit RecordMember(M T::*member) : member_(member) {}
    void* Address(void* owner) const override { return std::addressof(static_cast<T*>(owner)->*member_); }

private:
    M T::*member_;
};
}  // namespace detail

/// The described fields of a record, apart from the record's type.
struct RecordEntry {
    std::string name;
    const ValueCodec* codec = nullptr;
    std::unique_ptr<const MemberAccess> member;
};

/// Describes the fields of a plain record; the same codecs as component fields.
template <typename T>
class RecordFields {
public:
    using Entry = RecordEntry;
    template <typename M>
    RecordFields& Field(const char* name, M T::*member) {
        entries.push_back(
            Entry{name, &FieldCodec<M>::Get(), std::make_unique<const detail::RecordMember<T, M>>(member)});
        return *this;
    }
    std::vector<Entry> entries;
};

/// A described record: a JSON object of its fields; missing fields keep their defaults.
class RecordCodec final : public ValueCodec {
public:
    // Conservative: remap visits only the entries that hold references.
    explicit constexpr RecordCodec(const std::vector<RecordEntry>& entries)
        : ValueCodec(true), entries_(entries) {}
    void Read(const json& j, void* value, LoadContext& ctx) const override;
    json Write(const void* value) const override;
    void Remap(void* value, const RemapContext& map) const override;

private:
    const std::vector<RecordEntry>& entries_;
};

template <DescribedRecord T>
struct FieldCodec<T> {
    static const RecordFields<T>& Fields() {
        static const RecordFields<T> fields = [] {
            RecordFields<T> f;
            T::Describe(f);
            return f;
        }();
        return fields;
    }
    static const ValueCodec& Get() {
        static const RecordCodec codec(Fields().entries);
        return codec;
    }
};

}  // namespace engine
