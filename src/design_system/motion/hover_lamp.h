#pragma once
// A hover lamp: one shared "lit" level (0 dark, 1 lit) for a group of hover regions. It rises when the
// pointer enters the first region of the group and falls when it has left the last one, so a card
// lights up as a whole while the pointer moves between its parts. The lamp paints nothing; the
// builder's painters and transitions listen to it.
//
//   ui::make<HvHoverLamp>({.timing = {.on = ui::milliseconds(140), .off = ui::milliseconds(200)},
//                          .builder = [](ui::BuildContext&, HoverLamp& lamp, ui::ViewPtr child) {
//                              return ui::make<LitFrame>({.lit = lamp.shared_from_this(), .child = child});
//                          },
//                          .child = card});

#include <functional>
#include <memory>

#include "src/design_system/animation/ticked_value.h"
#include "src/theme/motion.h"
#include "toolkit/views/view.h"

namespace hv {

struct HoverLampTiming {
    ui::Duration on = ui::milliseconds(140);
    ui::Duration off = ui::milliseconds(200);
    ui::CurvePtr curve = hvInOutQuad;
    bool operator==(const HoverLampTiming&) const = default;
};

class HoverLamp : public TimedValue, public std::enable_shared_from_this<HoverLamp> {
public:
    HoverLamp(ui::TickerProvider& vsync, HoverLampTiming timing) : TimedValue(vsync, 0), timing_(std::move(timing)) {}
    const HoverLampTiming& timing() const { return timing_; }
    void setTiming(HoverLampTiming timing) { timing_ = std::move(timing); }
    int count() const { return count_; }
    int epoch() const { return epoch_; }
    bool disposed() const { return disposed_; }

    // A region holds the lamp: the first hold lights it.
    virtual void acquire();
    // A region lets go: the last release fades it.
    virtual void release();
    // Dark at once; holds taken before are forgotten.
    void reset();
    // Acquire and release do nothing afterwards.
    void disposeLamp();

private:
    HoverLampTiming timing_;
    int count_ = 0;
    int epoch_ = 0;
    bool disposed_ = false;
};

struct HvHoverLampProps {
    HoverLampTiming timing{};
    std::function<ui::ViewPtr(ui::BuildContext&, HoverLamp& lamp, ui::ViewPtr child)> builder = nullptr;
    // A lamp owned elsewhere, used instead of an own one.
    std::shared_ptr<HoverLamp> lamp = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvHoverLamp final : public ui::StatefulView {
public:
    using Props = HvHoverLampProps;
    explicit HvHoverLamp(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

struct HoverLampRegionProps {
    std::shared_ptr<HoverLamp> lamp = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// A further region of a lamp's group (not opaque: nested regions all see the pointer).
class HoverLampRegion final : public ui::StatefulView {
public:
    using Props = HoverLampRegionProps;
    explicit HoverLampRegion(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
