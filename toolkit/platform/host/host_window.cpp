#include "toolkit/platform/host/host_window.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QScreen>
#include <QTouchEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "toolkit/core/guard.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/painting/font_registry.h"
#include "toolkit/platform/app_lifecycle.h"
#include "toolkit/platform/host/accessibility_bridge.h"
#include "toolkit/platform/host/platform_view_compositor.h"
#include "toolkit/platform/host/qt_input.h"
#include "toolkit/platform/reduced_motion.h"
#include "toolkit/platform/system_font.h"
#include "toolkit/platform/host/view_host.h"
#include "toolkit/platform/text_input.h"
#include "toolkit/rendering/compositor.h"

namespace ui {

namespace {

// About 60 frames per second: a frame asked for sooner than this after the last one waits.
constexpr Duration kFrameInterval{16'667};
// Moves and resizes count as finished after this long without another.
constexpr Duration kSettleDelay = milliseconds(250);

Rect toRect(const QRect& r) {
    return Rect::fromLTWH(r.x(), r.y(), r.width(), r.height());
}

// Device pixels to the widget's logical pixels, rounded outwards.
QRegion toLogical(const QRegion& device, double dpr) {
    if (dpr == 1.0) return device;
    QRegion out;
    for (const QRect& r : device) {
        const int left = static_cast<int>(std::floor(r.x() / dpr));
        const int top = static_cast<int>(std::floor(r.y() / dpr));
        const int right = static_cast<int>(std::ceil((r.x() + r.width()) / dpr));
        const int bottom = static_cast<int>(std::ceil((r.y() + r.height()) / dpr));
        out += QRect(left, top, right - left, bottom - top);
    }
    return out;
}

}  // namespace

Qt::CursorShape qtCursorShape(MouseCursor cursor) {
    switch (cursor.kind) {
        case MouseCursorKind::none:
            return Qt::BlankCursor;
        case MouseCursorKind::click:
            return Qt::PointingHandCursor;
        case MouseCursorKind::text:
        case MouseCursorKind::verticalText:
            return Qt::IBeamCursor;
        case MouseCursorKind::forbidden:
        case MouseCursorKind::noDrop:
            return Qt::ForbiddenCursor;
        case MouseCursorKind::wait:
            return Qt::WaitCursor;
        case MouseCursorKind::progress:
            return Qt::BusyCursor;
        case MouseCursorKind::help:
            return Qt::WhatsThisCursor;
        case MouseCursorKind::cell:
        case MouseCursorKind::precise:
            return Qt::CrossCursor;
        case MouseCursorKind::move:
        case MouseCursorKind::allScroll:
            return Qt::SizeAllCursor;
        case MouseCursorKind::grab:
            return Qt::OpenHandCursor;
        case MouseCursorKind::grabbing:
            return Qt::ClosedHandCursor;
        case MouseCursorKind::alias:
            return Qt::DragLinkCursor;
        case MouseCursorKind::copy:
            return Qt::DragCopyCursor;
        case MouseCursorKind::resizeLeftRight:
            return Qt::SizeHorCursor;
        case MouseCursorKind::resizeUpDown:
            return Qt::SizeVerCursor;
        case MouseCursorKind::resizeColumn:
            return Qt::SplitHCursor;
        case MouseCursorKind::resizeRow:
            return Qt::SplitVCursor;
        case MouseCursorKind::resizeUpLeftDownRight:
            return Qt::SizeFDiagCursor;
        case MouseCursorKind::resizeUpRightDownLeft:
            return Qt::SizeBDiagCursor;
        case MouseCursorKind::defer:
        case MouseCursorKind::uncontrolled:
        case MouseCursorKind::contextMenu:
        case MouseCursorKind::basic:
            return Qt::ArrowCursor;
    }
    return Qt::ArrowCursor;
}

HostWindow::HostWindow(HostWindowOptions options) : options_(std::move(options)) {
    // First, so that a screen reader asking during construction meets the window's own interface.
    accessibility_ = std::make_unique<AccessibilityBridge>(*this);
    FontRegistry::instance().ensureBundledFontsLoaded();
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(QString::fromStdString(options_.title));
    setMinimumSize(static_cast<int>(std::max(0.0, options_.minimumSize.width)),
                   static_cast<int>(std::max(0.0, options_.minimumSize.height)));
    resize(static_cast<int>(std::max(options_.minimumSize.width, options_.initialSize.width)),
           static_cast<int>(std::max(options_.minimumSize.height, options_.initialSize.height)));
    if (options_.frameless) setWindowFlag(Qt::FramelessWindowHint, true);

    host_ = std::make_unique<ViewHost>(ViewConfiguration{
        Size{static_cast<double>(width()), static_cast<double>(height())}, devicePixelRatioF()});
    accessibility_->attach(*host_);
    input_ = std::make_unique<QtInputTranslator>(*host_);
    compositor_ = std::make_unique<Compositor>();
    platformViews_ = std::make_unique<PlatformViewCompositor>(*this);
    host_->setCursorHandler([this](int /*device*/, MouseCursor cursor) { setCursor(qtCursorShape(cursor)); });
    host_->setFrameRequestHandler([this] { scheduleFrame(); });
    if (options_.centered) center();
    lastStates_ = windowState();
    if (options_.isMainWindow) {
        ReducedMotion& motion = reducedMotion();
        host_->setPlatformDisableAnimations(motion.enabled());
        stopFollowingReducedMotion_ = motion.enabledNotifier().addListener(
            [this] { host_->setPlatformDisableAnimations(reducedMotion().enabled()); });
    }
    setAttribute(Qt::WA_InputMethodEnabled, TextInput::instance().client() != nullptr);
    removeTextInputListener_ = TextInput::instance().addListener([this] {
        const bool editing = TextInput::instance().client() != nullptr;
        if (testAttribute(Qt::WA_InputMethodEnabled) != editing) {
            setAttribute(Qt::WA_InputMethodEnabled, editing);
            if (hasFocus()) QGuiApplication::inputMethod()->reset();
        }
        if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryAll);
    });
}

HostWindow::~HostWindow() {
    if (stopFollowingReducedMotion_) stopFollowingReducedMotion_();
    if (removeTextInputListener_) removeTextInputListener_();
    frameTimer_.cancel();
    movedTimer_.cancel();
    resizedTimer_.cancel();
    input_.reset();
    platformViews_.reset();
    compositor_.reset();
    accessibility_.reset();
    host_.reset();
}

void HostWindow::setRootView(ViewPtr view) {
    host_->setRootView(std::move(view));
}

// --------------------------------------------------------------------------------------------- frames

void HostWindow::scheduleFrame() {
    if (frameTimer_.isActive()) return;
    Scheduler& scheduler = host_->scheduler();
    const Duration sinceLast = scheduler.monotonicNow() - lastFrameStart_;
    const Duration delay = std::max(Duration(0), kFrameInterval - sinceLast);
    frameTimer_ = scheduler.startTimer(delay, [this] { drawFrameNow(); });
}

void HostWindow::drawFrameNow() {
    frameTimer_.cancel();
    syncConfiguration();
    lastFrameStart_ = host_->scheduler().monotonicNow();
    host_->runFrame(lastFrameStart_);
    platformViews_->update(host_->renderView().rootLayer().get());
    updateDamage();
}

QRegion HostWindow::updateDamage(const QRegion& alreadyPainting) {
    const RenderView& view = host_->renderView();
    if (!view.rootLayer()) return {};
    const double dpr = view.configuration().devicePixelRatio;
    const QRegion damage =
        toLogical(compositor_->takeDamage(*view.rootLayer(), view.configuration().size, dpr), dpr);
    const QRegion rest = damage - alreadyPainting;
    if (!rest.isEmpty()) update(rest);
    return damage;
}

void HostWindow::syncConfiguration() {
    const ViewConfiguration wanted{Size{static_cast<double>(width()), static_cast<double>(height())},
                                   devicePixelRatioF()};
    if (!(host_->configuration() == wanted)) host_->setConfiguration(wanted);
}

void HostWindow::paintEvent(QPaintEvent* event) {
    // A resize, a screen change or a new root view shows at once rather than one frame late. A frame
    // that is merely scheduled (a ticker's next tick) waits for the frame timer, so that animations keep
    // their pace when Qt repaints for other reasons.
    syncConfiguration();
    if (host_->needsFrame()) {
        frameTimer_.cancel();
        lastFrameStart_ = host_->scheduler().monotonicNow();
        host_->runFrame(lastFrameStart_);
        platformViews_->update(host_->renderView().rootLayer().get());
        // A grab or render paints into another device: the window itself still needs the whole damage.
        QBackingStore* store = backingStore();
        const bool intoWindow = store != nullptr && redirected(nullptr) == store->paintDevice();
        updateDamage(intoWindow ? event->region() : QRegion());
    }
    const RenderView& view = host_->renderView();
    QPainter painter(this);
    if (!view.rootLayer() || firstFrameDeferrals_ > 0) {
        painter.fillRect(rect(), options_.background.toQt());
        return;
    }
    // Qt asks for the region the last frames changed (and whatever else needs showing again); the
    // widget keeps the pixels outside it.
    runGuarded("while compositing the window", [&] {
        compositeRegion(painter, *view.rootLayer(), event->region(), 1.0, options_.background.toQt());
    });
    if (!firstFramePainted_) {
        firstFramePainted_ = true;
        appLifecycle().markFirstFrame();
    }
}

void HostWindow::allowFirstFrame() {
    if (firstFrameDeferrals_ == 0) return;
    if (--firstFrameDeferrals_ == 0) update();
}

void HostWindow::setMinimumLogicalSize(Size size) {
    QWidget::setMinimumSize(static_cast<int>(std::max(0.0, size.width)),
                            static_cast<int>(std::max(0.0, size.height)));
}

void HostWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    syncConfiguration();
    emitWindowEvent(WindowEvent::resize);
    resizedTimer_.cancel();
    resizedTimer_ =
        host_->scheduler().startTimer(kSettleDelay, [this] { emitWindowEvent(WindowEvent::resized); });
}

void HostWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    emitWindowEvent(WindowEvent::move);
    movedTimer_.cancel();
    movedTimer_ =
        host_->scheduler().startTimer(kSettleDelay, [this] { emitWindowEvent(WindowEvent::moved); });
}

// ---------------------------------------------------------------------------------------------- input

bool HostWindow::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            input_->touchEvent(*static_cast<QTouchEvent*>(event));
            event->accept();
            return true;
        case QEvent::Show:
        case QEvent::Hide: {
            const bool handled = QWidget::event(event);
            reportActivity();
            return handled;
        }
        case QEvent::ApplicationFontChange:
            // Every window hears it; one notification per change is enough.
            if (options_.isMainWindow) systemFontChanges().notifyChanged();
            break;
        case QEvent::NativeGesture:
            if (input_->nativeGestureEvent(*static_cast<QNativeGestureEvent*>(event))) {
                event->accept();
                return true;
            }
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void HostWindow::mousePressEvent(QMouseEvent* event) {
    input_->mouseEvent(*event);
}
void HostWindow::mouseReleaseEvent(QMouseEvent* event) {
    input_->mouseEvent(*event);
}
void HostWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    input_->mouseEvent(*event);
}
void HostWindow::mouseMoveEvent(QMouseEvent* event) {
    input_->mouseEvent(*event);
}

