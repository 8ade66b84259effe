#include "toolkit/platform/host/view_host.h"

#include "toolkit/core/guard.h"
#include "toolkit/rendering/tap_region.h"
#include "toolkit/views/back_action.h"
#include "toolkit/views/drag_drop.h"
#include "toolkit/views/focus_manager.h"
#include "toolkit/views/shortcuts.h"
#include "toolkit/views/view_tree.h"

namespace ui {

ViewHost::ViewHost(ViewConfiguration configuration, int viewId)
    : scheduler_(Scheduler::instance()),
      viewId_(viewId),
      tree_(std::make_unique<ViewTree>(configuration)),
      previousBinding_(PointerBinding::install(&binding_)),
      focusManager_(std::make_unique<FocusManager>()),
      previousFocusManager_(FocusManager::install(focusManager_.get())),
      backAction_(std::make_unique<BackActionDispatcher>()),
      previousBackAction_(BackActionDispatcher::install(backAction_.get())) {
    keyHandler_ = [this](const KeyEvent& event) { return focusManager_->handleKeyEvent(event); };
    // Escape that nothing with the focus wanted is the back action (when something listens for it).
    removeBackKey_ = focusManager_->addLateKeyEventHandler([this](const KeyEvent& event) {
        const ModifierState& m = event.modifiers;
        if (!event.isDown() || event.logicalKey != LogicalKey::escape) return false;
        if (m.shift() || m.control() || m.alt() || m.meta()) return false;
        if (backAction_->handlerCount() == 0) return false;
        backAction_->dispatch().ignore();
        return true;
    });
    auto hitTester = [this](BoxHitTestResult& result, Offset position, int /*viewId*/) {
        hitTest(result, position);
    };
    binding_.setHitTester(hitTester);
    mouseTracker_ = std::make_unique<MouseTracker>(hitTester);
    binding_.setMouseTracker(mouseTracker_.get());
    scheduler_.setFrameRequestHandler([this] {
        if (frameRequestHandler_) frameRequestHandler_();
    });
    // Work found dirty while a frame is being made (a layout marking paint, a microtask of the frame
    // calling setState) is done by that same frame, so it must not ask for another one.
    auto ensureVisualUpdate = [this] {
        const SchedulerPhase phase = scheduler_.phase();
        if (phase == SchedulerPhase::idle || phase == SchedulerPhase::postFrameCallbacks)
            scheduler_.scheduleFrame();
    };
    tree_->pipelineOwner().setOnNeedVisualUpdate(ensureVisualUpdate);
    tree_->buildOwner().setOnBuildScheduled(ensureVisualUpdate);
}

ViewHost::~ViewHost() {
    scheduler_.setFrameRequestHandler(nullptr);
    if (removeBackKey_) removeBackKey_();
    paths_.clear();
    binding_.setMouseTracker(nullptr);
    mouseTracker_.reset();
    tree_.reset();
    FocusManager::install(previousFocusManager_);
    focusManager_.reset();
    BackActionDispatcher::install(previousBackAction_);
    backAction_.reset();
    PointerBinding::install(previousBinding_);
}

RenderView& ViewHost::renderView() {
    return tree_->renderView();
}

void ViewHost::setRootView(ViewPtr view) {
    rootView_ = std::move(view);
    attachRoot();
}

MediaQueryData ViewHost::mediaData() const {
    MediaQueryData data = MediaQueryData::fromViewConfiguration(configuration());
    data.disableAnimations = platformDisableAnimations_;
    if (mediaAdjuster_) mediaAdjuster_(data);
    return data;
}

void ViewHost::setMediaDataAdjuster(std::function<void(MediaQueryData&)> adjuster) {
    mediaAdjuster_ = std::move(adjuster);
    if (rootView_) attachRoot();
}

void ViewHost::setPlatformDisableAnimations(bool disable) {
    if (platformDisableAnimations_ == disable) return;
    platformDisableAnimations_ = disable;
    if (rootView_) attachRoot();
}

void ViewHost::attachRoot() {
    tree_->attachRootView(
        rootView_ ? make<MediaQuery>(
                        {.data = mediaData(),
                         .child = make<FocusRoot>({.rootScope = focusManager_->rootScopePtr(),
                                                   .child = make<DragFeedbackLayer>({.child = rootView_})})})
                  : nullptr);
    scheduler_.scheduleFrame();
}

const ViewConfiguration& ViewHost::configuration() const {
    return tree_->renderView().configuration();
}

void ViewHost::setConfiguration(const ViewConfiguration& configuration) {
    tree_->setConfiguration(configuration);
    if (rootView_) {
        attachRoot();
    } else {
        scheduler_.scheduleFrame();
    }
}

void ViewHost::setFrameRequestHandler(std::function<void()> handler) {
    frameRequestHandler_ = std::move(handler);
    // A frame asked for before the handler came must not be lost.
    if (frameRequestHandler_ && scheduler_.hasScheduledFrame()) frameRequestHandler_();
}

bool ViewHost::needsFrame() const {
    return tree_->needsFrame();
}

void ViewHost::runFrame(Duration timeStamp) {
    scheduler_.flushMicrotasks();
    scheduler_.handleBeginFrame(timeStamp);
    scheduler_.handleDrawFrame();
    ++frames_;
    // Layout may have moved regions under a mouse that did not move.
    if (mouseTracker_->mouseIsConnected()) mouseTracker_->updateAllDevices();
    scheduler_.flushMicrotasks();
}

void ViewHost::hitTest(BoxHitTestResult& result, Offset position) {
    tree_->renderView().hitTest(result, position);
}

void ViewHost::setCursorHandler(MouseTracker::CursorHandler handler) {
    mouseTracker_->setCursorHandler(std::move(handler));
}

void ViewHost::dispatchPointerEvent(const PointerEvent& event) {
    BoxHitTestResult fresh;
    BoxHitTestResult ended;
    const HitTestResult* path = nullptr;
    bool hitForThisEvent = false;
    switch (event.type()) {
        case PointerEventType::down:
        case PointerEventType::panZoomStart: {
            if (event.type() == PointerEventType::down) focusManager_->notePointerDown(event.kind());
            hitTest(fresh, event.position());
            auto [it, inserted] =
                paths_.insert_or_assign(event.pointer(), DownPointer{fresh, event.fields()});
            (void)inserted;
            path = &it->second.path;
            hitForThisEvent = true;
            break;
        }
        case PointerEventType::hover:
        case PointerEventType::scroll:
        case PointerEventType::scale:
            hitTest(fresh, event.position());
            path = &fresh;
            hitForThisEvent = true;
            break;
        case PointerEventType::move:
        case PointerEventType::panZoomUpdate: {
            auto it = paths_.find(event.pointer());
            if (it != paths_.end()) {
                it->second.last = event.fields();
                path = &it->second.path;
            }
            break;
        }
        case PointerEventType::up:
        case PointerEventType::cancel:
        case PointerEventType::panZoomEnd: {
            auto it = paths_.find(event.pointer());
            if (it != paths_.end()) {
                ended = std::move(it->second.path);
                paths_.erase(it);
                path = &ended;
            }
            break;
        }
        case PointerEventType::added:
        case PointerEventType::removed:
            break;
        case PointerEventType::enter:
        case PointerEventType::exit:
            return;  // made by the mouse tracker only
    }
    // The tracker reuses a hit test made at this event's position; a down's path no longer matches the
    // pointer's position by the time of a move or up, so it tests again then.
    mouseTracker_->updateWithEvent(event, hitForThisEvent ? &fresh : nullptr);
    dispatchAlongPath(event, path);
    if (event.type() == PointerEventType::down && event.kind() == PointerDeviceKind::mouse &&
        (event.buttons() & kBackMouseButton) != 0) {
        backAction_->dispatch().ignore();
    }
    scheduler_.flushMicrotasks();
}

void ViewHost::dispatchAlongPath(const PointerEvent& event, const HitTestResult* path) {
    if (path) {
        for (const HitTestEntry& entry : path->path()) {
            // The path was taken at the pointer's down; a frame since may have removed the target (and
            // freed the state its callbacks reach). Checked per entry: an earlier handler may remove it.
            if (!entry.target().receivesPointerEvents()) continue;
            std::optional<Matrix4> transform;
            if (!entry.transform().isIdentity()) transform = entry.transform();
            const std::unique_ptr<PointerEvent> local = event.transformed(transform);
            runGuarded("while dispatching a pointer event",
                       [&] { entry.target().handleEvent(*local, entry); });
        }
    }
    binding_.router().route(event);
    switch (event.type()) {
        case PointerEventType::down:
            if (path)
                binding_.tapRegions().handlePointerDown(static_cast<const PointerDownEvent&>(event), *path);
            binding_.gestureArena().close(event.pointer());
            break;
        case PointerEventType::panZoomStart:
            binding_.gestureArena().close(event.pointer());
            break;
        case PointerEventType::up:
        case PointerEventType::panZoomEnd:
            binding_.gestureArena().sweep(event.pointer());
            break;
        default:
            break;
    }
    if (event.isSignal()) binding_.signalResolver().resolve(static_cast<const PointerSignalEvent&>(event));
}

void ViewHost::cancelAllPointers(Duration timeStamp) {
    std::vector<int> pointers;
    for (const auto& [pointer, path] : paths_) pointers.push_back(pointer);
    for (int pointer : pointers) {
        auto it = paths_.find(pointer);
        if (it == paths_.end()) continue;  // a handler of an earlier cancel may have ended it
        PointerEventInit init = it->second.last;
        init.timeStamp = timeStamp;
        init.delta = {};
        init.buttons = 0;
        init.synthesized = true;
        dispatchPointerEvent(PointerCancelEvent(init));
    }
}

bool ViewHost::dispatchKeyEvent(KeyEvent event) {
    std::optional<bool> handled = HardwareKeyboard::instance().handleKeyEvent(event);
    if (!handled) return false;
    focusManager_->noteKeyEvent(event);
    bool result = *handled;
    if (!result && keyHandler_) {
        runGuarded("while handling a key event", [&] { result = keyHandler_(event); });
    }
    scheduler_.flushMicrotasks();
    return result;
}

}  // namespace ui
