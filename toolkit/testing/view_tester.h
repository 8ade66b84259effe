#pragma once
// ViewTester: shows a view on fake time and drives it like a user, through the same frame loop,
// pointer routing, mouse tracker and key path as the host window (ViewHost), without a window.
//
//   ui::ViewTester tester;                       // 800x600 at device pixel ratio 1, fake clock installed
//   tester.pump(view);                           // shows the view and runs a frame
//   tester.tap(ui::byKey("save-button"));        // down and up at the centre of the found box
//   tester.pump(ui::milliseconds(300));          // advances fake time (timers fire) and runs a frame
//   tester.pumpAndSettle();                      // frames until no animation asks for another
//   EXPECT_EQ(tester.find(ui::byKey("title")).size().width, 120);
//
// Frames run only when a test pumps. Time moves only when a test advances it.

#include <QImage>
#include <QRegion>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/fake_clock.h"
#include "toolkit/core/future.h"
#include "toolkit/platform/clipboard.h"
#include "toolkit/platform/key_event.h"
#include "toolkit/rendering/mouse_tracker.h"
#include "toolkit/rendering/pointer_event.h"
#include "toolkit/testing/finders.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/view.h"

namespace ui {

class ViewHost;
class ViewTree;
class Compositor;
class ViewTester;
class RenderObject;
class RenderBox;
class SemanticsNode;
class Paragraph;
class FocusNode;
class NavigatorState;
class Route;

// The matches of a finder, taken when find() ran. Accessors with an index throw std::out_of_range
// naming the finder when there is no such match.
class Found {
public:
    const std::string& description() const { return description_; }
    std::size_t count() const { return matches_.size(); }
    bool exists() const { return !matches_.empty(); }

    Element& element(std::size_t i = 0) const;
    const View& view(std::size_t i = 0) const { return element(i).view(); }
    template <class V>
    const V& viewAs(std::size_t i = 0) const {
        return dynamic_cast<const V&>(view(i));
    }
    // The state of the match's StatefulView (std::bad_cast when it has another type).
    template <class S>
    S& state(std::size_t i = 0) const;
    // The match's render object (its element's own, or the first one below it).
    RenderObject& renderObject(std::size_t i = 0) const;
    RenderBox& renderBox(std::size_t i = 0) const;
    const SemanticsNode* semanticsNode(std::size_t i = 0) const;

    // Geometry in logical window coordinates (through every paint transform).
    Size size(std::size_t i = 0) const;
    Rect globalRect(std::size_t i = 0) const;
    Offset center(std::size_t i = 0) const { return globalRect(i).center(); }
    Offset topLeft(std::size_t i = 0) const { return globalRect(i).topLeft(); }

    // The laid-out paragraphs of the text render objects inside the match, in tree order.
    std::vector<const Paragraph*> paragraphs(std::size_t i = 0) const;

    struct Match {
        Element* element = nullptr;
        const SemanticsNode* node = nullptr;
    };
    const std::vector<Match>& matches() const { return matches_; }

private:
    friend class ViewTester;
    const Match& match(std::size_t i) const;
    std::string description_;
    std::vector<Match> matches_;
};

// A pointer held by a test: down at a position, then moves, then up or cancel.
class TestGesture {
public:
    TestGesture(ViewTester& tester, int pointer, PointerDeviceKind kind, int buttons);
    int pointer() const { return pointer_; }
    Offset position() const { return position_; }
    bool isDown() const { return down_; }

    void down(Offset position);
    void moveTo(Offset position);
    void moveBy(Offset delta) { moveTo(position_ + delta); }
    void up();
    void cancel();

private:
    PointerEventInit init(Offset position) const;
    ViewTester& tester_;
    int pointer_;
    PointerDeviceKind kind_;
    int buttons_;
    Offset position_;
    bool down_ = false;
};

struct ViewTesterOptions {
    Size size = {800, 600};
    double devicePixelRatio = 1.0;
    // Build the semantics tree (needed by bySemanticsIdentifier).
    bool semantics = true;
    // Adjusts the media data the views see beyond size and ratio (reduced motion, text scaler...).
    std::function<void(MediaQueryData&)> media = nullptr;
};

class ViewTester {
public:
    // Creates the QGuiApplication if the test process has none, installs a FakeClock, registers the
    // bundled fonts and forgets any keys held by an earlier test.
    explicit ViewTester(ViewTesterOptions options = {});
    ~ViewTester();
    ViewTester(const ViewTester&) = delete;
    ViewTester& operator=(const ViewTester&) = delete;

    FakeClock& clock() { return *clock_; }
    ViewHost& host() { return *host_; }
    ViewTree& tree();

