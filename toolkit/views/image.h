#pragma once
// The image view and its render-level counterpart.
//
// - ImageView shows an image provider's frames: ImageView::asset("images/crest.png", {...}),
//   ImageView::file(path, {...}), ImageView::memory(bytes, {...}). It resolves the provider with the
//   local image configuration (device pixel ratio, text direction, locale, and the size when both
//   width and height are given), follows the stream while tickers are enabled at its place (a hidden
//   page pauses an animated image on its current frame) and shows the latest frame through RawImage.
//   Until the first frame arrives it is empty (sized by width/height when given). When loading fails
//   it shows errorBuilder's view, or stays empty and the error is reported.
// - RawImage paints an already decoded image handle (RenderImage).

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/painting/alignment.h"
#include "toolkit/painting/box_fit.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/decoration.h"
#include "toolkit/painting/decoration_image.h"
#include "toolkit/painting/paint.h"
#include "toolkit/views/render_object_view.h"

class QByteArray;
class QString;

namespace ui {

class Image;
class ImageProvider;
using ImageProviderPtr = std::shared_ptr<const ImageProvider>;

// The configuration an image provider is resolved with at `context`.
ImageConfiguration createLocalImageConfiguration(BuildContext& context,
                                                 std::optional<Size> size = std::nullopt);

struct RawImageProps {
    std::shared_ptr<const Image> image = nullptr;
    std::optional<double> width = std::nullopt;
    std::optional<double> height = std::nullopt;
    double scale = 1.0;
    std::optional<Color> color = std::nullopt;
    double opacity = 1.0;
    BlendMode colorBlendMode = BlendMode::srcIn;
    std::optional<BoxFit> fit = std::nullopt;
    AlignmentGeometry alignment = Alignment::center();
    ImageRepeat repeat = ImageRepeat::noRepeat;
    bool matchTextDirection = false;
    bool invertColors = false;
    bool isAntiAlias = false;
    FilterQuality filterQuality = FilterQuality::medium;
    Key key = {};
};

class RawImage final : public LeafRenderObjectView {
public:
    using Props = RawImageProps;
    explicit RawImage(Props p) : LeafRenderObjectView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;

private:
    Props props_;
};

struct ImageViewProps {
    ImageProviderPtr image = nullptr;
    // Shown instead of the image when loading failed.
    std::function<ViewPtr(BuildContext&, std::exception_ptr error)> errorBuilder = nullptr;
    std::optional<std::string> semanticLabel = std::nullopt;
    bool excludeFromSemantics = false;
    std::optional<double> width = std::nullopt;
    std::optional<double> height = std::nullopt;
    std::optional<Color> color = std::nullopt;
    double opacity = 1.0;
    BlendMode colorBlendMode = BlendMode::srcIn;
    std::optional<BoxFit> fit = std::nullopt;
    AlignmentGeometry alignment = Alignment::center();
    ImageRepeat repeat = ImageRepeat::noRepeat;
    bool matchTextDirection = false;
    // Keep showing the old image while a new provider loads (otherwise show nothing meanwhile).
    bool gaplessPlayback = false;
    bool isAntiAlias = false;
    FilterQuality filterQuality = FilterQuality::medium;
    Key key = {};
};

class ImageView final : public StatefulView {
public:
    using Props = ImageViewProps;
    explicit ImageView(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    // Shorthands that set props.image.
    static std::shared_ptr<const ImageView> asset(const std::string& name, Props props = {},
                                                  double scale = 1.0);
    static std::shared_ptr<const ImageView> file(const QString& path, Props props = {}, double scale = 1.0);
    static std::shared_ptr<const ImageView> memory(const QByteArray& bytes, Props props = {},
                                                   double scale = 1.0);

    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

private:
    Props props_;
};

UI_EXTERN_MAKE(RawImage);
UI_EXTERN_MAKE(ImageView);

}  // namespace ui
