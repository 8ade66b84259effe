#include "src/shell/boot/boot_logo_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "logo_rig_fixture.h"
#include "src/design_system/art/logo_art.h"
#include "toolkit/testing/golden.h"
#include "toolkit/testing/recording_canvas.h"

namespace hv {
namespace {

QImage render(const std::function<void(ui::Canvas&)>& draw, int side = 256) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    {
        ui::Canvas canvas(painter);
        canvas.scale(side / 1024.0);
        draw(canvas);
    }
    return image;
}

std::vector<ui::CanvasCall> callsOf(const std::vector<ui::CanvasCall>& calls, ui::CanvasOp op) {
    std::vector<ui::CanvasCall> out;
    for (const auto& c : calls) {
        if (c.op == op) out.push_back(c);
    }
    return out;
}

bool drewColor(const std::vector<ui::CanvasCall>& calls, std::uint32_t rgb) {
    for (const auto& c : calls) {
        if (c.paint && (c.paint->color.value() & 0xFFFFFF) == rgb && c.op != ui::CanvasOp::saveLayer)
            return true;
    }
    return false;
}

TEST(BootLogoPainter, TheSettledPartsComposeTheStaticLogo) {
    BootLogoPainter painter(testing::logoMotion());
    // Just before the switch to the static picture every part rests in place.
    const QImage parts = render([&](ui::Canvas& canvas) { painter.paint(canvas, 2.8, 1, 0.25); });
    const QImage whole = render([](ui::Canvas& canvas) { canvas.drawPicture(HvLogoArt::picture()); });
    // The plate's edge is drawn from two complementary clips, which may leave a faint seam.
    const ui::ImageDifference difference = ui::compareImages(parts, whole, 48);
    EXPECT_TRUE(difference.sameSize);
    EXPECT_LT(difference.differingFraction(), 0.004) << difference.differingPixels << " pixels differ";
}

TEST(BootLogoPainter, AfterTheStaticSwitchDrawsTheWholePictureOnceAsAGroup) {
    BootLogoPainter painter(testing::logoMotion());
    ui::RecordingCanvas recording;
    painter.paint(recording.canvas(), 3.0, 0.5, 1);
    const auto& calls = recording.calls();
    ASSERT_EQ(callsOf(calls, ui::CanvasOp::saveLayer).size(), 1u);
    const ui::CanvasCall layer = callsOf(calls, ui::CanvasOp::saveLayer)[0];
    EXPECT_EQ(layer.rect, ui::Rect::fromLTRB(0, 0, 1024, 1024));
    EXPECT_NEAR(layer.paint->color.opacity(), 0.5, 0.003);
    EXPECT_EQ(callsOf(calls, ui::CanvasOp::drawPicture).size(), 1u);

    recording.clear();
    painter.paint(recording.canvas(), 3.0, 1, 1);
    EXPECT_TRUE(callsOf(recording.calls(), ui::CanvasOp::saveLayer).empty());
}

TEST(BootLogoPainter, TheDotIsAPlainCircleUntilItsSwitchThenAGroupFadedPicture) {
    BootLogoPainter painter(testing::logoMotion());
    ui::RecordingCanvas before;
    painter.paint(before.canvas(), 1.0, 0.5, 1);
    const auto circles = callsOf(before.calls(), ui::CanvasOp::drawCircle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].points[0], (ui::Offset{517, 521}));
    EXPECT_EQ(circles[0].values[0], 356);
    EXPECT_EQ(circles[0].paint->color.value() & 0xFFFFFF, 0xFF9508u);
    EXPECT_NEAR(circles[0].paint->color.opacity(), 0.5, 0.003);
    EXPECT_TRUE(drewColor(before.calls(), 0xFF9C00)) << "the ball's seams still show at 1.0 s";

    ui::RecordingCanvas after;
    painter.paint(after.canvas(), 1.5, 0.5, 1);
    EXPECT_TRUE(callsOf(after.calls(), ui::CanvasOp::drawCircle).empty());
    EXPECT_FALSE(drewColor(after.calls(), 0xFF9C00)) << "a part whose opacity is 0 is skipped";
    // The dot (now its final art), the plate and the warped streak fade as groups; the other parts draw
    // their paths at the opacity.
    int groups = 0;
    for (const auto& c : callsOf(after.calls(), ui::CanvasOp::saveLayer))
        groups += std::fabs(c.paint->color.opacity() - 0.5) < 0.003;
    EXPECT_EQ(groups, 3);
}

TEST(BootLogoPainter, OutsideTrianglesWithoutArtAreNotDrawn) {
    BootLogoPainter painter(testing::logoMotion());
    // The plate's mesh covers all of its art.
    const auto plate = painter.drawnOutsideTriangles("BlackPiece");
    ASSERT_EQ(plate.size(), 76u);
    EXPECT_EQ(std::count(plate.begin(), plate.begin() + 12, true), 12) << "inside triangles are always drawn";
    EXPECT_EQ(std::count(plate.begin() + 12, plate.end(), true), 0);

    // At 1.2 s the dot is its circle picture and the unfolding plate is drawn triangle by triangle:
    // its 12 mesh triangles, none of the 64 around them.
    ui::RecordingCanvas recording;
    painter.paint(recording.canvas(), 1.2, 1, 1);
    EXPECT_EQ(callsOf(recording.calls(), ui::CanvasOp::drawPicture).size(), 1u + 12u);
}

TEST(BootLogoPainter, DisposingTwiceIsHarmlessAndStopsPainting) {
    BootLogoPainter painter(testing::logoMotion());
    ui::RecordingCanvas recording;
    painter.paint(recording.canvas(), 1.2, 1, 1);
    EXPECT_FALSE(recording.calls().empty());
    painter.dispose();
    painter.dispose();
    recording.clear();
    painter.paint(recording.canvas(), 1.2, 1, 1);
    painter.paint(recording.canvas(), 3.0, 1, 1);
    EXPECT_TRUE(recording.calls().empty());
}

}  // namespace
}  // namespace hv