    // --- frames and time
    // Shows `view` (reconciled with the current one) and runs a frame.
    void pump(ViewPtr view);
    // Advances fake time by `duration` (timers fire on the way), then runs a frame if one was asked for
    // (a zero duration just runs the pending frame).
    void pump(Duration duration = Duration(0));
    // Advances time without running a frame.
    void advance(Duration duration);
    // Runs frames `step` apart while frames keep being asked for. Returns the number of frames run;
    // throws std::runtime_error when frames are still asked for after `limit` (an endless animation).
    int pumpAndSettle(Duration step = milliseconds(100), Duration limit = seconds(10));
    // Runs a frame now, asked for or not. In debug builds the frame's invariants are checked afterwards
    // (checkFrameInvariants).
    void pumpFrame();
    // Throws std::logic_error listing every broken invariant of the tree (ViewTree::debugCheckInvariants):
    // a node that needs layout or paint and that nothing will serve, an element or render object used
    // after it was unmounted.
    void checkFrameInvariants();
    bool hasScheduledFrame() const;
    // Changes the window size or device pixel ratio and runs a frame.
    void setSize(Size size, std::optional<double> devicePixelRatio = std::nullopt);
    Size windowSize() const;

    // --- finding
    Found find(const Finder& finder);
    // Throws std::runtime_error naming the finder unless exactly one element matches.
    Element& only(const Finder& finder);
    // The hit path at a position (innermost first, the root last).
    std::vector<RenderObject*> hitTestAt(Offset position);

    // --- pointer input (logical window coordinates)
    void tapAt(Offset position, PointerDeviceKind kind = PointerDeviceKind::touch,
               int buttons = kPrimaryButton);
    // Taps the centre of the only match of `finder` (its first match when several).
    void tap(const Finder& finder, PointerDeviceKind kind = PointerDeviceKind::touch,
             int buttons = kPrimaryButton);
    TestGesture startGesture(Offset position, PointerDeviceKind kind = PointerDeviceKind::touch,
                             int buttons = kPrimaryButton);
    // Down at `start`, moves of at most `step` logical pixels along `delta`, up.
    void dragFrom(Offset start, Offset delta, PointerDeviceKind kind = PointerDeviceKind::touch,
                  double step = 20);
    void drag(const Finder& finder, Offset delta, PointerDeviceKind kind = PointerDeviceKind::touch);
    // A drag that takes `duration` of fake time: moves 60 times a second, time advancing between them
    // (timers fire on the way, frames do not run).
    void timedDragFrom(Offset start, Offset delta, Duration duration,
                       PointerDeviceKind kind = PointerDeviceKind::touch);
    // A drag of `delta` at `speed` logical pixels per second, released while still moving: a fling.
    void flingFrom(Offset start, Offset delta, double speed,
                   PointerDeviceKind kind = PointerDeviceKind::touch);
    void fling(const Finder& finder, Offset delta, double speed,
               PointerDeviceKind kind = PointerDeviceKind::touch);
    // Down, held for `hold` of fake time (timers fire), up.
    void longPressAt(Offset position, Duration hold = milliseconds(600),
                     PointerDeviceKind kind = PointerDeviceKind::touch);
    void longPress(const Finder& finder, Duration hold = milliseconds(600),
                   PointerDeviceKind kind = PointerDeviceKind::touch);
    // Two taps `interval` apart.
    void doubleTapAt(Offset position, Duration interval = milliseconds(100),
                     PointerDeviceKind kind = PointerDeviceKind::touch);
    void doubleTap(const Finder& finder, Duration interval = milliseconds(100),
                   PointerDeviceKind kind = PointerDeviceKind::touch);
    // Moves the mouse (adding it first when it is not over the window).
    void hoverAt(Offset position);
    void hover(const Finder& finder) { hoverAt(find(finder).center()); }
    // Moves the mouse through `points` in order, one hover event each (a path over nested regions).
    void hoverAlong(const std::vector<Offset>& points);
    // The mouse leaves the window.
    void removeMouse();
    // A wheel scroll at `position` by `delta` (positive: towards the end), with the keyboard's modifiers;
    // as in the window, Shift turns a purely vertical delta sideways.
    void scrollAt(Offset position, Offset delta);
    void scroll(const Finder& finder, Offset delta) { scrollAt(find(finder).center(), delta); }
    // Scrolls a scrollable by `delta` pixels per step (a wheel step of its position, towards the end for a
    // positive delta) and runs a frame after each, until a match of `finder` lies in the scrollable's
    // viewport; returns that match. The scrollable is the one `scrollable` finds (a Scrollable or a view
    // with one inside), else the first in the tree. Throws std::runtime_error naming the finder when the
    // content cannot move further or after `maxScrolls` steps.
    Found scrollUntilVisible(const Finder& finder, double delta = 100,
                             const std::optional<Finder>& scrollable = std::nullopt, int maxScrolls = 100);
    // Delivers a prepared event (its position in window coordinates).
    void dispatch(const PointerEvent& event);
    // The cursor the mouse tracker last resolved for the mouse.
    MouseCursor mouseCursor() const;
    int nextPointerId() { return nextPointer_++; }
    Duration now() const;

