#pragma once
// - MvpVotingChromePainter: the fixed chrome of a row of the MVP vote (a cut-corner plate, an orange
//   divider and five vote cells coloured by the state of each vote), drawn unscaled on its ~292 x 72
//   design; every colour goes through the theme recolouring of the MVP voting card.
// - RailSpinePainter / RailCapPainter: the two halves of the morph of the player card's action rail: a
//   vertical spine that fades out early and a horizontal cap that fades in at the end.

#include <vector>

#include "src/theme/site_theme.h"
#include "toolkit/animation/animation.h"
#include "toolkit/rendering/custom_paint.h"

namespace hv {

enum class MvpVoteState { grayed, active, filled };

struct MvpVotingChromePainterProps {
    // One per vote; missing entries count as grayed.
    std::vector<MvpVoteState> states{};
    SiteTheme theme = SiteTheme::dark;
};

class MvpVotingChromePainter final : public ui::CustomPainter {
public:
    using Props = MvpVotingChromePainterProps;
    explicit MvpVotingChromePainter(Props props) : props_(std::move(props)) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    Props props_;
};

struct RailPainterProps {
    // Number of rail items.
    int count = 0;
    ui::Color color{};
    // The morph's progress, 0..1.
    ui::AnimationPtr<double> progress = nullptr;
};

// The rail's length for n items: (n - 3) x 35.79 + 82.55 (spine) or + 82.54 (cap).
double railSpineLength(int count);
double railCapLength(int count);

class RailSpinePainter final : public ui::CustomPainter {
public:
    using Props = RailPainterProps;
    explicit RailSpinePainter(Props props) : ui::CustomPainter(props.progress), props_(std::move(props)) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;
    // The spine's outline, or none for a rail of at most one item.
    static std::optional<ui::Path> spine(int count);

private:
    Props props_;
};

class RailCapPainter final : public ui::CustomPainter {
public:
    using Props = RailPainterProps;
    explicit RailCapPainter(Props props) : ui::CustomPainter(props.progress), props_(std::move(props)) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;
    // The cap's outline, or none for a rail without items.
    static std::optional<ui::Path> cap(int count);

private:
    Props props_;
};

}  // namespace hv