void HostWindow::enterEvent(QEnterEvent* event) {
    input_->enterEvent(event->position(), QtInputTranslator::timeStampOf(*event));
}

void HostWindow::leaveEvent(QEvent* /*event*/) {
    input_->leaveEvent(Duration(host_->scheduler().monotonicNow()));
}

void HostWindow::wheelEvent(QWheelEvent* event) {
    if (input_->wheelEvent(*event)) {
        event->accept();
    } else {
        event->ignore();
    }
}

void HostWindow::keyPressEvent(QKeyEvent* event) {
    if (input_->keyEvent(*event)) {
        event->accept();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void HostWindow::keyReleaseEvent(QKeyEvent* event) {
    if (input_->keyEvent(*event)) {
        event->accept();
    } else {
        QWidget::keyReleaseEvent(event);
    }
}

void HostWindow::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    input_->focusLost();
}

void HostWindow::inputMethodEvent(QInputMethodEvent* event) {
    TextInputClient* client = TextInput::instance().client();
    if (client == nullptr) {
        event->ignore();
        return;
    }
    runGuarded("input method event", [&] {
        const QString& commit = event->commitString();
        const bool replaces = event->replacementLength() > 0 || event->replacementStart() != 0;
        if (!commit.isEmpty() || replaces) {
            client->inputMethodCommit(std::u16string(reinterpret_cast<const char16_t*>(commit.utf16()),
                                                     static_cast<std::size_t>(commit.size())),
                                      static_cast<int>(event->replacementStart()),
                                      static_cast<int>(event->replacementLength()));
        }
        const QString& preedit = event->preeditString();
        int cursor = static_cast<int>(preedit.size());
        for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
            if (attribute.type == QInputMethodEvent::Cursor) cursor = attribute.start;
        }
        // A commit without a preedit ends the composition; an empty preedit alone removes it.
        if (!preedit.isEmpty() || commit.isEmpty()) {
            client->inputMethodPreedit(std::u16string(reinterpret_cast<const char16_t*>(preedit.utf16()),
                                                      static_cast<std::size_t>(preedit.size())),
                                       cursor);
        }
    });
    event->accept();
    scheduleFrame();
}

