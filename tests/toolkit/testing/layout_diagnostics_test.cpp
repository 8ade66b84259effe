// Layout mistakes explain themselves: overflows are reported (debug builds) with the view that
// overflowed and its owners and striped at the edge; infinite sizes are layout errors naming the view;
// the error box shows its message (debug builds); null children are left out.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <functional>
#include <string>

#include "toolkit/core/debug_log.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/error_view.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/text.h"

namespace {

using ui::Color;

#ifdef NDEBUG
constexpr bool kDebug = false;
#else
constexpr bool kDebug = true;
#endif

ui::ViewPtr block(double width, double height) {
    return ui::make<ui::DecoratedBox>({.decoration = ui::BoxDecoration::make({.color = Color(0xFF3060C0)}),
                                       .child = ui::make<ui::SizedBox>({.width = width, .height = height})});
}

// A row of a roster, as a screen would write it.
struct RosterRowProps {
    ui::ViewPtr child;
    ui::Key key = {};
};
class RosterRow final : public ui::StatelessView {
public:
    using Props = RosterRowProps;
    explicit RosterRow(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext&) const override {
        return ui::make<ui::Padding>({.padding = ui::EdgeInsets::all(0), .child = props_.child});
    }

private:
    Props props_;
};

ui::ViewPtr inRow(ui::ViewPtr child) {
    return ui::make<ui::Align>(
        {.alignment = ui::Alignment::topLeft(),
         .child = ui::make<RosterRow>({.child = std::move(child), .key = ui::ValueKey("roster-row-7")})});
}

// The share of a region painted in the stripes' yellow or black (anti-aliased stripe edges excluded).
double stripedShare(const QImage& image, const QRect& region) {
    int striped = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const bool yellow = c.red() > 200 && c.green() > 150 && c.blue() < 80;
            const bool black = c.red() < 40 && c.green() < 40 && c.blue() < 40;
            if (yellow || black) ++striped;
        }
    }
    return double(striped) / (region.width() * region.height());
}

