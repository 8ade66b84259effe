#pragma once
// Small helpers for checking painting on image pixels.

#include <QImage>
#include <QPainter>
#include <functional>

#include "toolkit/painting/canvas.h"

namespace painting_test {

// Paints with a fresh canvas on a transparent w x h image (optionally at a device pixel ratio).
inline QImage paintImage(int w, int h, const std::function<void(ui::Canvas&)>& fn, double dpr = 1.0) {
    QImage img(int(w * dpr), int(h * dpr), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        ui::Canvas c(p);
        fn(c);
    }
    return img;
}

// Straight-alpha colour of a pixel as 0xAARRGGBB.
inline uint32_t argbAt(const QImage& img, int x, int y) {
    return img.pixelColor(x, y).rgba();
}
inline int alphaAt(const QImage& img, int x, int y) {
    return qAlpha(img.pixel(x, y));
}

// Count of pixels whose alpha is strictly between 0 and 255.
inline int partialAlphaPixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            int a = qAlpha(img.pixel(x, y));
            if (a > 0 && a < 255) ++n;
        }
    return n;
}

// Each channel within tolerance.
inline bool near(uint32_t a, uint32_t b, int tol = 2) {
    for (int s = 0; s < 32; s += 8)
        if (std::abs(int((a >> s) & 0xff) - int((b >> s) & 0xff)) > tol) return false;
    return true;
}

}  // namespace painting_test