QVariant HostWindow::inputMethodQuery(Qt::InputMethodQuery query) const {
    TextInputClient* client = TextInput::instance().client();
    if (client == nullptr) return QWidget::inputMethodQuery(query);
    const TextInputState state = client->textInputState();
    const QString text = QString::fromUtf16(state.text.data(), static_cast<qsizetype>(state.text.size()));
    switch (query) {
        case Qt::ImEnabled: return !state.readOnly;
        case Qt::ImSurroundingText: return text;
        case Qt::ImCursorPosition: return state.cursor;
        case Qt::ImAnchorPosition: return state.anchor;
        case Qt::ImCurrentSelection: {
            const int from = std::clamp(std::min(state.cursor, state.anchor), 0, static_cast<int>(text.size()));
            const int to = std::clamp(std::max(state.cursor, state.anchor), 0, static_cast<int>(text.size()));
            return text.mid(from, to - from);
        }
        case Qt::ImCursorRectangle:
            return QRectF(state.cursorRect.left, state.cursorRect.top, state.cursorRect.width(),
                          state.cursorRect.height());
        case Qt::ImHints: {
            Qt::InputMethodHints hints = Qt::ImhNone;
            if (state.multiline) hints |= Qt::ImhMultiLine;
            if (state.obscured) hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
            return static_cast<int>(hints);
        }
        default: return QWidget::inputMethodQuery(query);
    }
}

bool HostWindow::focusNextPrevChild(bool /*next*/) {
    return false;
}

// ---------------------------------------------------------------------------------- window management

void HostWindow::setFrameless(bool frameless) {
    if (isFrameless() == frameless) return;
    const bool visible = isVisible();
    setWindowFlag(Qt::FramelessWindowHint, frameless);
    if (visible) show();  // changing flags hides the window
}

bool HostWindow::isFrameless() const {
    return windowFlags().testFlag(Qt::FramelessWindowHint);
}

void HostWindow::center() {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect available = s->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveCenter(available.center());
    move(frame.topLeft());
}

Rect HostWindow::bounds() const {
    return toRect(frameGeometry());
}

void HostWindow::setBounds(const Rect& bounds) {
    // Frame position, client size: what a window manager's "bounds" means for a frameless window.
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const int extraW = frame.width() - client.width();
    const int extraH = frame.height() - client.height();
    move(static_cast<int>(bounds.left), static_cast<int>(bounds.top));
    resize(std::max(minimumWidth(), static_cast<int>(bounds.width()) - extraW),
           std::max(minimumHeight(), static_cast<int>(bounds.height()) - extraH));
}

