#pragma once
// Golden images: a rendered frame compared with a PNG checked in under tests/golden/.
//
//   auto result = ui::compareWithGolden(tester.renderImage({400, 300}, 2.0), "gallery.png");
//   EXPECT_TRUE(result.matched) << result.message;
//
// With HV_UPDATE_GOLDENS=1 in the environment the golden is (re)written from the image and the
// comparison passes. On a mismatch the actual image and a difference image are written to
// "golden-failures/" in the working directory (ctest runs in the build folder) and named in the message.
// Goldens are found under $HV_SOURCE_DIR/tests/golden (ctest sets it), else under the source tree the
// library was built from.

#include <QImage>
#include <string>

namespace ui {

struct GoldenTolerance {
    // A pixel differs when one of its channels (A, R, G, B, unpremultiplied) differs by more than this.
    int channelTolerance = 8;
    // The comparison passes while at most this fraction of the pixels differ.
    double maxDifferingFraction = 0.002;
};

struct ImageDifference {
    bool sameSize = false;
    long differingPixels = 0;
    long totalPixels = 0;
    int maxChannelDifference = 0;
    double differingFraction() const;
};

// Pixel comparison (both converted to ARGB32).
ImageDifference compareImages(const QImage& actual, const QImage& expected, int channelTolerance);

struct GoldenResult {
    bool matched = false;
    bool updated = false;
    ImageDifference difference;
    std::string message;
    explicit operator bool() const { return matched; }
};

// `name` is a file name under tests/golden ("gallery.png", "views/row.png").
GoldenResult compareWithGolden(const QImage& image, const std::string& name, GoldenTolerance tolerance = {});
// The absolute path of a golden file.
std::string goldenPath(const std::string& name);

}  // namespace ui
