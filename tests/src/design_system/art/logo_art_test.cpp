#include "src/design_system/art/logo_art.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <set>

#include "src/design_system/art/art_path.h"
#include "toolkit/testing/golden.h"

namespace hv {
namespace {

QImage render(const std::function<void(ui::Canvas&)>& draw) {
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    {
        ui::Canvas canvas(painter);
        canvas.scale(0.25);
        draw(canvas);
    }
    return image;
}

TEST(HvLogoArt, ThePictureFillsTheTwentyFivePathsInOrder) {
    const auto& paths = HvLogoArt::paths();
    ASSERT_EQ(paths.size(), 25u);
    EXPECT_EQ(HvLogoArt::picture(), HvLogoArt::picture());
    const QImage picture = render([](ui::Canvas& canvas) { canvas.drawPicture(HvLogoArt::picture()); });
    const QImage filled = render([&](ui::Canvas& canvas) {
        for (const LogoPath& p : paths) canvas.drawPath(p.path, ui::Paint{.color = p.color});
    });
    EXPECT_EQ(ui::compareImages(picture, filled, 0).differingPixels, 0);
    // The holes are painted after the letters: the middle of the first O's counter is black.
    const ui::Rect hole = paths[18].path.getBounds();
    EXPECT_EQ(picture.pixel(int(hole.center().dx / 4), int(hole.center().dy / 4)), 0xFF000000u);
}

TEST(HvLogoArt, PartsNameTheirPathsOnce) {
    EXPECT_EQ(kLogoPartArt.size(), 16u);
    std::multiset<int> letterPaths;
    for (const LogoPartArt& part : kLogoPartArt) {
        for (int i : part.paths) {
            ASSERT_GE(i, 0) << part.name;
            ASSERT_LT(i, 25) << part.name;
            EXPECT_EQ(HvLogoArt::paths()[i].part, part.name) << i;
            if (part.name.starts_with("UP_") || part.name.starts_with("DO_")) letterPaths.insert(i);
        }
    }
    for (int i = 0; i < 25; ++i) {
        const bool shared = i == 0 || i == 2 || i == 3 || i == 5 || i == 8 || i == 13;
        EXPECT_EQ(letterPaths.count(i), shared ? 0u : 1u) << "path " << i;
    }
    EXPECT_EQ(logoPartArt("Ball"), nullptr);
    // The letter slots past the fourth of each row carry no letter and draw nothing.
    for (std::string_view empty : {"UP_5", "UP_6", "DO_5", "DO_6"}) {
        for (int i : logoPartArt(empty)->paths) EXPECT_TRUE(HvLogoArt::paths()[i].path.getBounds().isEmpty()) << i;
    }
    EXPECT_EQ(logoPartArt("OrangeDot")->rect(), ui::Rect::fromLTRB(272, 163, 786, 876));
    EXPECT_EQ(
        kLogoPathSources[3].text,
        "M943.11 238.68L908.35 241.63C912.66 241.24 916.97 240.86 921.28 240.48C928.56 239.84 935.83 239.26 "
        "943.1 238.68Z");
    // The ball's seams fill the ball once placed.
    ASSERT_EQ(HvLogoArt::ballPaths().size(), 1u);
    const ui::Rect seams = HvLogoArt::ballPaths()[0].getBounds();
    EXPECT_NEAR(seams.left, 36, 1);
    EXPECT_NEAR(seams.right, 757, 1);
}

// The resting logo reads HOOP over VALE with air between the letters: no two letters' outlines share a
// bounding box, in a row or across the rows.
TEST(HvLogoArt, LettersDoNotRunIntoEachOther) {
    const std::vector<std::string_view> letters = {"UP_1", "UP_2", "UP_3", "UP_4", "DO_1", "DO_2", "DO_3", "DO_4"};
    std::vector<ui::Rect> boxes;
    for (std::string_view name : letters) {
        const LogoPartArt* part = logoPartArt(name);
        ASSERT_NE(part, nullptr);
        ASSERT_FALSE(part->paths.empty()) << name;
        const ui::Rect box = HvLogoArt::paths()[part->paths.front()].path.getBounds();
        ASSERT_FALSE(box.isEmpty()) << name;
        EXPECT_TRUE(part->rect().inflate(1).contains(box.topLeft()) && part->rect().inflate(1).contains(box.bottomRight()))
            << name << " leaves its part's bounds";
        boxes.push_back(box);
    }
    for (std::size_t a = 0; a < boxes.size(); ++a) {
        for (std::size_t b = a + 1; b < boxes.size(); ++b) {
            EXPECT_FALSE(boxes[a].overlaps(boxes[b])) << letters[a] << " touches " << letters[b];
        }
    }
}

}  // namespace
}  // namespace hv