void HostWindow::maximize() {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

void HostWindow::unmaximize() {
    setWindowState(windowState() & ~Qt::WindowMaximized);
}

void HostWindow::minimize() {
    setWindowState(windowState() | Qt::WindowMinimized);
}

void HostWindow::setFullScreen(bool fullScreen) {
    setWindowState(fullScreen ? (windowState() | Qt::WindowFullScreen)
                              : (windowState() & ~Qt::WindowFullScreen));
}

void HostWindow::focusWindow() {
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

bool HostWindow::startSystemMove() {
    QWindow* window = windowHandle();
    return window && window->startSystemMove();
}

void HostWindow::destroyWindow() {
    destroying_ = true;
    close();
}

void HostWindow::closeEvent(QCloseEvent* event) {
    if (preventClose_ && !destroying_) {
        event->ignore();
        emitWindowEvent(WindowEvent::closeRequested);
        return;
    }
    host_->cancelAllPointers(host_->scheduler().monotonicNow());
    QWidget::closeEvent(event);
}

void HostWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates now = windowState();
        const Qt::WindowStates before = std::exchange(lastStates_, now);
        auto changed = [&](Qt::WindowState s) { return before.testFlag(s) != now.testFlag(s); };
        if (changed(Qt::WindowMinimized)) {
            emitWindowEvent(now.testFlag(Qt::WindowMinimized) ? WindowEvent::minimize : WindowEvent::restore);
        }
        if (changed(Qt::WindowMaximized)) {
            emitWindowEvent(now.testFlag(Qt::WindowMaximized) ? WindowEvent::maximize
                                                              : WindowEvent::unmaximize);
        }
        if (changed(Qt::WindowFullScreen)) {
            emitWindowEvent(now.testFlag(Qt::WindowFullScreen) ? WindowEvent::enterFullScreen
                                                               : WindowEvent::leaveFullScreen);
        }
        maximized_.setValue(now.testFlag(Qt::WindowMaximized));
        fullScreen_.setValue(now.testFlag(Qt::WindowFullScreen));
        reportActivity();
    } else if (event->type() == QEvent::ActivationChange) {
        const bool active = isActiveWindow();
        if (active != wasActive_) {
            wasActive_ = active;
            emitWindowEvent(active ? WindowEvent::focus : WindowEvent::blur);
            if (!active) input_->focusLost();
        }
        reportActivity();
    }
}

WindowActivity HostWindow::activity() const {
    return WindowActivity{.visible = isVisible(), .minimized = isMinimized(), .active = isActiveWindow()};
}

void HostWindow::reportActivity() {
    if (options_.isMainWindow && !destroying_) appLifecycle().reportWindow(activity());
}

Remover HostWindow::addWindowEventListener(std::function<void(WindowEvent)> listener) {
    const int id = nextListenerId_++;
    listeners_->push_back(Listener{id, std::move(listener)});
    std::weak_ptr<std::vector<Listener>> weak = listeners_;
    return [weak, id] {
        if (auto list = weak.lock()) {
            list->erase(
                std::remove_if(list->begin(), list->end(), [id](const Listener& l) { return l.id == id; }),
                list->end());
        }
    };
}

void HostWindow::emitWindowEvent(WindowEvent event) {
    const std::vector<Listener> snapshot = *listeners_;
    for (const Listener& l : snapshot) {
        runGuarded("while reporting a window event", [&] { l.callback(event); });
    }
}

std::vector<DisplayInfo> HostWindow::displays() {
    std::vector<DisplayInfo> out;
    for (QScreen* s : QGuiApplication::screens()) {
        const Rect available = toRect(s->availableGeometry());
        out.push_back(DisplayInfo{.name = s->name().toStdString(),
                                  .bounds = toRect(s->geometry()),
                                  .visiblePosition = available.topLeft(),
                                  .visibleSize = available.size(),
                                  .scaleFactor = s->devicePixelRatio()});
    }
    return out;
}

}  // namespace ui