    // --- keyboard (through the hardware keyboard and the key handler, as in the window)
    // `character` defaults to the text a printable key types (upper-case letters with Shift held).
    bool sendKeyEvent(LogicalKey key, KeyEventType type, std::optional<std::string> character = std::nullopt);
    bool sendKeyDown(LogicalKey key) { return sendKeyEvent(key, KeyEventType::down); }
    bool sendKeyRepeat(LogicalKey key) { return sendKeyEvent(key, KeyEventType::repeat); }
    bool sendKeyUp(LogicalKey key) { return sendKeyEvent(key, KeyEventType::up); }
    // Down then up; returns whether the down was handled.
    bool sendKey(LogicalKey key);
    // Keyboard focus traversal: Tab `times` times (Shift+Tab when `backwards`). Returns the primary
    // focus afterwards.
    FocusNode* tab(int times = 1, bool backwards = false);
    // The window's primary focus (null before anything asked for it).
    FocusNode* primaryFocus() const;

    // --- routes (on the outermost navigator in the tree; std::logic_error when there is none)
    NavigatorState& navigator();
    // Pushes `route` and runs a frame (the route starts coming in); the future completes with its result.
    Future<std::any> pushRoute(std::shared_ptr<Route> route);
    // Pops the current route with `result` and runs a frame.
    void popRoute(std::any result = {});
    // Asks the current route to pop (it may refuse) and runs a frame; returns whether it was handled.
    bool maybePopRoute(std::any result = {});
    // Runs frames `step` apart until no route of any navigator is coming in or going out. Returns the
    // number of frames; throws std::runtime_error after `limit` of fake time.
    int settleRoutes(Duration step = milliseconds(16), Duration limit = seconds(10));
    Route* currentRoute();
    // --- text entry (into the focused editable text, as the window delivers it)
    // Types `text` one character at a time as key presses, then runs a frame.
    void enterText(const std::string& text);
    // The input method's preedit (shown underlined, `cursor` units into it; -1: at its end) and its
    // commit, as the window's input method events bring them; each runs a frame. Throws
    // std::logic_error when no editable text has focus.
    void composeText(const std::string& preedit, int cursor = -1);
    void commitText(const std::string& text);
    // A clipboard in memory, installed on first use for the tester's lifetime (copy, cut and paste go
    // through it).
    FakeClipboard& clipboard();

    // --- semantics
    // What the semantics tree says is on screen, one line per node whose rectangle meets the window,
    // indented by depth: identifier, label, value, roles and states, actions and the rectangle. For
    // assertions on what a user of assistive technology (or a test finding things) would meet.
    std::string semanticsSnapshot(bool onScreenOnly = true);

    // --- pictures
    // The current frame at the window's size and device pixel ratio (transparent background). As the
    // window does, the tester keeps its last picture and repaints only the region that changed since
    // (lastDamage()), drawing unchanged subtrees from their cached rasters.
    QImage renderImage();
    // The device pixels the last renderImage() repainted.
    const QRegion& lastDamage() const { return lastDamage_; }
    // The current frame drawn whole, every picture replayed and every blur computed: the reference that
    // renderImage() matches (within rounding).
    QImage renderReferenceImage();
    // Resizes to `size` at `devicePixelRatio`, runs a frame and renders it.
    QImage renderImage(Size size, double devicePixelRatio);
    bool savePng(const QImage& image, const std::string& path) const;

private:
    friend class TestGesture;
    void ensureMouse(Offset position);
    PointerEventInit mouseInit(Offset position) const;

    ViewTesterOptions options_;
    std::shared_ptr<FakeClipboard> clipboard_;
    std::shared_ptr<Clipboard> previousClipboard_;
    std::unique_ptr<FakeClock> clock_;
    std::unique_ptr<ViewHost> host_;
    std::unique_ptr<Compositor> compositor_;
    QImage frame_;
    QRegion lastDamage_;
    int nextPointer_ = 1;
    bool mouseAdded_ = false;
    Offset mousePosition_;
    int mousePointer_ = 0;
};

template <class S>
S& Found::state(std::size_t i) const {
    auto* stateful = dynamic_cast<StatefulElement*>(&element(i));
    if (!stateful) throw std::bad_cast();
    return dynamic_cast<S&>(stateful->state());
}

}  // namespace ui
