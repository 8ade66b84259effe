#pragma once
// A filled disc with a ring inside its edge, around avatars and icons. CircleFrameDecoration paints it;
// HvCircleFrame builds it at `size` with a ring width snapped to whole device pixels, optionally
// clipping its child to the circle.
//
//   ui::make<HvCircleFrame>({.size = 40, .borderWidth = 1.5, .borderColor = HvColors::orange,
//                            .color = HvColors::bgCard, .clip = true, .child = avatar});

#include <memory>
#include <optional>

#include "toolkit/painting/decoration.h"
#include "toolkit/views/view.h"

namespace hv {

struct CircleFrameDecorationProps {
    std::optional<ui::Color> color = std::nullopt;
    std::optional<ui::Color> borderColor = std::nullopt;
    double borderWidth = 0;
    // The fill's radius is half the shortest side less this.
    double fillInset = 0;
};

class CircleFrameDecoration final : public ui::Decoration {
public:
    using Props = CircleFrameDecorationProps;
    explicit CircleFrameDecoration(Props p) : props_(p) {}
    static std::shared_ptr<const CircleFrameDecoration> make(Props p) {
        return std::make_shared<const CircleFrameDecoration>(p);
    }
    const Props& props() const { return props_; }
    std::unique_ptr<ui::BoxPainter> createBoxPainter(std::function<void()> onChanged = {}) const override;
    bool equals(const ui::Decoration& other) const override;

private:
    Props props_;
};

struct HvCircleFrameProps {
    double size = 0;
    double borderWidth = 0;
    std::optional<ui::Color> borderColor = std::nullopt;
    std::optional<ui::Color> color = std::nullopt;
    bool clip = false;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvCircleFrame final : public ui::StatelessView {
public:
    using Props = HvCircleFrameProps;
    explicit HvCircleFrame(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
