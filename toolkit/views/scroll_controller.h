#pragma once
// ScrollController: a handle on the scroll positions of the scrollables it is given to. A scrollable
// attaches its position while it shows and detaches it when it goes; most code acts only when exactly
// one position is attached. The controller notifies its listeners whenever an attached position moves.
//
//   auto controller = std::make_shared<ScrollController>(ScrollControllerOptions{.initialScrollOffset = 40});
//   make<ListView>({.controller = controller, ...});
//   controller->animateTo(0, milliseconds(300), Curves::easeInOut);
//   if (ScrollPosition* p = controller->singlePosition()) p->maxScrollExtent();

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/animation/curves.h"
#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/scroll_physics.h"

namespace ui {

class ScrollPosition;
class ScrollContext;

struct ScrollControllerOptions {
    // Where a new position starts when nothing restores another offset.
    double initialScrollOffset = 0;
    // Positions write their offset to page storage and read it back.
    bool keepScrollOffset = true;
    std::string debugLabel = {};
    std::function<void(ScrollPosition&)> onAttach = nullptr;
    std::function<void(ScrollPosition&)> onDetach = nullptr;
};

class ScrollController : public ChangeNotifier {
public:
    explicit ScrollController(ScrollControllerOptions options = {});
    ~ScrollController() override;

    double initialScrollOffset() const { return options_.initialScrollOffset; }
    bool keepScrollOffset() const { return options_.keepScrollOffset; }
    const std::string& debugLabel() const { return options_.debugLabel; }

    const std::vector<std::shared_ptr<ScrollPosition>>& positions() const { return positions_; }
    bool hasClients() const { return !positions_.empty(); }
    // The one attached position; throws std::logic_error when none or several are attached.
    ScrollPosition& position() const;
    // The one attached position, or null when none or several are attached.
    ScrollPosition* singlePosition() const;
    // The pixels of the first attached position; 0 while none is attached.
    double offset() const;

    // Jumps (animates) every attached position.
    void jumpTo(double value);
    Future<void> animateTo(double offset, Duration duration, CurvePtr curve);

    virtual void attach(std::shared_ptr<ScrollPosition> position);
    virtual void detach(ScrollPosition& position);
    // The position a scrollable attaches: override to give positions of your own type.
    virtual std::shared_ptr<ScrollPosition> createScrollPosition(ScrollPhysicsPtr physics, ScrollContext& context,
                                                                 ScrollPosition* oldPosition);
    void dispose() override;
    std::string describe() const;

private:
    ScrollControllerOptions options_;
    std::vector<std::shared_ptr<ScrollPosition>> positions_;
    std::vector<Remover> removers_;
};

}  // namespace ui
