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
    // The holes are painted after the letters: the middle of the upper B's lower hole is black.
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

}  // namespace
}  // namespace hv
