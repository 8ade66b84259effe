#pragma once
// Runs a screen's callback (usually a reload after a realtime notice) at once while the screen's route
// is focused, and otherwise once when it is focused again: a burst of notices while the page is
// covered collapses into one run on return. A page counts as focused only when every enclosing route
// (nested navigators nest route scopes) is focused; outside every route scope it always is.
//
//   void didChangeDependencies() override { gate_.attach(context()); }
//   void dispose() override { gate_.dispose(); }
//   ... on a realtime event or a return to the foreground: gate_.notice();

#include <functional>
#include <memory>
#include <vector>

#include "toolkit/core/listenable.h"

namespace ui {
class BuildContext;
}

namespace hv {

class RouteFocusGate {
public:
    using FocusNotifier = std::shared_ptr<ui::ValueNotifier<bool>>;

    explicit RouteFocusGate(std::function<void()> callback);
    ~RouteFocusGate();
    RouteFocusGate(const RouteFocusGate&) = delete;
    RouteFocusGate& operator=(const RouteFocusGate&) = delete;

    // Binds to the focus flags of every route scope above `context` (nearest first), depending on the
    // nearest one.
    void attach(ui::BuildContext& context);
    // Binds to one flag; none means always focused.
    void listenTo(FocusNotifier notifier);
    // Something happened that needs the callback: runs it now when focused, else remembers it.
    void notice();
    // Final: nothing runs afterwards.
    void dispose();

    bool pending() const { return pending_; }
    bool focused() const;

private:
    void bind(std::vector<FocusNotifier> notifiers);
    void onFocus();

    std::function<void()> callback_;
    std::vector<FocusNotifier> notifiers_;
    std::vector<ui::Remover> removers_;
    bool pending_ = false;
    bool disposed_ = false;
};

}  // namespace hv
