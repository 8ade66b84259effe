// The match hero's ground band by its drawing commands: the cover crop of the venue picture, the
// darkening, the tint, the colour wash and the downward fade.
#include <gtest/gtest.h>

#include <QImage>

#include "src/components/table/match_hero_ground_painter.h"
#include "toolkit/painting/image.h"
#include "toolkit/testing/recording_canvas.h"

namespace hv {
namespace {

class StillImage final : public PainterImageSource {
public:
    explicit StillImage(std::optional<ui::Image> image) : image_(std::move(image)) {}
    ui::Remover addListener(std::function<void()>) override {
        return [] {};
    }
    const ui::Image* image() const override { return image_ ? &*image_ : nullptr; }
    double imageScale() const override { return 1; }
    int frameCount() const override { return image_ ? 1 : 0; }

private:
    std::optional<ui::Image> image_;
};

std::unique_ptr<ui::RecordingCanvas> record(const MatchHeroGroundPainter& painter, ui::Size size) {
    auto r = std::make_unique<ui::RecordingCanvas>();
    painter.paint(r->canvas(), size);
    return r;
}

ui::Image imageOf(int w, int h) {
    QImage pixels(w, h, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::red);
    return ui::Image(pixels);
}

TEST(MatchHeroGroundPainter, WithoutAnImageOnlyTheWashFadesOut) {
    auto r = record(MatchHeroGroundPainter("#1C64E1", std::nullopt, std::make_shared<StillImage>(std::nullopt)),
                    {605.855, 300});
    EXPECT_TRUE(r->callsOf(ui::CanvasOp::drawImageRect).empty());
    const auto scale = r->callsOf(ui::CanvasOp::scale);
    ASSERT_EQ(scale.size(), 1u);
    EXPECT_DOUBLE_EQ(scale[0].values[0], 0.5);
    const auto rects = r->callsOf(ui::CanvasOp::drawRect);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].paint->color, ui::Color::fromRGBO(0x1C, 0x64, 0xE1, 0.28));
    EXPECT_EQ(rects[1].paint->blendMode, ui::BlendMode::dstIn);
    EXPECT_EQ(*rects[1].rect, ui::Rect::fromLTWH(0, 0, 1211.71, 242.5374));
    const auto layers = r->callsOf(ui::CanvasOp::saveLayer);
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(*layers[0].rect, ui::Rect::fromLTWH(0, 0, 1211.71, 242.5374));
}

TEST(MatchHeroGroundPainter, ThePictureCoversTheBandCentredAndTheTintWashesIt) {
    struct Case {
        const char* name;
        int w;
        int h;
        ui::Rect destination;
    };
    const Case cases[] = {
        {"wide: fills the band's height, centred", 4000, 231, ui::Rect::fromLTWH((1211.71 - 4000) / 2, 0, 4000, 231)},
        {"tall: fills the width, cut at the bottom", 100, 100, ui::Rect::fromLTWH(0, 0, 1211.71, 1211.71)},
    };
    for (const Case& c : cases) {
        auto r = record(MatchHeroGroundPainter("not a colour", ui::Color(0xFF00FF00),
                                               std::make_shared<StillImage>(imageOf(c.w, c.h))),
                        {1211.71, 577.47});
        const auto images = r->callsOf(ui::CanvasOp::drawImageRect);
        ASSERT_EQ(images.size(), 1u) << c.name;
        EXPECT_NEAR(images[0].rect->left, c.destination.left, 1e-6) << c.name;
        EXPECT_NEAR(images[0].rect->width(), c.destination.width(), 1e-6) << c.name;
        EXPECT_NEAR(images[0].rect->height(), c.destination.height(), 1e-6) << c.name;
        EXPECT_EQ(images[0].paint->color, ui::Color(0xB3000000)) << c.name;
        const auto clips = r->callsOf(ui::CanvasOp::clipRect);
        ASSERT_EQ(clips.size(), 1u);
        EXPECT_EQ(*clips[0].rect, ui::Rect::fromLTWH(0, 0, 1211.71, 231)) << c.name;
        const auto rects = r->callsOf(ui::CanvasOp::drawRect);
        ASSERT_EQ(rects.size(), 5u) << c.name;  // tint, darkening, band tint, wash, fade
        EXPECT_EQ(rects[0].paint->color, ui::Color(0xFF00FF00));
        EXPECT_EQ(rects[1].paint->blendMode, ui::BlendMode::srcATop);
        EXPECT_EQ(rects[2].paint->color, ui::Color(0xFF00FF00).withOpacity(0.72));
        EXPECT_EQ(rects[3].paint->color, ui::Color::fromRGBO(0, 0, 0, 0.06)) << "unreadable colour washes black";
    }
}

}  // namespace
}  // namespace hv
