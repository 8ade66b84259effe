#include "toolkit/testing/view_tester.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "toolkit/painting/font_registry.h"
#include "toolkit/platform/host/qt_input.h"
#include "toolkit/platform/host/view_host.h"
#include "toolkit/rendering/box.h"
#include "toolkit/rendering/compositor.h"
#include "toolkit/rendering/semantics.h"
#include "toolkit/testing/test_application.h"
#include "toolkit/views/focus_manager.h"
#include "toolkit/views/navigator.h"
#include "toolkit/views/view_tree.h"

namespace ui {

std::vector<const Paragraph*> paragraphsBelow(RenderObject& object);

namespace {

int deviceIdFor(PointerDeviceKind kind) {
    switch (kind) {
        case PointerDeviceKind::mouse:
            return kMouseDeviceId;
        case PointerDeviceKind::trackpad:
            return kTrackpadDeviceId;
        default:
            return kTouchDeviceId;
    }
}

void collectElements(Element& element, std::vector<Element*>& out) {
    out.push_back(&element);
    element.visitChildren([&](Element& child) { collectElements(child, out); });
}

bool isAncestorOf(const Element* ancestor, const Element* element) {
    for (const Element* e = element ? element->parent() : nullptr; e; e = e->parent()) {
        if (e == ancestor) return true;
    }
    return false;
}

std::vector<Found::Match> evaluate(const Finder& finder, ViewTree& tree) {
    std::vector<Found::Match> matches;
    if (finder.isSemantics()) {
        SemanticsOwner* owner = tree.semantics();
        if (owner && owner->rootNode()) {
            owner->rootNode()->visitDepthFirst([&](const SemanticsNode& node) {
                if (finder.semanticsPredicate()(node)) matches.push_back({nullptr, &node});
            });
        }
    } else if (Element* root = tree.rootElement()) {
        std::vector<Element*> all;
        collectElements(*root, all);
        for (Element* e : all) {
            if (finder.elementPredicate()(*e)) matches.push_back({e, nullptr});
        }
    }
    if (finder.within()) {
        const auto ancestors = evaluate(*finder.within(), tree);
        std::erase_if(matches, [&](const Found::Match& m) {
            return std::none_of(ancestors.begin(), ancestors.end(),
                                [&](const Found::Match& a) { return isAncestorOf(a.element, m.element); });
        });
    }
    if (finder.containing()) {
        const auto descendants = evaluate(*finder.containing(), tree);
        std::erase_if(matches, [&](const Found::Match& m) {
            return std::none_of(descendants.begin(), descendants.end(),
                                [&](const Found::Match& d) { return isAncestorOf(m.element, d.element); });
        });
    }
    if (finder.index()) {
        const int n = static_cast<int>(matches.size());
        int i = *finder.index();
        if (i < 0) i += n;
        if (i < 0 || i >= n) return {};
        return {matches[static_cast<std::size_t>(i)]};
    }
    return matches;
}

}  // namespace

// ---------------------------------------------------------------------------------------------- Found

const Found::Match& Found::match(std::size_t i) const {
    if (i >= matches_.size()) {
        throw std::out_of_range("No match " + std::to_string(i) + " for " + description_ + " (found " +
                                std::to_string(matches_.size()) + ")");
    }
    return matches_[i];
}

Element& Found::element(std::size_t i) const {
    const Match& m = match(i);
    if (!m.element) throw std::logic_error(description_ + " matched a semantics node, not an element");
    return *m.element;
}

RenderObject& Found::renderObject(std::size_t i) const {
    const Match& m = match(i);
    RenderObject* object = m.element ? m.element->findRenderObject() : m.node->renderObject();
    if (!object) throw std::logic_error(description_ + " has no render object");
    return *object;
}

RenderBox& Found::renderBox(std::size_t i) const {
    auto* box = dynamic_cast<RenderBox*>(&renderObject(i));
    if (!box) throw std::logic_error(description_ + " is not a render box: " + renderObject(i).describe());
    return *box;
}

const SemanticsNode* Found::semanticsNode(std::size_t i) const {
    return match(i).node;
}

Size Found::size(std::size_t i) const {
    const Match& m = match(i);
    if (m.node) return m.node->rect().size();
    return renderBox(i).size();
}

Rect Found::globalRect(std::size_t i) const {
    const Match& m = match(i);
    if (m.node) return m.node->rect();
    RenderBox& box = renderBox(i);
    return box.getTransformTo(nullptr).transformRect(Rect::fromOffsetSize({}, box.size()));
}

std::vector<const Paragraph*> Found::paragraphs(std::size_t i) const {
    return paragraphsBelow(renderObject(i));
}

// ---------------------------------------------------------------------------------------------- TestGesture

TestGesture::TestGesture(ViewTester& tester, int pointer, PointerDeviceKind kind, int buttons)
    : tester_(tester), pointer_(pointer), kind_(kind), buttons_(buttons) {}

PointerEventInit TestGesture::init(Offset position) const {
    PointerEventInit i;
    i.timeStamp = tester_.now();
    i.pointer = pointer_;
    i.kind = kind_;
    i.device = deviceIdFor(kind_);
    i.viewId = tester_.host().viewId();
    i.position = position;
    i.delta = position - position_;
    i.buttons = buttons_;
    i.modifiers = HardwareKeyboard::instance().modifiers();
    return i;
}

void TestGesture::down(Offset position) {
    if (down_) throw std::logic_error("TestGesture::down: the pointer is already down");
    if (kind_ == PointerDeviceKind::mouse) tester_.ensureMouse(position);
    position_ = position;
    down_ = true;
    tester_.dispatch(PointerDownEvent(init(position)));
    if (kind_ == PointerDeviceKind::mouse) tester_.mousePosition_ = position;
}

void TestGesture::moveTo(Offset position) {
    if (down_) {
        PointerMoveEvent event(init(position));
        position_ = position;
        tester_.dispatch(event);
    } else if (kind_ == PointerDeviceKind::mouse) {
        position_ = position;
        tester_.hoverAt(position);
    } else {
        throw std::logic_error("TestGesture::moveTo: a touch that is not down cannot move");
    }
    if (kind_ == PointerDeviceKind::mouse) tester_.mousePosition_ = position;
}

void TestGesture::up() {
    if (!down_) throw std::logic_error("TestGesture::up: the pointer is not down");
    PointerEventInit i = init(position_);
    i.buttons = 0;
    down_ = false;
    tester_.dispatch(PointerUpEvent(i));
}

void TestGesture::cancel() {
    if (!down_) throw std::logic_error("TestGesture::cancel: the pointer is not down");
    PointerEventInit i = init(position_);
    i.buttons = 0;
    down_ = false;
    tester_.dispatch(PointerCancelEvent(i));
}

// ---------------------------------------------------------------------------------------------- ViewTester

ViewTester::ViewTester(ViewTesterOptions options) : options_(options) {
    ensureTestApplication();
    FontRegistry::instance().ensureBundledFontsLoaded();
    HardwareKeyboard::instance().clearState();
    clock_ = std::make_unique<FakeClock>();
    host_ = std::make_unique<ViewHost>(ViewConfiguration{options_.size, options_.devicePixelRatio});
    compositor_ = std::make_unique<Compositor>();
    if (options_.semantics) host_->tree().setSemanticsEnabled(true);
    if (options_.media) host_->setMediaDataAdjuster(options_.media);
}

ViewTester::~ViewTester() {
    compositor_.reset();
    host_.reset();
    clock_.reset();
    HardwareKeyboard::instance().clearState();
    if (clipboard_) Clipboard::install(previousClipboard_);
}

ViewTree& ViewTester::tree() {
    return host_->tree();
}

Duration ViewTester::now() const {
    return host_->scheduler().monotonicNow();
}

void ViewTester::pump(ViewPtr view) {
    host_->setRootView(std::move(view));
    pumpFrame();
}

void ViewTester::pump(Duration duration) {
    advance(duration);
    if (hasScheduledFrame() || host_->needsFrame()) pumpFrame();
}

void ViewTester::advance(Duration duration) {
    clock_->flushMicrotasks();
    clock_->advance(duration);
}

void ViewTester::pumpFrame() {
    host_->runFrame(now());
#ifndef NDEBUG
    checkFrameInvariants();
#endif
}

void ViewTester::checkFrameInvariants() {
    const std::vector<std::string> problems = host_->tree().debugCheckInvariants();
    if (problems.empty()) return;
    std::string message = "The frame left the tree inconsistent:";
    for (const std::string& p : problems) message += "\n  " + p;
    throw std::logic_error(message);
}

bool ViewTester::hasScheduledFrame() const {
    return host_->hasScheduledFrame();
}

int ViewTester::pumpAndSettle(Duration step, Duration limit) {
    const Duration start = now();
    int frames = 0;
    do {
        if (now() - start >= limit) {
            throw std::runtime_error("pumpAndSettle: frames were still asked for after " +
                                     std::to_string(inMilliseconds(limit)) +
                                     " ms (an animation that never ends?)");
        }
        advance(step);
        pumpFrame();
        ++frames;
    } while (hasScheduledFrame());
    return frames;
}

NavigatorState& ViewTester::navigator() {
    NavigatorState* found = nullptr;
    if (Element* root = host_->tree().rootElement()) {
        std::function<void(Element&)> visit = [&](Element& e) {
            if (found) return;
            if (auto* stateful = dynamic_cast<StatefulElement*>(&e)) {
                if (auto* navigator = dynamic_cast<NavigatorState*>(&stateful->state())) {
                    found = navigator;
                    return;
                }
            }
            e.visitChildren(visit);
        };
        visit(*root);
    }
    if (!found) throw std::logic_error("ViewTester: there is no Navigator in the tree");
    return *found;
}

Future<std::any> ViewTester::pushRoute(std::shared_ptr<Route> route) {
    Future<std::any> result = navigator().push(std::move(route));
    pump();
    return result;
}

void ViewTester::popRoute(std::any result) {
    navigator().pop(std::move(result));
    pump();
}

bool ViewTester::maybePopRoute(std::any result) {
    Future<bool> handled = navigator().maybePop(std::move(result));
    clock_->flushMicrotasks();
    pump();
    return handled.isComplete() && handled.hasValue() && handled.get();
}

Route* ViewTester::currentRoute() {
    return navigator().currentRoute();
}

int ViewTester::settleRoutes(Duration step, Duration limit) {
    auto animating = [this] {
        bool any = false;
        if (Element* root = host_->tree().rootElement()) {
            std::function<void(Element&)> visit = [&](Element& e) {
                if (auto* stateful = dynamic_cast<StatefulElement*>(&e)) {
                    if (auto* navigator = dynamic_cast<NavigatorState*>(&stateful->state()))
                        any = any || navigator->isAnimating();
                }
                e.visitChildren(visit);
            };
            visit(*root);
        }
        return any;
    };
    const Duration start = now();
    int frames = 0;
    while (animating()) {
        if (now() - start >= limit) {
            throw std::runtime_error("settleRoutes: routes were still moving after " +
                                     std::to_string(inMilliseconds(limit)) + " ms");
        }
        advance(step);
        pumpFrame();
        ++frames;
    }
    // The last frame may have finished an exit: let the navigator drop the route and show the result.
    clock_->flushMicrotasks();
    if (hasScheduledFrame()) pumpFrame();
    return frames;
}

void ViewTester::setSize(Size size, std::optional<double> devicePixelRatio) {
    host_->setConfiguration(
        ViewConfiguration{size, devicePixelRatio.value_or(host_->configuration().devicePixelRatio)});
    pumpFrame();
}

Size ViewTester::windowSize() const {
    return host_->configuration().size;
}

Found ViewTester::find(const Finder& finder) {
    Found found;
    found.description_ = finder.description();
    found.matches_ = evaluate(finder, host_->tree());
    return found;
}

Element& ViewTester::only(const Finder& finder) {
    Found found = find(finder);
    if (found.count() != 1) {
        throw std::runtime_error("Expected exactly one match for " + finder.description() + ", found " +
                                 std::to_string(found.count()));
    }
    return found.element();
}

std::vector<RenderObject*> ViewTester::hitTestAt(Offset position) {
    BoxHitTestResult result;
    host_->hitTest(result, position);
    std::vector<RenderObject*> out;
    for (const HitTestEntry& entry : result.path()) {
        if (auto* object = dynamic_cast<RenderObject*>(&entry.target())) out.push_back(object);
    }
    return out;
}

TestGesture ViewTester::startGesture(Offset position, PointerDeviceKind kind, int buttons) {
    const int pointer = nextPointer_++;
    if (kind == PointerDeviceKind::mouse) mousePointer_ = pointer;
    TestGesture gesture(*this, pointer, kind, buttons);
    gesture.down(position);
    return gesture;
}

void ViewTester::tapAt(Offset position, PointerDeviceKind kind, int buttons) {
    TestGesture gesture = startGesture(position, kind, buttons);
    gesture.up();
}

void ViewTester::tap(const Finder& finder, PointerDeviceKind kind, int buttons) {
    Found found = find(finder);
    tapAt(found.center(), kind, buttons);
}

void ViewTester::dragFrom(Offset start, Offset delta, PointerDeviceKind kind, double step) {
    TestGesture gesture = startGesture(start, kind);
    const double distance = delta.distance();
    const int steps = std::max(1, static_cast<int>(std::ceil(distance / std::max(1.0, step))));
    for (int i = 1; i <= steps; ++i) gesture.moveTo(start + delta * (static_cast<double>(i) / steps));
    gesture.up();
}

void ViewTester::drag(const Finder& finder, Offset delta, PointerDeviceKind kind) {
    dragFrom(find(finder).center(), delta, kind);
}

void ViewTester::timedDragFrom(Offset start, Offset delta, Duration duration, PointerDeviceKind kind) {
    TestGesture gesture = startGesture(start, kind);
    const double seconds = std::max(0.0, inSeconds(duration));
    const int steps = std::max(1, static_cast<int>(std::ceil(seconds * 60.0)));
    const Duration step = Duration(duration.count() / steps);
    for (int i = 1; i <= steps; ++i) {
        advance(step);
        gesture.moveTo(start + delta * (static_cast<double>(i) / steps));
    }
    gesture.up();
}

void ViewTester::flingFrom(Offset start, Offset delta, double speed, PointerDeviceKind kind) {
    if (!(speed > 0)) throw std::invalid_argument("flingFrom: the speed must be positive");
    // Enough evenly spaced moves for a velocity estimate however short the fling, and the release right
    // after the last move.
    constexpr int kMoves = 20;
    const Duration step = Duration(static_cast<std::int64_t>(delta.distance() / speed * 1e6 / kMoves));
    TestGesture gesture = startGesture(start, kind);
    for (int i = 1; i <= kMoves; ++i) {
        advance(step);
        gesture.moveTo(start + delta * (static_cast<double>(i) / kMoves));
    }
    gesture.up();
}

void ViewTester::fling(const Finder& finder, Offset delta, double speed, PointerDeviceKind kind) {
    flingFrom(find(finder).center(), delta, speed, kind);
}

void ViewTester::longPressAt(Offset position, Duration hold, PointerDeviceKind kind) {
    TestGesture gesture = startGesture(position, kind);
    advance(hold);
    gesture.up();
}

void ViewTester::longPress(const Finder& finder, Duration hold, PointerDeviceKind kind) {
    longPressAt(find(finder).center(), hold, kind);
}

void ViewTester::doubleTapAt(Offset position, Duration interval, PointerDeviceKind kind) {
    tapAt(position, kind);
    advance(interval);
    tapAt(position, kind);
}

void ViewTester::doubleTap(const Finder& finder, Duration interval, PointerDeviceKind kind) {
    doubleTapAt(find(finder).center(), interval, kind);
}

PointerEventInit ViewTester::mouseInit(Offset position) const {
    PointerEventInit i;
    i.timeStamp = now();
    i.pointer = mousePointer_;
    i.kind = PointerDeviceKind::mouse;
    i.device = kMouseDeviceId;
    i.viewId = host_->viewId();
    i.position = position;
    i.delta = mouseAdded_ ? position - mousePosition_ : Offset{};
    i.modifiers = HardwareKeyboard::instance().modifiers();
    return i;
}

void ViewTester::ensureMouse(Offset position) {
    if (mouseAdded_) return;
    dispatch(PointerAddedEvent(mouseInit(position)));
    mouseAdded_ = true;
    mousePosition_ = position;
}

void ViewTester::hoverAt(Offset position) {
    ensureMouse(position);
    dispatch(PointerHoverEvent(mouseInit(position)));
    mousePosition_ = position;
}

void ViewTester::hoverAlong(const std::vector<Offset>& points) {
    for (Offset p : points) hoverAt(p);
}

void ViewTester::removeMouse() {
    if (!mouseAdded_) return;
    dispatch(PointerRemovedEvent(mouseInit(mousePosition_)));
    mouseAdded_ = false;
}

void ViewTester::scrollAt(Offset position, Offset delta) {
    if (!mouseAdded_ || !(position == mousePosition_)) hoverAt(position);
    PointerEventInit i = mouseInit(position);
    i.delta = {};
    const Offset scrollDelta = QtInputTranslator::wheelDeltaWithModifiers(delta, i.modifiers);
    dispatch(PointerScrollEvent(i, scrollDelta));
}

void ViewTester::dispatch(const PointerEvent& event) {
    host_->dispatchPointerEvent(event);
}

MouseCursor ViewTester::mouseCursor() const {
    return host_->mouseTracker().cursorFor(kMouseDeviceId);
}

bool ViewTester::sendKeyEvent(LogicalKey key, KeyEventType type, std::optional<std::string> character) {
    KeyEvent event;
    event.type = type;
    event.logicalKey = key;
    event.timeStamp = now();
    if (character) {
        event.character = *character;
    } else if (type != KeyEventType::up) {
        const auto code = static_cast<std::uint32_t>(key);
        if (code >= 0x20 && code <= 0x7E) {
            char c = static_cast<char>(code);
            if (c >= 'a' && c <= 'z' && HardwareKeyboard::instance().isShiftPressed())
                c = static_cast<char>(c - 'a' + 'A');
            event.character = std::string(1, c);
        } else if (code > 0x7E && code <= 0x10FFFF) {
            event.character = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1).toStdString();
        }
    }
    return host_->dispatchKeyEvent(event);
}

