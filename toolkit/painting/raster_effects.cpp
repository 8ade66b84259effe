#include "toolkit/painting/raster_effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ui {

int blurExtent(double sigma) {
    if (!std::isfinite(sigma) || sigma <= 0) return 0;
    return int(std::ceil(std::min(sigma, 4096.0) * 3));
}

namespace {

// Box widths whose three passes approximate a Gaussian of sigma (Kovesi's method).
std::array<int, 3> boxesForGauss(double sigma) {
    const int n = 3;
    double wIdeal = std::sqrt(12 * sigma * sigma / n + 1);
    int wl = int(std::floor(wIdeal));
    if (wl % 2 == 0) --wl;
    int wu = wl + 2;
    double mIdeal = (12 * sigma * sigma - n * wl * wl - 4 * n * wl - 3 * n) / (-4 * wl - 4);
    int m = int(std::lround(mIdeal));
    std::array<int, 3> sizes{};
    for (int i = 0; i < n; ++i) sizes[i] = i < m ? wl : wu;
    return sizes;
}

// One box pass of radius r over `count` samples of 4 channels with the given stride (in uint32 units).
void boxPass(const uint32_t* src, uint32_t* dst, int count, int stride, int r, bool clampEdges) {
    if (r <= 0) {
        for (int i = 0; i < count; ++i) dst[i * stride] = src[i * stride];
        return;
    }
    auto sample = [&](int i) -> uint32_t {
        if (i < 0) return clampEdges ? src[0] : 0u;
        if (i >= count) return clampEdges ? src[(count - 1) * stride] : 0u;
        return src[i * stride];
    };
    int win = 2 * r + 1;
    long sum[4] = {0, 0, 0, 0};
    for (int i = -r; i <= r; ++i) {
        uint32_t p = sample(i);
        for (int c = 0; c < 4; ++c) sum[c] += (p >> (c * 8)) & 0xff;
    }
    for (int i = 0; i < count; ++i) {
        uint32_t out = 0;
        for (int c = 0; c < 4; ++c) out |= uint32_t((sum[c] + win / 2) / win) << (c * 8);
        dst[i * stride] = out;
        uint32_t add = sample(i + r + 1), sub = sample(i - r);
        for (int c = 0; c < 4; ++c) sum[c] += long((add >> (c * 8)) & 0xff) - long((sub >> (c * 8)) & 0xff);
    }
}

void blurAxis(QImage& image, double sigma, bool horizontal, bool clampEdges) {
    if (!std::isfinite(sigma) || sigma <= 0.0) return;
    sigma = std::min(sigma, 4096.0);
    auto boxes = boxesForGauss(sigma);
    int w = image.width(), h = image.height();
    int lines = horizontal ? h : w, count = horizontal ? w : h;
    std::vector<uint32_t> a(count), b(count);
    for (int line = 0; line < lines; ++line) {
        uint32_t* base;
        int stride;
        if (horizontal) {
            base = reinterpret_cast<uint32_t*>(image.scanLine(line));
            stride = 1;
        } else {
            base = reinterpret_cast<uint32_t*>(image.bits()) + line;
            stride = int(image.bytesPerLine() / 4);
        }
        for (int i = 0; i < count; ++i) a[i] = base[i * stride];
        for (int pass = 0; pass < 3; ++pass) {
            boxPass(a.data(), b.data(), count, 1, (boxes[pass] - 1) / 2, clampEdges);
            std::swap(a, b);
        }
        for (int i = 0; i < count; ++i) base[i * stride] = a[i];
    }
}

}  // namespace

void gaussianBlur(QImage& image, double sigmaX, double sigmaY, TileMode tileMode) {
    if (image.isNull()) return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    bool clampEdges = tileMode == TileMode::clamp;
    blurAxis(image, sigmaX, true, clampEdges);
    blurAxis(image, sigmaY, false, clampEdges);
}

}  // namespace ui
