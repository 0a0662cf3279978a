/*
 * Registers a type the first time its StaticType() is called. Declare asks for the base's
 * description first, adds the new one, gives it a factory where possible and lets the class list
 * its members through a TypeBuilder. The two macros write this plumbing, one in the class body and
 * one in a source file.
 */
#pragma once
// A type declares its fields and methods next to the class; its library's RegisterTypes() lists it:
//
//   // Ball.h
//   class Ball : public engine::Behaviour {
//       RS_OBJECT(Ball, engine::Behaviour)
//   public:
//       float speed = 4;
//   };
//   // Ball.cpp
//   RS_DEFINE(Ball, "Game.Scripts") { type.Field("speed", &Ball::speed); }

#include "platform/core/TypeInfo.h"

#include <memory>
#include <string>
#include <type_traits>

namespace engine {

// Only declared here because TypeBuilder.h includes this header; a source file that uses RS_DEFINE
// needs the full definition.
template <typename C>
class TypeBuilder;

class TypeRegistry {
public:
    template <typename C>
    static TypeInfo& Declare(const char* dottedNamespace, const char* shortName) {
        // "Game.Scripts" and "Ball" give "Game.Scripts.Ball"; without a namespace the result is
        // just "Ball".
        std::string full = dottedNamespace[0] ? std::string(dottedNamespace) + "." + shortName : shortName;
        TypeInfo& info = Add(std::move(full), shortName, &C::Super::StaticType());
        // Abstract types and those without a default constructor get no factory here, so Create()
        // has nothing to call for them.
        if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
            info.SetFactory([] { return std::unique_ptr<Object>(new C()); });
        TypeBuilder<C> builder(info);
        C::RegisterMembers(builder);
        return info;
    }
    static TypeInfo& DeclareRoot(std::string fullName, std::string shortName, const TypeInfo* base);

    /// By full dotted name, or by short name when it is unambiguous.
    static const TypeInfo* Find(const std::string& name);
    static std::vector<const TypeInfo*> All();

private:
    static TypeInfo& Add(std::string fullName, std::string shortName, const TypeInfo* base);
};

}  // namespace engine

// Leaves the class in a private section, so public members after it need their own label.
#define RS_OBJECT(Class, BaseClass)                                  \
public:                                                              \
    using Super = BaseClass;                                         \
    static const ::engine::TypeInfo& StaticType();                   \
    const ::engine::TypeInfo& GetType() const override {             \
        return StaticType();                                         \
    }                                                                \
    static void RegisterMembers(::engine::TypeBuilder<Class>& type); \
                                                                     \
private:

// Ends on the header of RegisterMembers, so the braces after the macro become its body. That body
// runs while the static is still being initialized and must not call this class's own
// StaticType().
#define RS_DEFINE(Class, DottedNamespace)                                    \
    const ::engine::TypeInfo& Class::StaticType() {                          \
        static const ::engine::TypeInfo& info =                              \
            ::engine::TypeRegistry::Declare<Class>(DottedNamespace, #Class); \
        return info;                                                         \
    }                                                                        \
    void Class::RegisterMembers([[maybe_unused]] ::engine::TypeBuilder<Class>& type)
