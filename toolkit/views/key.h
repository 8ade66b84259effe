#pragma once
// Keys tell the reconciler which old element a new view continues. A Key is a small value handle;
// an empty Key means "no key". Kinds:
// - ValueKey<T>: equal when the value type and the value are equal (ValueKey("row-3") == ValueKey("row-3")).
// - ObjectKey: equal when it names the same object (pointer identity).
// - UniqueKey: equal only to itself (and its copies).
// - GlobalKey<S>: unique in the whole tree; gives the element, state and render object currently
//   holding it, and moves (reparents) that element with its state when the key reappears elsewhere.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace ui {

class Element;
class BuildContext;
class StateBase;
class RenderObject;
class View;

class Key {
public:
    struct Impl {
        virtual ~Impl() = default;
        virtual bool equals(const Impl& other) const = 0;
        virtual std::size_t hash() const = 0;
        virtual std::string describe() const = 0;
        virtual bool isGlobal() const { return false; }
    };

    Key() = default;
    explicit Key(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}

    bool isNull() const { return impl_ == nullptr; }
    explicit operator bool() const { return impl_ != nullptr; }
    bool isGlobal() const { return impl_ && impl_->isGlobal(); }
    std::size_t hash() const { return impl_ ? impl_->hash() : 0; }
    std::string describe() const { return impl_ ? impl_->describe() : std::string("<no key>"); }
    const Impl* impl() const { return impl_.get(); }

    friend bool operator==(const Key& a, const Key& b) {
        if (a.impl_ == b.impl_) return true;
        if (!a.impl_ || !b.impl_) return false;
        return a.impl_->equals(*b.impl_);
    }

protected:
    std::shared_ptr<const Impl> impl_;
};

namespace detail {
template <class T>
std::string describeKeyValue(const T& v) {
    if constexpr (std::is_convertible_v<const T&, std::string>) {
        return "'" + std::string(v) + "'";
    } else if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(v);
    } else {
        return "<" + std::string(typeid(T).name()) + ">";
    }
}
}  // namespace detail

// Equal when the value types match and the values compare equal. T needs == and std::hash.
template <class T>
class ValueKey : public Key {
public:
    explicit ValueKey(T value) : Key(std::make_shared<const ValueImpl>(std::move(value))) {}
    const T& value() const { return static_cast<const ValueImpl*>(impl())->value; }

private:
    struct ValueImpl final : Impl {
        explicit ValueImpl(T v) : value(std::move(v)) {}
        T value;
        bool equals(const Impl& other) const override {
            auto* o = dynamic_cast<const ValueImpl*>(&other);
            return o && o->value == value;
        }
        std::size_t hash() const override { return std::hash<T>{}(value) ^ typeid(T).hash_code(); }
        std::string describe() const override { return "[" + detail::describeKeyValue(value) + "]"; }
    };
};
ValueKey(const char*)->ValueKey<std::string>;

// Equal when both name the same object.
class ObjectKey : public Key {
public:
    explicit ObjectKey(const void* object);
    template <class T>
    explicit ObjectKey(const std::shared_ptr<T>& object)
        : ObjectKey(static_cast<const void*>(object.get())) {}
};

// Equal only to itself.
class UniqueKey : public Key {
public:
    UniqueKey();
};

// The untyped part of a global key. The registry maps a global key to the one element that holds it.
class GlobalKeyBase : public Key {
public:
    // A fresh identity; `label` only shows in diagnostics.
    explicit GlobalKeyBase(std::string label = {});

    // The element holding this key, or null when none is mounted.
    Element* currentElement() const;
    BuildContext* currentContext() const;
    const View* currentView() const;
    // The nearest render object of the element holding the key (its own or its first descendant's).
    RenderObject* currentRenderObject() const;
    StateBase* currentStateBase() const;

    // Registry (maintained by elements on mount and unmount).
    static void registerElement(const Key& key, Element& element);
    static void unregisterElement(const Key& key, Element& element);
    static Element* elementFor(const Key& key);
};

// A global key whose currentState() is typed.
template <class S = StateBase>
class GlobalKey : public GlobalKeyBase {
public:
    explicit GlobalKey(std::string label = {}) : GlobalKeyBase(std::move(label)) {}
    S* currentState() const { return dynamic_cast<S*>(currentStateBase()); }
};

}  // namespace ui

template <>
struct std::hash<ui::Key> {
    std::size_t operator()(const ui::Key& k) const { return k.hash(); }
};
