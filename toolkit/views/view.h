#pragma once
// Views are immutable descriptions of part of the interface. A view is held by ViewPtr
// (std::shared_ptr<const View>) and built from a props struct with designated initializers:
//
//   struct GreetingProps { std::string name; Key key; };
//   class Greeting final : public StatelessView {
//   public:
//       using Props = GreetingProps;                  // what ui::make<Greeting>({...}) takes
//       explicit Greeting(Props p) : StatelessView(p.key), props_(std::move(p)) {}
//       ViewPtr build(BuildContext& context) const override;
//   private:
//       Props props_;
//   };
//   ViewPtr v = make<Greeting>({.name = "Ada"});
//
// Elements (element.h) are the mutable instances of views in the tree; they reconcile a new view with
// the old one by runtime type and key, and keep states (StatefulView) across rebuilds.

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "toolkit/views/key.h"

namespace ui {

class Element;
class BuildContext;
class View;

using ViewPtr = std::shared_ptr<const View>;

class View {
public:
    explicit View(Key key = {}) : key_(std::move(key)) {}
    virtual ~View() = default;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    const Key& key() const { return key_; }

    // A fresh element for this view; the framework gives it the view before mounting it.
    virtual std::unique_ptr<Element> createElement() const = 0;

    // Readable type name for diagnostics ("Padding", "ExampleCard").
    std::string typeName() const;
    virtual std::string describe() const;

    // Whether an element showing `oldView` can be updated to show `newView` instead of being replaced.
    static bool canUpdate(const View& oldView, const View& newView) {
        return typeid(oldView) == typeid(newView) && oldView.key() == newView.key();
    }

private:
    Key key_;
};

// Builds a view of type T from its props (T::Props); the braces take designated initializers.
template <class T>
std::shared_ptr<const T> make(typename T::Props props = {}) {
    return std::make_shared<const T>(std::move(props));
}

// The toolkit's own views are made (make<T> instantiated) once, in the toolkit, instead of in every file
// that builds them: UI_EXTERN_MAKE(T) after a view's class in its header, UI_INSTANTIATE_MAKE(T) in its
// source file.
#define UI_EXTERN_MAKE(T) extern template std::shared_ptr<const T> make<T>(T::Props)
#define UI_INSTANTIATE_MAKE(T) template std::shared_ptr<const T> make<T>(T::Props)

// Readable name of a C++ type (demangled, namespace "ui::" dropped).
std::string demangledTypeName(const std::type_info& type);

class StateBase;

// A view that describes its part of the interface by composing other views, from its own
// configuration and inherited scopes only.
class StatelessView : public View {
public:
    using View::View;
    virtual ViewPtr build(BuildContext& context) const = 0;
    std::unique_ptr<Element> createElement() const override;
};

// A view with mutable state that lives in the element across rebuilds.
class StatefulView : public View {
public:
    using View::View;
    virtual std::unique_ptr<StateBase> createState() const = 0;
    std::unique_ptr<Element> createElement() const override;
};

class StatefulElement;

// The state of a StatefulView. Lifecycle, in order:
//   initState -> didChangeDependencies -> build (repeatedly; didUpdateView when the parent rebuilds
//   with a new view, didChangeDependencies when an inherited scope it depends on changes)
//   -> deactivate (removed from the tree; activate when a global key moves it elsewhere in the same
//   frame) -> dispose (once, when it leaves the tree for good).
class StateBase {
public:
    virtual ~StateBase() = default;
    StateBase() = default;
    StateBase(const StateBase&) = delete;
    StateBase& operator=(const StateBase&) = delete;

    virtual void initState() {}
    virtual void didChangeDependencies() {}
    virtual void didUpdateViewBase(const View& /*oldView*/) {}
    virtual void deactivate() {}
    virtual void activate() {}
    virtual void dispose() {}
    virtual ViewPtr build(BuildContext& context) = 0;

    // True from just before initState until dispose has run.
    bool mounted() const { return element_ != nullptr; }
    // The element's context; only valid while mounted.
    BuildContext& context() const;
    const View& viewBase() const;
    ViewPtr viewPtr() const;

    // Runs `fn` (which must be synchronous) and schedules a rebuild. Calling it after dispose, or from
    // a constructor before mounting, is a programming error and throws std::logic_error.
    void setState(const std::function<void()>& fn = {});

private:
    friend class StatefulElement;
    StatefulElement* element_ = nullptr;
    bool disposed_ = false;
};

// The state of a StatefulView of type V, with typed view() and didUpdateView().
template <class V>
class State : public StateBase {
public:
    const V& view() const { return static_cast<const V&>(viewBase()); }
    virtual void didUpdateView(const V& /*oldView*/) {}

private:
    void didUpdateViewBase(const View& oldView) final { didUpdateView(static_cast<const V&>(oldView)); }
};

}  // namespace ui
