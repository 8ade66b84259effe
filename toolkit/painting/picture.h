#pragma once
// Picture: a recorded list of canvas operations, replayed with Canvas::drawPicture (relative to the
// replaying canvas's transform and clip) or rasterised to an image. PictureRecorder produces them:
//
//   PictureRecorder recorder;
//   Canvas canvas(recorder, cullRect);
//   canvas.drawRect(...);
//   PicturePtr picture = recorder.endRecording();
//
// Pictures are immutable once recorded and may be replayed any number of times. dispose() drops the
// recording early (a disposed picture draws nothing).
//
// The recorder also notes where each command draws and a hash of what it draws, so that replaying can
// skip what falls outside the clip, a compositor can tell which parts of a re-recorded picture changed,
// and a picture can be drawn from a raster of itself (PictureRasterCache).

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/painting/image.h"

namespace ui {

class Picture {
public:
    using Command = std::function<void(Canvas&)>;

    // One recorded command and what the recorder knew about it.
    struct Op {
        Command run;
        // Drawing commands are skipped where they cannot show; the others (save, restore, transforms,
        // clips, layers) always run.
        bool draws = false;
        // Where the command may change pixels, in the picture's coordinates (Rect::largest() when that is
        // not known). Empty for commands that change no pixels by themselves.
        Rect bounds = Rect::zero();
        // What the command draws, including the transform, clip and layers it is drawn under: two
        // commands with the same hash draw the same pixels. 0 for commands that change no pixels.
        std::uint64_t hash = 0;
    };

    // What the recorder learnt about the whole picture.
    struct Summary {
        // Union of the commands' bounds; nullopt when some command's reach is not known.
        std::optional<Rect> bounds{};
        // Some drawing blends with what lies under it (a blend mode other than source-over), so the
        // picture cannot be drawn from a raster made on a transparent background.
        bool readsDestination = false;
        // Rough cost of replaying it: a plain rectangle counts 1, text, paths and images more, offscreen
        // effects a lot more.
        double cost = 0;
        // A rectangle the picture's first drawing covers with opaque colour (picture coordinates): what
        // lies under it never shows.
        std::optional<Rect> opaqueCover{};
    };

    Picture(std::vector<Op> ops, const Rect& cullRect, size_t approximateBytes, Summary summary);

    const Rect& cullRect() const { return cullRect_; }
    size_t approximateBytesUsed() const { return bytes_; }
    size_t commandCount() const { return ops_.size(); }
    const std::vector<Op>& ops() const { return ops_; }
    const std::optional<Rect>& bounds() const { return summary_.bounds; }
    const std::optional<Rect>& opaqueCover() const { return summary_.opaqueCover; }
    bool readsDestination() const { return summary_.readsDestination; }
    double cost() const { return summary_.cost; }
    // A number no other picture of this process has.
    std::uint64_t id() const { return id_; }
    // The hashes of every command combined: equal for pictures that draw the same pixels.
    std::uint64_t contentHash() const { return contentHash_; }

    // Replays onto canvas (wrapped in save/restore), skipping drawing commands outside the canvas's clip.
    void playback(Canvas& canvas) const;
    // Rasterises the picture into a width x height image (pixels; the picture's origin at the image's
    // top-left, one logical pixel per pixel). Throws std::invalid_argument for a size that is not
    // positive or larger than kMaxOffscreenSide.
    Image toImageSync(int width, int height) const;

    void dispose();
    bool debugDisposed() const { return disposed_; }

private:
    std::vector<Op> ops_{};
    Rect cullRect_{};
    size_t bytes_ = 0;
    Summary summary_{};
    std::uint64_t id_ = 0;
    std::uint64_t contentHash_ = 0;
    bool disposed_ = false;
};

class PictureRecorder {
public:
    PictureRecorder();
    ~PictureRecorder();
    PictureRecorder(const PictureRecorder&) = delete;
    PictureRecorder& operator=(const PictureRecorder&) = delete;

    // True from the moment a canvas is attached until endRecording.
    bool isRecording() const;
    // The picture of everything recorded; the canvas stops recording. An empty picture when no canvas
    // was attached.
    PicturePtr endRecording();

    struct State;
    std::shared_ptr<State> state() const { return state_; }

private:
    std::shared_ptr<State> state_{};
};

struct PictureRecorder::State {
    std::vector<Picture::Op> ops{};
    Rect cullRect = Rect::largest();
    size_t bytes = 0;
    Picture::Summary summary{};
    bool unbounded = false;
    bool drewSomething = false;
    bool attached = false;
    bool ended = false;
};

// Rasters of one picture on its pixel grids, kept by whoever composites that picture frame after frame
// (a picture layer): Canvas::drawPicture(picture, cache) makes one the first time and draws from it while
// the picture, its scale and its sub-pixel position stay the same, so that a subtree that did not change
// is drawn as an image even when it moves by whole pixels. A few grids are kept: content moving at a
// fractional device pixel ratio (1.25, 1.5) cycles through a few sub-pixel positions.
//
// All rasters together stay within a byte budget: past it, pictures are replayed instead.
class PictureRasterCache {
public:
    PictureRasterCache() = default;
    ~PictureRasterCache();
    PictureRasterCache(const PictureRasterCache&) = delete;
    PictureRasterCache& operator=(const PictureRasterCache&) = delete;

    // The most grids kept at once (the least recently drawn goes first).
    static constexpr std::size_t kMaxGrids = 4;

    // Drops the rasters.
    void clear();
    bool hasRaster() const { return !entries_.empty(); }
    std::size_t rasterCountKept() const { return entries_.size(); }
    // The most recently drawn raster and its pixel size (empty without one).
    QSize rasterSize() const { return entries_.empty() ? QSize() : entries_.front().image.size(); }
    const QImage& raster() const;
    // How many rasters this cache has made.
    std::uint64_t rasterCount() const { return rasterCount_; }

    // The bytes held by every raster of the process, and the most they may hold (256 MB by default).
    static std::size_t bytesInUse();
    static std::size_t budget();
    static void setBudget(std::size_t bytes);
    // Rasters made so far by every cache of the process.
    static std::uint64_t totalRasterCount();

private:
    friend class Canvas;
    struct Grid {
        std::uint64_t pictureId = 0;
        double scaleX = 0, scaleY = 0;
        double phaseX = 0, phaseY = 0;
        bool operator==(const Grid&) const = default;
    };
    struct Entry {
        Grid grid;
        QImage image;
        // The raster's top-left pixel relative to the whole pixel the picture's origin falls in.
        QPoint origin;
    };
    // The entry of `grid`, moved to the front; null when there is none.
    const Entry* find(const Grid& grid);
    // Keeps `image` as the raster of `grid` (at the front), dropping the least recently drawn past the
    // limit.
    const Entry& store(const Grid& grid, QImage image, QPoint origin);
    // Drops the least recently drawn entry.
    void dropLast();

    std::vector<Entry> entries_{};
    std::uint64_t rasterCount_ = 0;
};

}  // namespace ui