TEST(LayoutDiagnostics, AnOverflowIsLoggedOnceWithItsViewAndStripedAtItsEdge) {
    if (!kDebug) GTEST_SKIP() << "overflows are reported in debug builds";
    struct Case {
        const char* name;
        std::function<ui::ViewPtr()> make;
        const char* report;
        QRect band;      // the 8 px band at the overflowing edge
        QRect opposite;  // the band at the opposite edge
    };
    const Case cases[] = {
        {"column",
         [] {
             return ui::make<ui::SizedBox>(
                 {.width = 100,
                  .height = 100,
                  .child = ui::make<ui::Column>({.children = {block(100, 150), block(100, 148)}})});
         },
         "overflowed by 198 px on the bottom", QRect(0, 92, 100, 8), QRect(0, 0, 100, 8)},
        {"row",
         [] {
             return ui::make<ui::SizedBox>(
                 {.width = 100,
                  .height = 100,
                  .child = ui::make<ui::Row>({.children = {block(60, 100), block(60.5, 100)}})});
         },
         "overflowed by 20.5 px on the right", QRect(92, 0, 8, 100), QRect(0, 0, 8, 100)},
        {"right-to-left row",
         [] {
             return ui::make<ui::SizedBox>(
                 {.width = 100,
                  .height = 100,
                  .child = ui::make<ui::Row>({.textDirection = ui::TextDirection::rtl,
                                              .children = {block(80, 100), block(80, 100)}})});
         },
         "overflowed by 60 px on the left", QRect(0, 0, 8, 100), QRect(92, 0, 8, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::DebugLogCapture log;
        ui::ViewTester tester({.size = {200, 200}, .semantics = false});
        tester.pump(inRow(c.make()));
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string line = log.lines().front();
        EXPECT_EQ(line.rfind("[layout] RenderFlex#", 0), 0u) << line;
        EXPECT_NE(line.find(c.report), std::string::npos) << line;
        EXPECT_NE(line.find("\u2190 SizedBox \u2190 Padding \u2190 RosterRow-['roster-row-7']"),
                  std::string::npos)
            << line;

        const QImage image = tester.renderImage();
        EXPECT_GT(stripedShare(image, c.band), 0.8);
        EXPECT_LT(stripedShare(image, c.opposite), 0.05);

        // Frames that change nothing report nothing more.
        tester.pump(inRow(c.make()));
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST(LayoutDiagnostics, AnInfiniteSizeIsALayoutErrorNamingTheView) {
    struct Case {
        const char* name;
        ui::ViewPtr view;
        const char* culprit;  // the render object the error names
        const char* owners;   // and the views it was made in
    };
    const Case cases[] = {
        {"an expanded filler inside an unbounded column",
         ui::make<ui::Column>(
             {.children = {ui::make<ui::Column>(
                  {.children = {ui::make<ui::Expanded>({.child = ui::SizedBox::expand(block(10, 10))})}})}}),
         "RenderConstrainedBox#", "SizedBox \u2190 Expanded \u2190 Column \u2190 Column"},
        {"SizedBox.expand in a row", ui::make<ui::Row>({.children = {ui::SizedBox::expand()}}),
         "RenderConstrainedBox#", "SizedBox \u2190 Row \u2190 Padding \u2190 RosterRow-['roster-row-7']"},
        {"a stack of only positioned children in a row",
         ui::make<ui::Row>(
             {.children = {ui::make<ui::Stack>(
                  {.children = {ui::make<ui::Positioned>({.left = 0, .top = 0, .child = block(10, 10)})}})}}),
         "RenderStack#", "Stack \u2190 Row \u2190 Padding \u2190 RosterRow-['roster-row-7']"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::DebugLogCapture log;
        ui::ViewTester tester({.size = {200, 200}, .semantics = false});
        tester.pump(inRow(c.view));  // the frame checks also hold after the error
        ASSERT_TRUE(log.contains("was given an infinite size during layout"));
        std::string line;
        for (const auto& l : log.lines()) {
            if (l.find("infinite size") != std::string::npos) line = l;
        }
        EXPECT_NE(line.find(c.culprit), std::string::npos) << line;
        EXPECT_NE(line.find(c.owners), std::string::npos) << line;
    }
}

TEST(LayoutDiagnostics, ATreeThatFailedLayoutIsLaidOutAgainOnceItIsFixed) {
    ui::DebugLogCapture log;
    ui::ViewTester tester({.size = {200, 200}, .semantics = false});
    auto view = [](std::optional<double> width) {
        return ui::make<ui::Align>(
            {.alignment = ui::Alignment::topLeft(),
             .child =
                 ui::make<ui::Row>({.children = {ui::make<ui::SizedBox>(
                                        {.width = width, .height = 20, .key = ui::ValueKey("cell")})}})});
    };
    tester.pump(view(ui::kInfinity));
    ASSERT_TRUE(log.contains("infinite size"));
    tester.pump(view(40));
    EXPECT_EQ(tester.find(ui::byKey("cell")).size(), (ui::Size{40, 20}));
    tester.pump(view(70));
    EXPECT_EQ(tester.find(ui::byKey("cell")).size(), (ui::Size{70, 20}));
}

TEST(LayoutDiagnostics, TheErrorBoxShowsItsMessage) {
    auto inkOn = [](const std::string& message) {
        ui::ViewTester tester({.size = {200, 80}, .semantics = false});
        tester.pump(ui::make<ui::ErrorView>({.message = message}));
        const QImage image = tester.renderImage();
        int ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) != QColor(0xCC, 0, 0)) ++ink;
            }
        }
        return ink;
    };
    EXPECT_EQ(inkOn(""), 0);
    if (kDebug) {
        EXPECT_GT(inkOn("std::out_of_range: no player 7 in the roster"), 100);
    } else {
        EXPECT_EQ(inkOn("std::out_of_range: no player 7 in the roster"), 0);
    }
}

TEST(ChildLists, NullChildrenAreLeftOut) {
    ui::ViewTester tester({.size = {200, 200}, .semantics = false});
    auto view = [](bool withBadge) {
        return ui::make<ui::Align>(
            {.alignment = ui::Alignment::topLeft(),
             .child = ui::make<ui::Row>(
                 {.children = {
                      ui::make<ui::SizedBox>({.width = 30, .height = 10, .key = ui::ValueKey("name")}),
                      withBadge ? ui::make<ui::SizedBox>({.width = 20, .height = 10}) : nullptr,
                      ui::make<ui::SizedBox>({.width = 40, .height = 10, .key = ui::ValueKey("score")}),
                  }})});
    };
    tester.pump(view(false));
    EXPECT_EQ(tester.find(ui::byType<ui::SizedBox>()).count(), 2u);
    EXPECT_EQ(tester.find(ui::byKey("score")).topLeft(), (ui::Offset{30, 0}));
    tester.pump(view(true));
    EXPECT_EQ(tester.find(ui::byKey("score")).topLeft(), (ui::Offset{50, 0}));
}

}  // namespace
