/*
 * Turns member pointers of a component class into the type-erased field and method entries of a
 * TypeInfo. Field stores a pair of callbacks, one reading the member from JSON and one copying it
 * between components. Method and Custom store a callback that takes a Component and an Arg, with
 * ArgOf giving the declared argument kind and ConvertArg the actual value. The callbacks capture
 * the member pointer or callable, not the builder, so they stay usable after it is gone.
 */
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/FieldCopy.hpp"
#include "engine/core/FieldSet.hpp"
#include "engine/core/HandleCodec.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

namespace detail {
// Left undefined on purpose of the specialisations below: a method parameter of a type without one
// fails to compile.
template <class P>
struct ArgOf;
template <>
struct ArgOf<int> {
    static constexpr ArgKind kind = ArgKind::Int;
};
template <>
struct ArgOf<float> {
    static constexpr ArgKind kind = ArgKind::Float;
};
template <>
struct ArgOf<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
};
template <>
struct ArgOf<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
};
template <>
struct ArgOf<GameObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
};
// Covers pointers to Component and to classes derived from it, which must be complete types here
// for the base check.
template <class C>
requires std::is_base_of_v<Component, C>
struct ArgOf<C*> {
    static constexpr ArgKind kind = ArgKind::Component;
};

// Converts an argument to what the operation takes; numbers convert both ways, a missing value gives the
// default.
template <class P>
P ConvertArg(const Arg& arg) {
    // Each branch tries the kinds it accepts and falls back to zero, so an argument of the wrong
    // kind doesn't throw. A float is cut toward zero: 2.9 gives 2.
    if constexpr (std::is_same_v<P, int>) {
        if (auto* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
        if (auto* b = std::get_if<bool>(&arg)) return *b ? 1 : 0;
        if (auto* i = std::get_if<int>(&arg)) return *i;
        return 0;
    } else if constexpr (std::is_same_v<P, float>) {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
        if (auto* f = std::get_if<float>(&arg)) return *f;
        return 0.0f;
    } else if constexpr (std::is_same_v<P, bool>) {
        if (auto* i = std::get_if<int>(&arg)) return *i != 0;
        if (auto* b = std::get_if<bool>(&arg)) return *b;
        return false;
    } else if constexpr (std::is_same_v<P, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) return *s;
        return {};
    } else if constexpr (std::is_same_v<P, GameObject*>) {
        if (auto* g = std::get_if<GameObject*>(&arg)) return *g;
        // A component stands for the object it sits on; a null component gives a null object.
        if (auto* c = std::get_if<Component*>(&arg)) return *c ? &(*c)->gameObject() : nullptr;
        return nullptr;
    } else if constexpr (std::is_pointer_v<P> && std::is_base_of_v<Component, std::remove_pointer_t<P>>) {
        // A component argument: the component itself, or the first of that type on a given object.
        using C = std::remove_pointer_t<P>;
        // The cast gives null for a null pointer or a component of another type, so operations
        // taking a component must cope with null.
        if (auto* c = std::get_if<Component*>(&arg)) return dynamic_cast<C*>(*c);
        if (auto* g = std::get_if<GameObject*>(&arg)) return *g ? (*g)->template GetComponent<C>() : nullptr;
        return nullptr;
    }
}
}  // namespace detail

// Declares a component type's data fields and public operations:
//   static void Reflect(TypeBuilder<Grubbin>& t) { t.Field("speed", &Grubbin::speed); t.Method("Jump",
//   &Grubbin::Jump); }
template <class T>
class TypeBuilder {
  public:
    // Only a reference is kept, so the TypeInfo must outlive the builder.
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class V>
    TypeBuilder& Field(const std::string& name, V T::*member) {
        // Fields are appended, so a name declared twice leaves two entries. Both callbacks cast to
        // T without a check and must be given components that really are a T.
        info_.fields.push_back({name,
                                [member](const Json& j, Component& c, const LoadContext& ctx) {
                                    return FieldCodec<V>::Read(j, static_cast<T&>(c).*member, ctx);
                                },
                                [member](const Component& from, Component& to, const CopyMap& map) {
                                    FieldCopy<V>::Copy(static_cast<const T&>(from).*member,
                                                       static_cast<T&>(to).*member, map);
                                }});
        return *this;
    }

    template <class R>
    TypeBuilder& Method(const std::string& name, R (T::*fn)()) {
        // Assigning by name means a later declaration replaces an earlier one, including an
        // overload with other parameters. The method's return value is dropped.
        info_.methods[name] = {name, ArgKind::None,
                               [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); }};
        return *this;
    }
    template <class R, class P>
    TypeBuilder& Method(const std::string& name, R (T::*fn)(P)) {
        using Plain = std::remove_cvref_t<P>;
        // Plain strips const and reference, so a const std::string& parameter uses the std::string
        // kind. The converted value is a temporary that lives until the call returns, so a method
        // must not keep a reference to it.
        info_.methods[name] = {name, detail::ArgOf<Plain>::kind, [fn](Component& c, const Arg& a) {
                                   (static_cast<T&>(c).*fn)(detail::ConvertArg<Plain>(a));
                               }};
        return *this;
    }
    // Const member functions have a different pointer type, so they need their own overloads to be
    // accepted.
    template <class R>
    TypeBuilder& Method(const std::string& name, R (T::*fn)() const) {
        info_.methods[name] = {name, ArgKind::None,
                               [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); }};
        return *this;
    }
    template <class R, class P>
    TypeBuilder& Method(const std::string& name, R (T::*fn)(P) const) {
        using Plain = std::remove_cvref_t<P>;
        // The component is still passed as non-const; only the member function itself promises not
        // to change it.
        info_.methods[name] = {name, detail::ArgOf<Plain>::kind, [fn](Component& c, const Arg& a) {
                                   (static_cast<T&>(c).*fn)(detail::ConvertArg<Plain>(a));
                               }};
        return *this;
    }
    // Any callable taking (T&, const Arg&), for operations with other signatures.
    TypeBuilder& Custom(const std::string& name, ArgKind kind, std::function<void(T&, const Arg&)> fn) {
        // The kind can't be deduced from the callable, so the caller states it. The Arg arrives
        // unconverted, and fn has to handle whichever alternative it holds.
        info_.methods[name] = {name, kind, [fn](Component& c, const Arg& a) { fn(static_cast<T&>(c), a); }};
        return *this;
    }

  private:
    TypeInfo& info_;
};

}  // namespace engine
