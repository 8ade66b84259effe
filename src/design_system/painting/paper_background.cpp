#include "src/design_system/painting/paper_background.h"

#include "toolkit/painting/decoration_image.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/image_provider.h"
#include "toolkit/views/media_query.h"

namespace hv {

namespace {

// Paints the decoded paper covering the box; the edges darkened when shaded.
class HvPaperPainter final : public ui::CustomPainter {
public:
    HvPaperPainter(std::shared_ptr<const ui::ImageInfo> info, bool strip, bool shaded)
        : info_(std::move(info)), strip_(strip), shaded_(shaded) {}

    void paint(ui::Canvas& canvas, ui::Size size) const override {
        if (!info_ || size.isEmpty()) return;
        const ui::Rect area = ui::Rect::fromOffsetSize({}, size);
        ui::paintImage(canvas, area, info_->image, {.scale = info_->scale, .fit = ui::BoxFit::cover});
        if (!shaded_) return;
        ui::Paint edge;
        edge.shader = ui::GradientShader::radial(area.center(), std::max(size.width, size.height) * 0.75,
                                                 {ui::Color(0x00000000), ui::Color(0x26000000)}, {0.6, 1});
        canvas.drawRect(area, edge);
    }
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override {
        const auto& old = static_cast<const HvPaperPainter&>(oldDelegate);
        return old.info_ != info_ || old.strip_ != strip_ || old.shaded_ != shaded_;
    }

private:
    std::shared_ptr<const ui::ImageInfo> info_;
    bool strip_;
    bool shaded_;
};

class PaperBackgroundState final : public ui::State<HvPaperBackground> {
public:
    void didChangeDependencies() override { resolve(); }
    void didUpdateView(const HvPaperBackground& old) override {
        if (old.props().strip != view().props().strip) resolve();
    }
    void dispose() override {
        if (stream_) stream_->removeListener(listener());
        stream_.reset();
        info_.reset();
    }
    ui::ViewPtr build(ui::BuildContext&) override {
        return ui::make<ui::CustomPaint>(
            {.painter = std::make_shared<HvPaperPainter>(info_, view().props().strip, view().props().shaded),
             .child = view().props().child});
    }

private:
    const ui::ImageStreamListener& listener() {
        if (!listener_) {
            auto alive = alive_;
            listener_ = ui::ImageStreamListener(
                [this, alive](ui::ImageInfo image, bool) {
                    // A frame after the state left is released at once (the info goes out of scope).
                    if (!*alive || !mounted()) return;
                    auto info = std::make_shared<const ui::ImageInfo>(std::move(image));
                    setState([&] { info_ = std::move(info); });
                },
                [](std::exception_ptr) {});
        }
        return *listener_;
    }

    void resolve() {
        const ui::ImageConfiguration configuration{.devicePixelRatio =
                                                       ui::MediaQuery::maybeDevicePixelRatioOf(context())};
        auto stream =
            ui::AssetImage(HvPaperBackground::assetName(view().props().strip)).resolve(configuration);
        if (stream_ && stream && stream_->key() == stream->key()) return;
        if (stream_) stream_->removeListener(listener());
        stream_ = std::move(stream);
        if (stream_) stream_->addListener(listener());
    }

    std::shared_ptr<ui::ImageStream> stream_;
    std::shared_ptr<const ui::ImageInfo> info_;
    std::optional<ui::ImageStreamListener> listener_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    ~PaperBackgroundState() override { *alive_ = false; }
};

}  // namespace

std::string HvPaperBackground::assetName(bool strip) {
    return std::string("newspaper/") + (strip ? "paper-strip" : "paper-sheet") + ".webp";
}

std::unique_ptr<ui::StateBase> HvPaperBackground::createState() const {
    return std::make_unique<PaperBackgroundState>();
}

}  // namespace hv
