#include "toolkit/views/keep_alive.h"

#include <algorithm>

#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/rendering/sliver_list.h"
#include "toolkit/views/build_owner.h"

namespace ui {

void KeepAlive::applyParentData(RenderObject& renderObject) const {
    auto* pd = dynamic_cast<KeepAliveParentData*>(renderObject.parentData());
    if (!pd || pd->keepAlive == keepAlive_) return;
    pd->keepAlive = keepAlive_;
    // A child that no longer asks to be kept may have to go: the list decides at its next layout.
    if (!keepAlive_ && renderObject.parent()) renderObject.parent()->markNeedsLayout();
}

namespace {

class AutomaticKeepAliveState final : public State<AutomaticKeepAlive> {
public:
    ~AutomaticKeepAliveState() override { dropHandles(); }

    void dispose() override {
        liveness_.kill();
        dropHandles();
    }

    ViewPtr build(BuildContext&) override {
        return make<NotificationListener<KeepAliveNotification>>({
            .onNotification = [this](const KeepAliveNotification& n) { return add(n.handle); },
            .child = make<KeepAlive>({.keepAlive = keepingAlive_, .child = view().child()}),
        });
    }

private:
    bool add(const std::shared_ptr<KeepAliveHandle>& handle) {
        if (!handle || handle->released()) return true;
        std::weak_ptr<KeepAliveHandle> weak = handle;
        const LivenessToken alive = liveness_.token();
        Remover remover = handle->addListener([this, alive, weak] {
            if (alive) removeHandle(weak.lock().get());
        });
        handles_.push_back({handle, std::move(remover)});
        setKeepingAlive(true);
        return true;
    }

    void removeHandle(const KeepAliveHandle* handle) {
        auto it = std::find_if(handles_.begin(), handles_.end(), [&](const auto& e) { return e.first.get() == handle; });
        if (it == handles_.end()) return;
        auto entry = std::move(*it);
        handles_.erase(it);
        if (entry.second) entry.second();
        if (handles_.empty()) setKeepingAlive(false);
    }

    void setKeepingAlive(bool value) {
        if (keepingAlive_ == value) return;
        keepingAlive_ = value;
        if (!mounted()) return;
        if (value) {
            // A list laying out in this frame must already see the request.
            if (RenderObject* child = context().findRenderObject()) {
                if (auto* pd = dynamic_cast<KeepAliveParentData*>(child->parentData())) pd->keepAlive = true;
            }
        }
        if (BuildOwner::isBuildPhase()) {
            const LivenessToken alive = liveness_.token();
            Scheduler::instance().addPostFrameCallback([this, alive](Duration) {
                if (alive && mounted()) setState();
            });
            Scheduler::instance().scheduleFrame();
        } else {
            setState();
        }
    }

    void dropHandles() {
        auto handles = std::move(handles_);
        handles_.clear();
        for (auto& [handle, remover] : handles) {
            if (remover) remover();
        }
    }

    std::vector<std::pair<std::shared_ptr<KeepAliveHandle>, Remover>> handles_;
    bool keepingAlive_ = false;
    Liveness liveness_;
};

}  // namespace

std::unique_ptr<StateBase> AutomaticKeepAlive::createState() const {
    return std::make_unique<AutomaticKeepAliveState>();
}

void KeepAliveClient::update(BuildContext& context, bool want) {
    if (want && !handle_) {
        request(context);
    } else if (!want && handle_) {
        release();
    }
}

void KeepAliveClient::request(BuildContext& context) {
    handle_ = std::make_shared<KeepAliveHandle>();
    KeepAliveNotification(handle_).dispatch(&context);
}

void KeepAliveClient::release() {
    if (auto handle = std::move(handle_)) {
        handle_.reset();
        handle->release();
    }
}

UI_INSTANTIATE_MAKE(KeepAlive);
UI_INSTANTIATE_MAKE(AutomaticKeepAlive);

}  // namespace ui