bool ViewTester::sendKey(LogicalKey key) {
    const bool handled = sendKeyDown(key);
    sendKeyUp(key);
    return handled;
}

FocusNode* ViewTester::tab(int times, bool backwards) {
    if (backwards) sendKeyDown(LogicalKey::shiftLeft);
    for (int i = 0; i < times; ++i) sendKey(LogicalKey::tab);
    if (backwards) sendKeyUp(LogicalKey::shiftLeft);
    return primaryFocus();
}

FocusNode* ViewTester::primaryFocus() const {
    return host_->focusManager().primaryFocus();
}

namespace {

std::string number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"') {
            out += "\\\"";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string describeNode(const SemanticsNode& node) {
    const SemanticsData& d = node.data();
    std::string line;
    auto add = [&](const std::string& part) {
        if (!line.empty()) line += ' ';
        line += part;
    };
    if (!d.identifier.empty()) add("#" + d.identifier);
    if (!d.label.empty()) add("label=" + quoted(d.label));
    if (!d.value.empty()) add("value=" + quoted(d.value));
    if (!d.hint.empty()) add("hint=" + quoted(d.hint));
    if (!d.tooltip.empty()) add("tooltip=" + quoted(d.tooltip));
    if (d.button) add("button");
    if (d.link) add("link" + (d.linkUrl.empty() ? std::string() : "=" + quoted(d.linkUrl)));
    if (d.header) add("header");
    if (d.image) add("image");
    if (d.textField) add("textField");
    if (d.slider) add("slider");
    if (d.focusable) add("focusable");
    if (d.readOnly) add("readOnly");
    if (d.hidden) add("hidden");
    auto state = [&](const char* name, const std::optional<bool>& v) {
        if (v) add(std::string(*v ? "" : "not-") + name);
    };
    state("enabled", d.enabled);
    state("checked", d.checked);
    state("toggled", d.toggled);
    state("selected", d.selected);
    state("expanded", d.expanded);
    state("focused", d.focused);
    static const std::pair<SemanticsAction, const char*> kActions[] = {
        {SemanticsAction::tap, "tap"},
        {SemanticsAction::longPress, "longPress"},
        {SemanticsAction::increase, "increase"},
        {SemanticsAction::decrease, "decrease"},
        {SemanticsAction::focus, "focus"},
        {SemanticsAction::dismiss, "dismiss"},
        {SemanticsAction::setText, "setText"},
        {SemanticsAction::showOnScreen, "showOnScreen"},
        {SemanticsAction::scrollUp, "scrollUp"},
        {SemanticsAction::scrollDown, "scrollDown"},
        {SemanticsAction::scrollLeft, "scrollLeft"},
        {SemanticsAction::scrollRight, "scrollRight"},
    };
    std::string actions;
    for (const auto& [action, name] : kActions) {
        if (!d.hasAction(action)) continue;
        actions += actions.empty() ? "" : ",";
        actions += name;
    }
    if (!actions.empty()) add("actions=" + actions);
    const Rect& r = node.rect();
    add("@" + number(r.left) + "," + number(r.top) + " " + number(r.width()) + "x" + number(r.height()));
    return line;
}

}  // namespace

