#pragma once
// The placeholder a waiting panel body shows: a sketch of the content to come (text lines, a framed card
// with a title mark, a grid of card outlines, newspaper rows) that breathes. Every placeholder takes its
// alpha from a breath animation ticking on the ambient clock (at most 30 times a second, in step with
// other ambient motion) and stands still when animations are disabled.
//
//   ui::make<PanelPlaceholder>({.shape = FramePlaceholder, .width = 320, .height = 200});
//   ui::make<PanelPlaceholder>({.shape = PlaceholderShape::card({.width = 120, .height = 160, .spacing = 8})});

#include <optional>

#include "toolkit/animation/animation.h"
#include "toolkit/views/view.h"

namespace hv {

struct PlaceholderCard {
    double width = 0;
    double height = 0;
    double spacing = 0;
    // The spacing between runs; `spacing` when absent.
    std::optional<double> runSpacing = std::nullopt;
    bool operator==(const PlaceholderCard&) const = default;
};

// The kind of content a placeholder sketches.
class PlaceholderShape {
public:
    enum class Kind { card, frame, lines, newsprint };
    constexpr PlaceholderShape(Kind kind = Kind::lines) : kind_(kind) {}  // NOLINT: the constants below
    static PlaceholderShape card(PlaceholderCard card) {
        PlaceholderShape shape(Kind::card);
        shape.card_ = card;
        return shape;
    }
    constexpr Kind kind() const { return kind_; }
    const PlaceholderCard& cardSize() const { return card_; }
    // Card placeholders are equal when their cards are; the other shapes are constants.
    bool operator==(const PlaceholderShape& other) const {
        return kind_ == other.kind_ && (kind_ != Kind::card || card_ == other.card_);
    }

private:
    Kind kind_;
    PlaceholderCard card_{};
};

inline constexpr PlaceholderShape FramePlaceholder{PlaceholderShape::Kind::frame};
inline constexpr PlaceholderShape LinesPlaceholder{PlaceholderShape::Kind::lines};
inline constexpr PlaceholderShape NewsprintPlaceholder{PlaceholderShape::Kind::newsprint};
using LoadingPlaceholderShape = PlaceholderShape;

// The number of lines of a frame placeholder of a height: floor((height - 64) / 22) within 0..4.
int framePlaceholderLines(double height);
// Columns and rows of a card placeholder in a box: at least one of each.
struct CardGrid {
    int columns = 1;
    int rows = 1;
    double cardWidth = 0;
    bool operator==(const CardGrid&) const = default;
};
CardGrid cardPlaceholderGrid(const PlaceholderCard& card, double width, double height);
// A painter colour with breath: unchanged at full breath, else its alpha times the breath.
ui::Color withBreath(ui::Color color, double breath);

struct PanelPlaceholderProps {
    PlaceholderShape shape = LinesPlaceholder;
    double width = 0;
    double height = 0;
    ui::Key key = {};
};

class PanelPlaceholder final : public ui::StatelessView {
public:
    using Props = PanelPlaceholderProps;
    explicit PanelPlaceholder(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct PlaceholderBreathProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// Runs one breath (0.55 to 1.0 and back, 1600 ms each way, ease-in-out) for the placeholders below it.
class PlaceholderBreath final : public ui::StatefulView {
public:
    using Props = PlaceholderBreathProps;
    explicit PlaceholderBreath(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;
    // The breath of the nearest PlaceholderBreath, or a constant 1 without one.
    static ui::AnimationPtr<double> of(ui::BuildContext& context);

private:
    Props props_;
};

struct PlaceholderMarkProps {
    double width = 0;
    double height = 0;
    ui::Key key = {};
};

// A single breathing bar with a breath of its own.
class PlaceholderMark final : public ui::StatelessView {
public:
    using Props = PlaceholderMarkProps;
    explicit PlaceholderMark(Props p) : StatelessView(p.key), props_(p) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
