// A recogniser written outside the toolkit on its extension points: one mouse pointer, primary button,
// claims the arena once it moved 6 pixels mostly sideways (ties go sideways) and gives up when the move
// is mostly vertical, so that a scroll view around it scrolls.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/gestures/recognizer.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/gesture_detector.h"
#include "toolkit/views/layout.h"

namespace {

using ui::Offset;
using Log = std::vector<std::string>;

class SidewaysRecognizer final : public ui::OneSequenceGestureRecognizer {
public:
    std::function<void()> onStart;
    std::function<void(double dx)> onUpdate;
    std::function<void()> onEnd;

    SidewaysRecognizer() {
        setSupportedDevices({ui::PointerDeviceKind::mouse});
        setAllowedButtonsFilter(ui::primaryButtonOnly);
    }
    std::string debugDescription() const override { return "sideways"; }

protected:
    bool isPointerAllowed(const ui::PointerDownEvent& event) override {
        return !tracked_ && OneSequenceGestureRecognizer::isPointerAllowed(event);
    }
    void addAllowedPointer(const ui::PointerDownEvent& event) override {
        startTrackingPointer(event.pointer(), event.transform());
        tracked_ = event.pointer();
        start_ = event.position();
        accepted_ = false;
    }
    void handleEvent(const ui::PointerEvent& event) override {
        if (!tracked_ || event.pointer() != *tracked_) return;
        if (event.type() == ui::PointerEventType::move) {
            const Offset d = event.position() - start_;
            if (!accepted_) {
                if (std::abs(d.dx) < 6 && std::abs(d.dy) < 6) return;
                if (std::abs(d.dx) >= std::abs(d.dy)) {
                    accepted_ = true;
                    resolve(ui::GestureDisposition::accepted);
                    if (onStart) invokeCallback("onStart", [&] { onStart(); });
                } else {
                    resolve(ui::GestureDisposition::rejected);
                    stopTrackingPointer(event.pointer());
                    return;
                }
            }
            if (onUpdate) invokeCallback("onUpdate", [&] { onUpdate(d.dx); });
        } else if (event.type() == ui::PointerEventType::up || event.type() == ui::PointerEventType::cancel) {
            if (!accepted_) resolve(ui::GestureDisposition::rejected);
            stopTrackingPointer(event.pointer());
        }
    }
    void didStopTrackingLastPointer(int) override {
        const bool wasAccepted = accepted_;
        tracked_.reset();
        accepted_ = false;
        if (wasAccepted && onEnd) invokeCallback("onEnd", [&] { onEnd(); });
    }

private:
    std::optional<int> tracked_;
    Offset start_;
    bool accepted_ = false;
};

struct Case {
    const char* name;
    ui::PointerDeviceKind kind;
    int buttons;
    std::vector<Offset> moves;
    Log expected;
};

const Case kCases[] = {
    {"five pixels claim nothing", ui::PointerDeviceKind::mouse, ui::kPrimaryButton, {{5, 0}}, {}},
    {"mostly down goes to the scroll view",
     ui::PointerDeviceKind::mouse,
     ui::kPrimaryButton,
     {{3, 10}, {3, 30}},
     {"scroll"}},
    {"a tie goes sideways",
     ui::PointerDeviceKind::mouse,
     ui::kPrimaryButton,
     {{8, 8}, {20, 8}},
     {"start", "update 8", "update 20", "end"}},
    // Alone in the arena, the scroll view's drag wins at the down.
    {"touch is left to the scroll view",
     ui::PointerDeviceKind::touch,
     ui::kPrimaryButton,
     {{30, 0}},
     {"scroll"}},
    {"the secondary button is not followed",
     ui::PointerDeviceKind::mouse,
     ui::kSecondaryButton,
     {{30, 0}},
     {}},
};

class Sideways : public ::testing::TestWithParam<Case> {};

TEST_P(Sideways, ClaimsOrGivesUp) {
    const Case& c = GetParam();
    Log log;
    ui::ViewTester tester;
    // The "scroll view": a vertical drag around the rail.
    tester.pump(ui::make<ui::GestureDetector>({
        .onVerticalDragStart = [&](const ui::DragStartDetails&) { log.push_back("scroll"); },
        .behavior = ui::HitTestBehavior::opaque,
        .child = ui::make<ui::RawGestureDetector>({
            .gestures = {ui::gestureFactory<SidewaysRecognizer>([&](SidewaysRecognizer& r) {
                r.onStart = [&] { log.push_back("start"); };
                r.onUpdate = [&](double dx) {
                    log.push_back("update " + std::to_string(static_cast<int>(dx)));
                };
                r.onEnd = [&] { log.push_back("end"); };
            })},
            .behavior = ui::HitTestBehavior::opaque,
        }),
    }));
    auto g = tester.startGesture({100, 100}, c.kind, c.buttons);
    for (Offset m : c.moves) g.moveTo(Offset{100, 100} + m);
    g.up();
    EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(CustomRecognizer, Sideways, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
