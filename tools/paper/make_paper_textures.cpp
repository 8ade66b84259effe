// Writes the paper textures of the newspaper screens (assets/newspaper/paper-sheet.webp and
// paper-strip.webp): warm off-white paper with soft mottling and faint fibres, from a fixed seed so that
// running it again gives the same files.
//
//   cmake --build build/dev --target make_paper_textures && build/dev/tools/paper/make_paper_textures assets
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Smooth value noise: random values on a coarse grid, interpolated with a smoothstep.
class Noise {
public:
    Noise(int cells, unsigned seed) : cells_(cells), values_(std::size_t(cells * cells)) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> d(0, 1);
        for (double& v : values_) v = d(rng);
    }
    double at(double x, double y) const {
        const double gx = x * cells_, gy = y * cells_;
        const int x0 = int(std::floor(gx)), y0 = int(std::floor(gy));
        const double fx = gx - x0, fy = gy - y0;
        auto v = [&](int i, int j) {
            return values_[std::size_t(((j % cells_ + cells_) % cells_) * cells_ +
                                       (i % cells_ + cells_) % cells_)];
        };
        auto s = [](double t) { return t * t * (3 - 2 * t); };
        const double a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * s(fx);
        const double b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * s(fx);
        return a + (b - a) * s(fy);
    }

private:
    int cells_;
    std::vector<double> values_;
};

QImage paper(int width, int height, unsigned seed) {
    QImage image(width, height, QImage::Format_RGB32);
    const Noise coarse(6, seed), fine(40, seed + 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            const double n = 0.65 * coarse.at(u, v) + 0.35 * fine.at(u, v);
            const double shade = -9 + 14 * n;
            image.setPixel(x, y,
                           qRgb(std::clamp(int(238 + shade), 0, 255), std::clamp(int(231 + shade), 0, 255),
                                std::clamp(int(216 + shade), 0, 255)));
        }
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    std::mt19937 rng(seed + 2);
    std::uniform_real_distribution<double> d(0, 1);
    const int fibres = width * height / 900;
    for (int i = 0; i < fibres; ++i) {
        const double x = d(rng) * width, y = d(rng) * height, a = d(rng) * 6.283, l = 4 + d(rng) * 10;
        p.setPen(QPen(QColor(120, 100, 70, 14 + int(d(rng) * 14)), 0.6));
        p.drawLine(QPointF(x, y), QPointF(x + std::cos(a) * l, y + std::sin(a) * l));
    }
    return image;
}

bool write(const QImage& image, const QString& path) {
    QImageWriter writer(path, "webp");
    writer.setQuality(72);
    if (writer.write(image)) return true;
    std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_paper_textures <assets folder>\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]) + "/newspaper";
    QDir().mkpath(dir);
    const bool ok = write(paper(512, 512, 7), dir + "/paper-sheet.webp") &&
                    write(paper(1024, 96, 11), dir + "/paper-strip.webp");
    return ok ? 0 : 1;
}
