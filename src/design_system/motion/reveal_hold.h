#pragma once
// Reveal holds: a reveal animation (a page or panel that fades its content in once it is ready) puts a
// RevealHoldScope above its content and waits while any RevealHold below it is set, so content that is
// still loading keeps the reveal back. Holds combine; a hold ends when its flag turns false or its view
// leaves the tree or moves under another scope. Without a scope a hold does nothing.
//
//   auto holds = std::make_shared<RevealHolds>();
//   ui::make<RevealHoldScope>({.holds = holds, .child = page});
//   ui::make<RevealHold>({.hold = loading, .child = spinner});   // somewhere in `page`
//   holds->held().addListener(...);                               // the reveal waits while true

#include <cstdint>
#include <memory>
#include <set>

#include "toolkit/core/listenable.h"
#include "toolkit/views/inherited.h"
#include "toolkit/views/view.h"

namespace hv {

// The set holds of one reveal; `held()` is true while any is set.
class RevealHolds {
public:
    const ui::ValueNotifier<bool>& held() const { return held_; }
    std::size_t count() const { return holders_.size(); }
    void set(std::uint64_t holder, bool hold);

private:
    std::set<std::uint64_t> holders_;
    ui::ValueNotifier<bool> held_{false};
};

struct RevealHoldScopeProps {
    std::shared_ptr<RevealHolds> holds = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class RevealHoldScope final : public ui::InheritedView {
public:
    using Props = RevealHoldScopeProps;
    explicit RevealHoldScope(Props p) : InheritedView(p.key, p.child), holds_(std::move(p.holds)) {}
    const std::shared_ptr<RevealHolds>& holds() const { return holds_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override;

private:
    std::shared_ptr<RevealHolds> holds_;
};

struct RevealHoldProps {
    bool hold = false;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class RevealHold final : public ui::StatefulView {
public:
    using Props = RevealHoldProps;
    explicit RevealHold(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
