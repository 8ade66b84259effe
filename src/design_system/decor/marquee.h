#pragma once
// HvMarquee shows a row of views in a strip of fixed height. A row wider than the strip scrolls left
// at a constant speed and wraps around seamlessly (a second copy follows the first, hidden from
// accessibility); a row that fits rests at the start or in the centre. The strip fades at its edges
// unless the resting row keeps clear of the fades. The scroll pauses off screen and, when asked, while
// hovered, while focus is inside and while the application is hidden; it never runs with reduced
// motion. It ticks on the ambient clock and only repaints per frame.
//
//   ui::make<HvMarquee>({.children = chips, .speed = 26, .height = 48, .spacing = 8, .fadeExtent = 16,
//                        .pauseOnHover = true});

#include <vector>

#include "toolkit/core/listenable.h"
#include "toolkit/views/view.h"

namespace hv {

enum class HvMarqueeRest { start, center };

struct HvMarqueeProps {
    std::vector<ui::ViewPtr> children = {};
    double speed = 24;
    double height = 24;
    double spacing = 8;
    double fadeExtent = 16;
    HvMarqueeRest rest = HvMarqueeRest::start;
    bool pauseOnHover = false;
    bool interactive = true;
    ui::Key key = {};
};

class HvMarquee final : public ui::StatefulView {
public:
    using Props = HvMarqueeProps;
    explicit HvMarquee(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

// The scroll position: distance run since the base, turned into the first copy's x offset.
class MarqueeMotion {
public:
    double offset() const;
    double distance() const;
    // A tick moves the row: listeners of changes() repaint.
    void tick(ui::Duration elapsed) {
        elapsed_ = elapsed;
        changes_.notifyListeners();
    }
    ui::ChangeNotifier& changes() { return changes_; }
    void setSpeed(double speed);
    void setCycle(double cycle);
    void restartClock() { elapsed_ = baseElapsed_ = ui::Duration(0); }
    void freeze();
    void reset();
    double cycle() const { return cycle_; }

private:
    double speed_ = 0;
    double baseDistance_ = 0;
    ui::Duration elapsed_{0};
    ui::Duration baseElapsed_{0};
    double cycle_ = 0;
    ui::ChangeNotifier changes_;
};

// Whether a resting row keeps `fade` clear of both edges of the strip.
bool marqueeRestsClearOfFades(bool scrolls, double stripWidth, double contentWidth, HvMarqueeRest rest, double fade);

}  // namespace hv
