#pragma once
// Notifications: messages that bubble up the element tree from a context to its ancestors. Every
// NotificationListener of a matching type on the way hears it; a listener that returns true stops it,
// one that returns false lets it go on (most listeners never stop them).
//
//   make<NotificationListener<ScrollUpdateNotification>>({
//       .onNotification = [this](const ScrollUpdateNotification& n) { offset_ = n.metrics.pixels(); return false; },
//       .child = list,
//   });
//   MyNotification{}.dispatch(context);   // from a state, say

#include <functional>
#include <string>

#include "toolkit/views/element.h"

namespace ui {

class Notification {
public:
    virtual ~Notification() = default;
    // Sends this notification to the ancestors of `target` (not to `target` itself), innermost first.
    void dispatch(BuildContext* target);
    // Called with each ancestor on the way up; returns false to stop. The default hands the notification
    // to notification listeners.
    virtual bool visitAncestor(Element& element);
    virtual std::string describe() const;
};

// The untyped part of NotificationListener: the element calls it for every notification passing by.
class NotificationListenerBase : public ProxyView {
public:
    using ProxyView::ProxyView;
    // Returns true when the notification is to stop here.
    virtual bool dispatchTo(Notification& notification) const = 0;
    std::unique_ptr<Element> createElement() const override;
};

template <class T>
struct NotificationListenerProps {
    // Returns true to stop the notification here.
    std::function<bool(const T&)> onNotification = nullptr;
    ViewPtr child = nullptr;
    Key key = {};
};

template <class T>
class NotificationListener final : public NotificationListenerBase {
public:
    using Props = NotificationListenerProps<T>;
    explicit NotificationListener(Props props)
        : NotificationListenerBase(props.key, props.child), onNotification_(std::move(props.onNotification)) {}
    bool dispatchTo(Notification& notification) const override {
        if (!onNotification_) return false;
        auto* typed = dynamic_cast<const T*>(&notification);
        return typed && onNotification_(*typed);
    }

private:
    std::function<bool(const T&)> onNotification_;
};

}  // namespace ui
