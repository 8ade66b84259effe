#pragma once
// The loading reveal. A screen (or hub page) is wrapped in a reveal boundary: its content is laid out
// but not painted for the first moments, becomes visible after a short quiet moment, and is revealed
// (its panels rise in, staggered from top left to bottom right) once no hold is taken, no API request
// begun since the boundary mounted is running and nothing has changed for 120 ms; after 6 s it is
// revealed regardless. Descendants reach the nearest boundary (or panel body) through RevealScope.
//
//   ui::make<ScreenReveal>({.child = rosterScreen, .name = "roster"});
//   ui::make<RevealHold>({.hold = !loaded, .child = table});     // somewhere below
//   if (RevealScope::isPending(context)) ...
//
// The root of the application installs a RevealActivityScope with the API's request activity; without
// one a boundary waits only for holds and quiet.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/core/scheduler.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/views/inherited.h"
#include "toolkit/views/view.h"

namespace hv {

// Releases a hold; works once.
using RevealRelease = std::function<void()>;
using RevealTakeHold = std::function<RevealRelease()>;

// A release that runs `release` the first time only.
RevealRelease releaseOnce(std::function<void()> release);

// What a RevealScope carries. Equal when the operations are the same objects and path and hidden are
// equal.
struct RevealScopeData {
    // The nearest reveal container (boundary or panel body) has not revealed yet.
    bool pending = false;
    std::shared_ptr<const RevealTakeHold> takeHold;
    // Reports a change of content to the nearest boundary.
    std::shared_ptr<const std::function<void()>> touch;
    // The boundary names from the outermost down, joined by "/".
    std::optional<std::string> path;
    // Content here is still covered by a pending boundary or panel body above.
    bool hidden = false;
    bool operator==(const RevealScopeData&) const = default;
};

struct RevealScopeProps {
    RevealScopeData data{};
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class RevealScope final : public ui::InheritedView {
public:
    using Props = RevealScopeProps;
    explicit RevealScope(Props p) : InheritedView(p.key, p.child), data_(std::move(p.data)) {}
    const RevealScopeData& data() const { return data_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override;

    // The nearest data (with a dependency), or none.
    static const RevealScopeData* maybeOf(ui::BuildContext& context);
    // `pending` of the nearest data; false without a scope.
    static bool isPending(ui::BuildContext& context);

private:
    RevealScopeData data_;
};

// Request activity as the reveal asks about it.
class RevealActivitySource {
public:
    virtual ~RevealActivitySource() = default;
    // A mark of the activity so far (the number of the last request begun).
    virtual std::int64_t mark() const = 0;
    // Calls `callback` on every change of the activity; returns the cancel operation.
    virtual std::function<void()> listen(std::function<void()> callback) const = 0;
    // Whether a request begun after `mark` is still running.
    virtual bool busySince(std::int64_t mark) const = 0;
};

// Any source with mark(), listen(callback) and busySince(mark) (the API's request activity) as a reveal
// activity source:
//   ui::make<RevealActivityScope>({.source = std::make_shared<RevealActivityOf<ApiRevealActivitySource>>(), ...});
template <class Source>
class RevealActivityOf final : public RevealActivitySource {
public:
    explicit RevealActivityOf(Source source = {}) : source_(std::move(source)) {}
    std::int64_t mark() const override { return source_.mark(); }
    std::function<void()> listen(std::function<void()> callback) const override {
        return source_.listen(std::move(callback));
    }
    bool busySince(std::int64_t mark) const override { return source_.busySince(mark); }

private:
    Source source_;
};

struct RevealActivityScopeProps {
    std::shared_ptr<const RevealActivitySource> source = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class RevealActivityScope final : public ui::InheritedView {
public:
    using Props = RevealActivityScopeProps;
    explicit RevealActivityScope(Props p) : InheritedView(p.key, p.child), source_(std::move(p.source)) {}
    const std::shared_ptr<const RevealActivitySource>& source() const { return source_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override;
    // The nearest source (no dependency), else the source that never reports activity.
    static std::shared_ptr<const RevealActivitySource> sourceOf(const ui::BuildContext& context);

private:
    std::shared_ptr<const RevealActivitySource> source_;
};

// The clock of the reveal in whole milliseconds: the scheduler's monotonic time unless replaced.
std::int64_t revealNowMs();
using RevealClock = std::function<std::int64_t()>;
// Installs a clock (an empty one restores the default); returns the previous one.
RevealClock setRevealClock(RevealClock clock);

// A panel body taking part in a boundary's entrance.
struct EntranceParticipant {
    // The body's rectangle in UI-scale-root coordinates, or none when not laid out.
    std::function<std::optional<ui::Rect>()> bodyRect;
    std::function<void(int delayMs, bool animate)> onReveal;
};

// How one participant enters: at most 150 ms of delay from the top to the bottom of the visible part
// of the content plus 60 ms from left to right. A body outside the window's height or without area
// appears at once without animation.
struct EntranceCue {
    int delayMs = 0;
    bool animate = false;
    bool operator==(const EntranceCue&) const = default;
};
EntranceCue entranceCueFor(const std::optional<ui::Rect>& body, const std::optional<ui::Rect>& content,
                           double windowHeight, bool animate);

// The state of one reveal boundary, shared with the panels that join its entrance. Created and driven
// by the boundary view; every operation it hands out holds it weakly, so holds released or activity
// reported after the boundary is gone do nothing.
class RevealBoundary final : public std::enable_shared_from_this<RevealBoundary> {
public:
    struct Hooks {
        // The boundary's visibility or phase changed: rebuild.
        std::function<void()> changed;
        // The content's rectangle in UI-scale-root coordinates.
        std::function<std::optional<ui::Rect>()> contentRect;
        // The window's logical height (0 when unknown).
        std::function<double()> windowHeight;
    };
    explicit RevealBoundary(Hooks hooks);
    ~RevealBoundary();
    RevealBoundary(const RevealBoundary&) = delete;
    RevealBoundary& operator=(const RevealBoundary&) = delete;

    // Starts the clock of the boundary: mounted now, first check in 50 ms.
    void mount();
    // On every change of dependencies. The activity source and the entrance root are taken the first
    // time only; `entranceRoot` is the enclosing boundary whose choreography panels here join.
    void updateDependencies(const RevealScopeData* parent, bool reduceMotion,
                            const std::function<std::shared_ptr<const RevealActivitySource>()>& activity,
                            const std::function<std::shared_ptr<RevealBoundary>()>& entranceRoot);
    // Cancels the timer and the activity subscription and releases the parent hold.
    void dispose();

    bool pending() const { return !revealed_; }
    bool visible() const { return visible_; }
    int holds() const { return holds_; }
    // The boundary whose choreography this boundary's panels join.
    std::shared_ptr<RevealBoundary> root() const;
    // The scope data for the content below, with this boundary's name.
    RevealScopeData scopeData(const std::optional<std::string>& name) const;

    // Adds a participant; returns its unregister operation. After the reveal it is told at once to
    // appear without animation.
    std::function<void()> registerParticipant(EntranceParticipant participant);

private:
    struct Entry {
        std::uint64_t id;
        EntranceParticipant participant;
    };
    void touch();
    RevealRelease takeHold();
    void check();
    void armCheck();
    void reveal();
    void runChoreography();
    void syncParentHold();

    Hooks hooks_;
    std::vector<std::shared_ptr<Entry>> participants_;
    std::uint64_t nextParticipant_ = 1;
    bool revealed_ = false;
    bool visible_ = false;
    bool initialized_ = false;
    bool reduceMotion_ = false;
    bool disposed_ = false;
    std::shared_ptr<const RevealActivitySource> activity_;
    std::int64_t mark_ = 0;
    std::int64_t mountedAt_ = 0;
    std::int64_t lastChange_ = 0;
    int holds_ = 0;
    std::optional<RevealScopeData> parent_;
    std::weak_ptr<RevealBoundary> root_;
    std::shared_ptr<const RevealTakeHold> parentHoldSource_;
    RevealRelease parentHoldRelease_;
    ui::Timer checkTimer_;
    std::function<void()> cancelActivity_;
    std::shared_ptr<const RevealTakeHold> hold_;
    std::shared_ptr<const std::function<void()>> touch_;
};

struct ScreenRevealProps {
    ui::ViewPtr child = nullptr;
    // Show the child unchanged.
    bool skip = false;
    std::optional<std::string> name = std::nullopt;
    ui::Key key = {};
};

// A screen wrapped in a reveal boundary.
class ScreenReveal final : public ui::StatelessView {
public:
    using Props = ScreenRevealProps;
    explicit ScreenReveal(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct PageRevealProps {
    ui::ViewPtr child = nullptr;
    std::string name;
    bool skip = false;
    ui::Key key = {};
};

// A hub page wrapped in a reveal boundary named by its stack entry.
class PageReveal final : public ui::StatelessView {
public:
    using Props = PageRevealProps;
    explicit PageReveal(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct RevealHiddenProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// Paints its child only when the nearest scope is not hidden; while hidden the child keeps its size,
// state and animations.
class RevealHidden final : public ui::StatelessView {
public:
    using Props = RevealHiddenProps;
    explicit RevealHidden(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct PanelHostProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// Around every panel body: the body's own placeholder is never hidden by the boundary above, so the
// scope below it is not hidden.
class PanelHost final : public ui::StatelessView {
public:
    using Props = PanelHostProps;
    explicit PanelHost(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

// The nearest entrance boundary (through PanelEntranceScope), or none.
std::shared_ptr<RevealBoundary> entranceBoundaryOf(ui::BuildContext& context);
// shouldAnimatePanelEntrance and the nearest entrance boundary exists and is still pending.
bool panelEntrancePending(ui::BuildContext& context, bool enabled = true);

}  // namespace hv
