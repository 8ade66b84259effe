// Image comparison with a tolerance, and what a missing golden says.
#include "toolkit/testing/golden.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

namespace {

QImage filled(QColor color, int w = 10, int h = 10) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

TEST(Golden, PixelsDifferOnlyBeyondTheTolerance) {
    QImage a = filled(QColor(100, 100, 100));
    QImage b = filled(QColor(104, 100, 100));
    b.setPixelColor(3, 3, QColor(200, 100, 100));
    const ui::ImageDifference within = ui::compareImages(a, b, 4);
    EXPECT_TRUE(within.sameSize);
    EXPECT_EQ(within.differingPixels, 1);
    EXPECT_EQ(within.maxChannelDifference, 100);
    EXPECT_DOUBLE_EQ(within.differingFraction(), 0.01);
    EXPECT_EQ(ui::compareImages(a, b, 3).differingPixels, 100);
    EXPECT_FALSE(ui::compareImages(a, filled(Qt::black, 10, 11), 255).sameSize);
}

TEST(Golden, AMissingGoldenFailsAndSaysHowToCreateIt) {
    if (std::getenv("HV_UPDATE_GOLDENS")) GTEST_SKIP() << "goldens are being updated";
    const ui::GoldenResult result = ui::compareWithGolden(filled(Qt::red), "does-not-exist/never.png");
    EXPECT_FALSE(result.matched);
    EXPECT_NE(result.message.find("HV_UPDATE_GOLDENS=1"), std::string::npos) << result.message;
}

}  // namespace
