/*
 * Turns member pointers into the type-erased entries a TypeInfo stores, so that loading, cloning
 * and callbacks can work on a plain Object&. A field becomes an accessor paired with the codec of
 * its value type; a method becomes a lambda that casts the object back to C and converts the
 * payload. The casts are unchecked, so an entry may be used only on an object that really is a C
 * or derives from it.
 */
#pragma once
// Registers the serialized fields and bindable methods of a type C:
//   type.Field("speed", &Ball::speed).Method("OnHit", &Ball::OnHit);
// Members of a base class can be registered too (&Base::member).

#include "platform/core/FieldCodec.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/TypeRegistry.h"

#include <memory>
#include <type_traits>

namespace engine {

namespace detail {

// Converts by the parameter's type with const and reference stripped. A payload kind the branch
// does not accept gives a default value, not an error: a string sent to an int parameter arrives
// as 0.
template <typename A>
std::decay_t<A> ArgumentAs(const MethodArgument& arg) {
    using D = std::remove_cv_t<std::remove_reference_t<A>>;
    // bool also counts as integral, so it has to be tested first. Here an int 2 becomes true, but
    // a float payload, even 1.0, becomes false.
    if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&arg)) return *b;
        if (auto* i = std::get_if<int>(&arg)) return *i != 0;
        return false;
    } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<D>(*i);
        // Truncates toward zero: 2.9 becomes 2.
        if (auto* f = std::get_if<float>(&arg)) return static_cast<D>(*f);
        if (auto* b = std::get_if<bool>(&arg)) return static_cast<D>(*b);
        return D{};
    } else if constexpr (std::is_floating_point_v<D>) {
        if (auto* f = std::get_if<float>(&arg)) return static_cast<D>(*f);
        if (auto* i = std::get_if<int>(&arg)) return static_cast<D>(*i);
        return D{};
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) return *s;
        return std::string();
    } else if constexpr (std::is_pointer_v<D>) {
        using P = std::remove_pointer_t<D>;
        // A handle to an object of another class gives null, so the bound method must accept a
        // null pointer.
        if (auto* h = std::get_if<ObjectHandle>(&arg)) return dynamic_cast<D>(ObjectTable::Resolve(*h));
        return static_cast<P*>(nullptr);
    } else {
        return D{};  // payloads without data (Void)
    }
}

/// A member of C (declared in C or in a base B): no JSON here, the field's codec does the reading.
template <typename C, typename M, typename B>
class MemberField final : public FieldAccess {
public:
    explicit MemberField(M B::*member) : member_(member) {}
    void* Address(Object& owner) const override { return std::addressof(static_cast<C&>(owner).*member_); }
    const void* Address(const Object& owner) const override {
        return std::addressof(static_cast<const C&>(owner).*member_);
    }
    // Uses M's own assignment; references in the copy are rewritten separately, by Remap.
    void Copy(Object& destination, const Object& source) const override {
        static_cast<C&>(destination).*member_ = static_cast<const C&>(source).*member_;
    }

private:
    M B::*member_;
};

}  // namespace detail

template <typename C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <typename M, typename B>
    TypeBuilder& Field(const char* name, M B::*member, std::uint32_t flags = kDefaultFieldFlags) {
        static_assert(std::is_base_of_v<B, C>, "the member must belong to the type or a base");
        FieldInfo f;
        f.name = name;
        f.codec = &FieldCodec<M>::Get();
        // The codec decides the reference bit: the default flags are 3, and a codec that holds
        // references makes them 7.
        f.flags = flags | (f.codec->HoldsReferences() ? kObjectRef : 0u);
        f.access = std::make_unique<const detail::MemberField<C, M, B>>(member);
        info_.AddField(std::move(f));
        return *this;
    }

    template <typename B>
    TypeBuilder& Method(const char* name, void (B::*method)()) {
        static_assert(std::is_base_of_v<B, C>);
        info_.AddMethod(MethodInfo{
            name, 0, [method](Object& o, const MethodArgument&) { (static_cast<C&>(o).*method)(); }});
        return *this;
    }

    template <typename B, typename A>
    TypeBuilder& Method(const char* name, void (B::*method)(A)) {
        static_assert(std::is_base_of_v<B, C>);
        // A keeps its const and reference, so a method taking const std::string& gets a temporary
        // that lives until the call returns.
        info_.AddMethod(MethodInfo{name, 1, [method](Object& o, const MethodArgument& arg) {
                                       (static_cast<C&>(o).*method)(detail::ArgumentAs<A>(arg));
                                   }});
        return *this;
    }

    TypeInfo& info() { return info_; }

private:
    TypeInfo& info_;
};

}  // namespace engine
