// A small gallery of the toolkit drawing: rows, stacks, clipped and shadowed decorated boxes, rich text
// cut with an ellipsis, a custom painter with SVG arcs and a gradient, and text in many scripts with
// colour emoji drawn by the bundled fallback fonts, compared with a golden image
// (tests/golden/gallery.png; HV_UPDATE_GOLDENS=1 rewrites it).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "toolkit/painting/box_decoration.h"
#include "toolkit/painting/gradient.h"
#include "toolkit/painting/path.h"
#include "toolkit/painting/text_paragraph.h"
#include "toolkit/painting/text_span.h"
#include "toolkit/testing/golden.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/text.h"

namespace {

using ui::Color;

constexpr const char* kFont = "RedHatDisplay";

ui::ViewPtr box(double w, double h, std::shared_ptr<const ui::BoxDecoration> decoration,
                ui::ViewPtr child = nullptr) {
    return ui::make<ui::DecoratedBox>(
        {.decoration = decoration,
         .child = ui::make<ui::SizedBox>({.width = w, .height = h, .child = child})});
}

// Two SVG end-point arcs forming a leaf, a half-circle arc on top, stroked with a linear gradient.
class ArcPainter final : public ui::CustomPainter {
public:
    void paint(ui::Canvas& canvas, ui::Size size) const override {
        const ui::Rect bounds = ui::Rect::fromOffsetSize({}, size);
        ui::Path leaf;
        leaf.moveTo(10, size.height - 10);
        leaf.arcToPoint({size.width - 10, 10}, ui::Radius::circular(size.width * 0.7), 0, false, true);
        leaf.arcToPoint({10, size.height - 10}, ui::Radius::circular(size.width * 0.7), 0, false, true);
        leaf.close();
        ui::Paint fill;
        fill.shader = ui::LinearGradient::make({.begin = ui::Alignment::topLeft(),
                                                .end = ui::Alignment::bottomRight(),
                                                .colors = {Color(0xFF2E7D32), Color(0xFFAED581)}})
                          ->createShader(bounds);
        canvas.drawPath(leaf, fill);

        ui::Path arch;
        arch.moveTo(size.width * 0.25, size.height * 0.5);
        arch.arcToPoint({size.width * 0.75, size.height * 0.5},
                        ui::Radius::elliptical(size.width * 0.25, size.height * 0.3), 0, true, true);
        ui::Paint stroke;
        stroke.style = ui::PaintingStyle::stroke;
        stroke.strokeWidth = 4;
        stroke.strokeCap = ui::StrokeCap::round;
        stroke.shader = ui::LinearGradient::make({.colors = {Color(0xFFFF9508), Color(0xFFD81B60)}})
                            ->createShader(bounds);
        canvas.drawPath(arch, stroke);
    }
    bool shouldRepaint(const ui::CustomPainter&) const override { return false; }
};

ui::ViewPtr gallery() {
    const auto rounded =
        ui::BoxDecoration::make({.color = Color(0xFFE53935), .borderRadius = ui::BorderRadius::circular(12)});
    const auto gradient = ui::BoxDecoration::make(
        {.borderRadius = ui::BorderRadius::circular(6),
         .gradient = ui::LinearGradient::make({.begin = ui::Alignment::topCenter(),
                                               .end = ui::Alignment::bottomCenter(),
                                               .colors = {Color(0xFF1E88E5), Color(0xFF80DEEA)}})});
    const auto shadowed = ui::BoxDecoration::make(
        {.color = Color(0xFFFFFFFF),
         .border = ui::Border::all(Color(0xFF37474F), 2),
         .boxShadow = {ui::BoxShadow{.color = Color(0x66000000), .offset = {3, 4}, .blurRadius = 8}},
         .shape = ui::BoxShape::circle});
    const auto panel = ui::BoxDecoration::make(
        {.gradient = ui::RadialGradient::make({.center = ui::Alignment::topLeft(),
                                               .radius = 1.2,
                                               .colors = {Color(0xFFFFF59D), Color(0xFFFF7043)}})});
    const auto badge = ui::BoxDecoration::make(
        {.color = Color(0xFF263238),
         .borderRadius = ui::BorderRadius::circular(8),
         .boxShadow = {ui::BoxShadow{.color = Color(0x80000000), .offset = {0, 2}, .blurRadius = 6}}});

    auto row = ui::make<ui::Row>(
        {.mainAxisAlignment = ui::MainAxisAlignment::spaceBetween,
         .children = {box(70, 50, rounded), box(110, 50, gradient), box(50, 50, shadowed)}});

    auto stack = ui::make<ui::ClipRRect>(
        {.borderRadius = ui::BorderRadius::circular(16),
         .child = ui::make<ui::Stack>(
             {.children = {
                  box(250, 90, panel),
                  ui::make<ui::Positioned>({.right = -10, .bottom = 10, .child = box(90, 30, badge)}),
              }})});

    const ui::TextStyle base{.color = Color(0xFF212121), .fontFamily = std::string(kFont), .fontSize = 16};
    auto rich = ui::make<ui::RichText>(
        {.text = ui::TextSpan::make(
             {.children = {ui::TextSpan::make({.text = std::string("Bold "),
                                               .style = ui::TextStyle{.fontWeight = ui::FontWeight::w800}}),
                           ui::TextSpan::make(
                               {.text = std::string("and orange text that runs on far past the edge"),
                                .style = ui::TextStyle{.color = Color(0xFFEF6C00)}})},
              .style = base}),
         .overflow = ui::TextOverflow::ellipsis,
         .maxLines = 1});

    // Every script of the client's languages and a few emoji sequences (a keycap, a skin tone, a family,
    // a flag): none of them is in the client's own font.
    auto scripts = ui::make<ui::Text>(
        {.data = "Hoopvale · Ελλάδα · Русский · עברית · العربية · हिन्दी · ไทย · 中文 · 日本語 · 한국어 "
                 "🏀 1\uFE0F\u20E3 👍🏽 👨\u200D👩\u200D👧 🇮🇹",
         .style =
             ui::TextStyle{.color = Color(0xFF212121), .fontFamily = std::string(kFont), .fontSize = 15}});

    // 250 + 12 + 106 fills the 368 px between the paddings exactly (more would overflow the row).
    auto arcs = ui::make<ui::CustomPaint>({.painter = std::make_shared<ArcPainter>(), .size = {106, 90}});

    return ui::make<ui::DecoratedBox>(
        {.decoration = ui::BoxDecoration::make({.color = Color(0xFFF4F1EA)}),
         .child = ui::make<ui::Padding>(
             {.padding = ui::EdgeInsets::all(16),
              .child = ui::make<ui::Column>(
                  {.crossAxisAlignment = ui::CrossAxisAlignment::start,
                   .spacing = 12,
                   .children = {row,
                                ui::make<ui::Row>({.crossAxisAlignment = ui::CrossAxisAlignment::start,
                                                   .spacing = 12,
                                                   .children = {stack, arcs}}),
                                ui::make<ui::SizedBox>({.width = 300, .child = rich}),
                                ui::make<ui::SizedBox>({.width = 368, .child = scripts})}})})});
}

TEST(Gallery, DrawsTheCompositionLikeTheGolden) {
    ui::ViewTester tester({.size = {400, 280}});
    tester.pump(gallery());
    // The text really is cut: one line, ending in an ellipsis.
    const auto paragraphs = tester.find(ui::byType<ui::RichText>()).paragraphs();
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(paragraphs.front()->numberOfLines(), 1);
    EXPECT_TRUE(paragraphs.front()->didExceedMaxLines());

    // The scripts line draws with bundled fonts only, every glyph found.
    const auto texts = tester.find(ui::byType<ui::Text>()).paragraphs();
    ASSERT_EQ(texts.size(), 1u);
    const ui::Paragraph& scripts = *texts.front();
    for (const auto& font : scripts.fontsDrawing(0, int(scripts.plainText().size()))) {
        EXPECT_EQ(font.missingGlyphs, 0) << font.family.toStdString();
    }

    const QImage image = tester.renderImage({400, 280}, 2.0);
    ASSERT_EQ(image.size(), QSize(800, 560));
    const ui::GoldenResult result = ui::compareWithGolden(image, "gallery.png");
    EXPECT_TRUE(result.matched) << result.message;
}

}  // namespace
