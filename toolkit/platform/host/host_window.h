#pragma once
// HostWindow: the application window. A QWidget that owns the root view (through a ViewHost), runs
// a frame whenever something asked for one (paced to about 60 per second), composites the layer tree
// with QPainter at the screen's device pixel ratio, follows resizes and screen changes, turns Qt's
// input into the toolkit's (QtInputTranslator) and shows the cursor the mouse tracker resolves.
//
// After a frame only the region that changed is repainted (a Compositor compares the layer tree with the
// one last composited); the rest of the window keeps its pixels.
//
// It also carries the window management the client needs: frameless mode, minimum and initial size,
// centring, bounds, maximise/minimise/full screen, a system move with the current pointer, close
// interception, window events and the list of displays (HostWindowManager offers them to services).
//
// The first frame can be held back (deferFirstFrame, counted): until every deferral is allowed again,
// the window shows only its background colour while frames keep being built and laid out. The first
// frame actually painted is reported to the application lifecycle (appLifecycle().firstFrame()).

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/core/listenable.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/platform/app_lifecycle.h"
#include "toolkit/platform/window_manager.h"
#include "toolkit/rendering/mouse_tracker.h"
#include "toolkit/views/view.h"

namespace ui {

class ViewHost;
class QtInputTranslator;
class Compositor;
class AccessibilityBridge;
class PlatformViewCompositor;

struct HostWindowOptions {
    std::string title;
    Size initialSize = {1280, 800};
    Size minimumSize = {375, 500};
    bool frameless = false;
    bool centered = true;
    // Shown where the views paint nothing, and alone while the first frame is held back.
    Color background = Color(0xFF000000);
    // Reports what the window shows to the process-wide lifecycle (resumed, inactive, hidden) and
    // follows the process-wide reduced-motion setting. Off for secondary windows.
    bool isMainWindow = true;
};

// The Qt cursor shape for a toolkit cursor (none: the blank cursor).
Qt::CursorShape qtCursorShape(MouseCursor cursor);

class HostWindow : public QWidget {
public:
    explicit HostWindow(HostWindowOptions options = {});
    ~HostWindow() override;

    ViewHost& host() { return *host_; }
    // The window's face to screen readers (QAccessible); its semantics are built once one asks.
    AccessibilityBridge& accessibility() { return *accessibility_; }
    // Places the native widgets of PlatformViews after each frame (platform_view.h).
    PlatformViewCompositor& platformViews() { return *platformViews_; }
    void setRootView(ViewPtr view);

    // --- window management
    void setFrameless(bool frameless);
    bool isFrameless() const;
    // Centres the window on the screen it is on (its available area).
    void center();
    // The frame's geometry in desktop coordinates.
    Rect bounds() const;
    void setBounds(const Rect& bounds);
    void maximize();
    void unmaximize();
    void minimize();
    void setFullScreen(bool fullScreen);
    // Brings the window to the front and gives it keyboard focus.
    void focusWindow();
    // Lets the system move the window with the pointer that is down (a custom title bar's drag).
    bool startSystemMove();
    // While intercepting, a close request only reports WindowEvent::closeRequested; destroyWindow()
    // closes for real.
    void setPreventClose(bool prevent) { preventClose_ = prevent; }
    bool isPreventClose() const { return preventClose_; }
    void destroyWindow();
    [[nodiscard]] Remover addWindowEventListener(std::function<void(WindowEvent)> listener);
    // True while maximised; listeners hear every change.
    const ValueNotifier<bool>& maximizedNotifier() const { return maximized_; }
    // True while full screen; listeners hear every change.
    const ValueNotifier<bool>& fullScreenNotifier() const { return fullScreen_; }
    // Shown, minimised, focused: what the lifecycle is told.
    WindowActivity activity() const;
    static std::vector<DisplayInfo> displays();
    void setMinimumLogicalSize(Size size);

    // --- the first frame
    void deferFirstFrame() { ++firstFrameDeferrals_; }
    // Ends one deferral; the last one lets the next paint show the views.
    void allowFirstFrame();
    bool firstFrameDeferred() const { return firstFrameDeferrals_ > 0; }
    bool firstFramePainted() const { return firstFramePainted_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Input methods talk to the focused editable text (TextInput's client).
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // Tab belongs to the views, not to Qt's focus chain.
    bool focusNextPrevChild(bool next) override;

private:
    void scheduleFrame();
    void drawFrameNow();
    // Asks Qt to repaint what the last frame changed; returns that region (logical pixels).
    QRegion updateDamage(const QRegion& alreadyPainting = {});
    void syncConfiguration();
    void emitWindowEvent(WindowEvent event);
    void reportActivity();

    HostWindowOptions options_;
    std::unique_ptr<AccessibilityBridge> accessibility_;
    std::unique_ptr<ViewHost> host_;
    std::unique_ptr<QtInputTranslator> input_;
    std::unique_ptr<Compositor> compositor_;
    std::unique_ptr<PlatformViewCompositor> platformViews_;
    Timer frameTimer_;
    Duration lastFrameStart_{-1'000'000};
    Timer movedTimer_;
    Timer resizedTimer_;
    bool preventClose_ = false;
    bool destroying_ = false;
    Qt::WindowStates lastStates_;
    bool wasActive_ = false;
    ValueNotifier<bool> maximized_{false};
    ValueNotifier<bool> fullScreen_{false};
    Remover stopFollowingReducedMotion_;
    struct Listener {
        int id;
        std::function<void(WindowEvent)> callback;
    };
    std::shared_ptr<std::vector<Listener>> listeners_ = std::make_shared<std::vector<Listener>>();
    int nextListenerId_ = 1;
    int firstFrameDeferrals_ = 0;
    bool firstFramePainted_ = false;
    Remover removeTextInputListener_;
};

}  // namespace ui
