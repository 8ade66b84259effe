#pragma once
// Keep-alive: a child of a lazy list that asks for it is not removed when it scrolls out of range; its
// element, state and render object are kept (out of the list) until it is back in range or stops asking.
//
// - KeepAlive: marks its child (a direct child of the list) kept alive or not.
// - AutomaticKeepAlive: the list puts one around every child; it keeps the child alive while any state
//   below holds a keep-alive handle (sent up with a KeepAliveNotification).
// - AutomaticKeepAliveClientMixin: a state helper that holds such a handle exactly while wantKeepAlive()
//   says so:
//
//   class ExpandableRowState final : public AutomaticKeepAliveClientMixin<ExpandableRow> {
//       bool wantKeepAlive() const override { return expanded_; }
//       ViewPtr build(BuildContext& context) override {
//           buildKeepAlive();                       // the keep-alive build step
//           return ...;
//       }
//       void toggle() { setState([&] { expanded_ = !expanded_; }); updateKeepAlive(); }
//   };

#include <memory>

#include "toolkit/core/listenable.h"
#include "toolkit/views/notification.h"
#include "toolkit/views/render_object_view.h"

namespace ui {

// Released when the keep-alive it stands for is no longer wanted.
class KeepAliveHandle final : public ChangeNotifier {
public:
    void release() {
        if (released_) return;
        released_ = true;
        notifyListeners();
    }
    bool released() const { return released_; }

private:
    bool released_ = false;
};

class KeepAliveNotification final : public Notification {
public:
    explicit KeepAliveNotification(std::shared_ptr<KeepAliveHandle> handle) : handle(std::move(handle)) {}
    std::shared_ptr<KeepAliveHandle> handle;
};

struct KeepAliveProps {
    bool keepAlive = false;
    ViewPtr child = nullptr;
    Key key = {};
};
class KeepAlive final : public ParentDataView {
public:
    using Props = KeepAliveProps;
    explicit KeepAlive(Props props) : ParentDataView(props.key, props.child), keepAlive_(props.keepAlive) {}
    bool keepAlive() const { return keepAlive_; }
    void applyParentData(RenderObject& renderObject) const override;

private:
    bool keepAlive_;
};

struct AutomaticKeepAliveProps {
    ViewPtr child = nullptr;
    Key key = {};
};
class AutomaticKeepAlive final : public StatefulView {
public:
    using Props = AutomaticKeepAliveProps;
    explicit AutomaticKeepAlive(Props props) : StatefulView(props.key), child_(std::move(props.child)) {}
    const ViewPtr& child() const { return child_; }
    std::unique_ptr<StateBase> createState() const override;

private:
    ViewPtr child_;
};

// The keep-alive client part of a state, for states that cannot derive from the mixin below.
class KeepAliveClient {
public:
    ~KeepAliveClient() { release(); }
    // Asks the enclosing AutomaticKeepAlive to keep the subtree when `want` and no request is held;
    // releases the request when one is held and `want` is false.
    void update(BuildContext& context, bool want);
    // The build step: asks when wanted and not held.
    void ensure(BuildContext& context, bool want) {
        if (want && !handle_) request(context);
    }
    void release();
    bool holding() const { return handle_ != nullptr; }

private:
    void request(BuildContext& context);
    std::shared_ptr<KeepAliveHandle> handle_;
};

template <class V>
class AutomaticKeepAliveClientMixin : public State<V> {
public:
    virtual bool wantKeepAlive() const = 0;
    // Call when wantKeepAlive() may have changed.
    void updateKeepAlive() {
        if (this->mounted()) client_.update(this->context(), wantKeepAlive());
    }
    void initState() override {
        if (wantKeepAlive()) client_.ensure(this->context(), true);
    }
    // A state that overrides deactivate must call this one: a moved or removed state releases its request.
    void deactivate() override { client_.release(); }

protected:
    // The keep-alive build step, at the start of build().
    void buildKeepAlive() { client_.ensure(this->context(), wantKeepAlive()); }

private:
    KeepAliveClient client_;
};

UI_EXTERN_MAKE(KeepAlive);
UI_EXTERN_MAKE(AutomaticKeepAlive);

}  // namespace ui
