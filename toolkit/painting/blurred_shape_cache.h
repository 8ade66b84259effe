#pragma once
// Blurred shapes (box shadows, glows) drawn from cached images. Blurring is by far the dearest thing a
// card paints, and a screen repeats the same few shadows: a blurred rounded rectangle is computed once
// per shape, size, blur and colour and then copied in nine pieces (four corners, four edges, the middle),
// the middle ones stretched from a single row or column, as a browser draws its box shadows. The straight
// middle of a blurred edge is the same in every row or column, so the pieces give the pixels a blur of
// the whole shape gives, and shadows of equal cards that differ only in width or height share one image.
//
// Canvas uses it for mask-blurred (normal style) solid fills of rectangles, rounded rectangles and ovals
// under a transform that only scales and translates. Everything here is in device pixels.

#include <QImage>
#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include "toolkit/painting/paint.h"

class QPainter;

namespace ui {

struct BlurredShape {
    // The shape in device pixels: an oval inscribed in rect, or a rounded rectangle with these corner
    // radii (top-left x, y, top-right x, y, bottom-right x, y, bottom-left x, y).
    QRectF rect;
    std::array<double, 8> radii{};
    bool oval = false;
    // Blur sigma in device pixels.
    double sigma = 0;
    // The fill: its colour and anti-aliasing (nothing else of it is used).
    Paint paint;
};

class BlurredShapeCache {
public:
    // The process-wide cache (UI thread only).
    static BlurredShapeCache& instance();

    // Draws the blurred shape onto `painter`, which must map device pixels one to one and be set up for
    // compositing (composition mode, clip). Returns false, drawing nothing, for a shape too large to
    // cache (the caller blurs it the plain way).
    bool draw(QPainter& painter, const BlurredShape& shape);

    // Drops every image and zeroes the counts.
    void clear();
    std::size_t entryCount() const { return entries_.size(); }
    std::size_t bytesInUse() const { return bytes_; }
    // Draws served from an image made earlier, and images made.
    std::uint64_t hits() const { return hits_; }
    std::uint64_t misses() const { return misses_; }

    // The most the images may hold together; the least recently used go first.
    static constexpr std::size_t kBudgetBytes = std::size_t(32) << 20;

private:
    struct Key {
        double phaseX = 0, phaseY = 0;  // where the shape starts within its first pixel
        double width = 0, height = 0;   // of the shape the image holds (its middle shortened)
        std::array<double, 8> radii{};
        bool oval = false;
        double sigma = 0;
        std::uint32_t color = 0;
        int colorSpace = 0;
        bool antiAlias = true;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        QImage image;
    };
    using List = std::list<Entry>;

    const QImage* find(const Key& key);
    const QImage& insert(const Key& key, QImage image);

    List entries_;
    std::unordered_map<Key, List::iterator, KeyHash> index_;
    std::size_t bytes_ = 0;
    std::uint64_t hits_ = 0;
    std::uint64_t misses_ = 0;
};

}  // namespace ui