std::string ViewTester::semanticsSnapshot(bool onScreenOnly) {
    SemanticsOwner* owner = host_->tree().semantics();
    if (!owner || !owner->rootNode()) return {};
    const Rect window = Rect::fromLTWH(0, 0, windowSize().width, windowSize().height);
    std::string out;
    std::function<void(const SemanticsNode&, int)> walk = [&](const SemanticsNode& node, int depth) {
        const Rect& r = node.rect();
        const bool visible = r.left < window.right && r.right > window.left && r.top < window.bottom &&
                             r.bottom > window.top && r.width() > 0 && r.height() > 0;
        if (onScreenOnly && !visible && depth > 0) return;
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + describeNode(node) + "\n";
        for (const auto& child : node.children()) walk(*child, depth + 1);
    };
    walk(*owner->rootNode(), 0);
    return out;
}

QImage ViewTester::renderImage() {
    RenderView& view = host_->renderView();
    const ViewConfiguration& config = view.configuration();
    const QSize size = Compositor::pixelSize(config.size, config.devicePixelRatio);
    if (frame_.size() != size) {
        frame_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        frame_.fill(Qt::transparent);
        compositor_->invalidate();
    }
    const std::shared_ptr<OffsetLayer>& root = view.rootLayer();
    if (!root) return frame_;
    lastDamage_ = compositor_->takeDamage(*root, config.size, config.devicePixelRatio);
    {
        QPainter painter(&frame_);
        compositeRegion(painter, *root, lastDamage_, config.devicePixelRatio, Qt::transparent);
    }
    return frame_;
}

QImage ViewTester::renderReferenceImage() {
    return host_->tree().toImage(/*useCaching*/ false);
}

QImage ViewTester::renderImage(Size size, double devicePixelRatio) {
    setSize(size, devicePixelRatio);
    return renderImage();
}

bool ViewTester::savePng(const QImage& image, const std::string& path) const {
    return image.save(QString::fromStdString(path), "PNG");
}

}  // namespace ui
