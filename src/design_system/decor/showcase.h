#pragma once
// Showcase pieces for feature pages that look like a display case: a large italic heading with its icon
// and a hand-drawn rule that draws itself from left to right once the screen has revealed its content,
// and a centred call to action standing on a thin rail with diamond ends.
//
//   ui::make<ShowcaseHeading>({.icon = ui::icon(ui::Ionicon::trophy), .title = "Podium"});
//   ui::make<ShowcaseAction>({.label = "All results", .icon = ui::icon(ui::Ionicon::list), .onPressed = open});
//
// The rule under a heading is sized min(max width, 85 % of the row) by 4 and grows over 900 ms; it is
// whole at once on the low tier or with reduced motion, and empty while the reveal above is pending.

#include <functional>
#include <optional>
#include <string>

#include "toolkit/painting/color.h"
#include "toolkit/rendering/custom_paint.h"
#include "toolkit/views/icon.h"
#include "toolkit/views/view.h"

namespace hv {

// The six slanted bars of the rule, designed 320 wide and 4 high, drawn up to `progress`.
class ShowcaseRulePainter final : public ui::CustomPainter {
public:
    ShowcaseRulePainter(ui::Color color, double progress, double devicePixelRatio,
                        std::shared_ptr<ui::Listenable> repaint = nullptr,
                        std::function<double()> liveProgress = nullptr);
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& old) const override;
    // The share of the rule drawn now, 0..1.
    double progress() const;

private:
    ui::Color color_;
    double progress_;
    double dpr_;
    std::function<double()> liveProgress_;
};

// A line with a diamond at each end.
class ShowcaseRailPainter final : public ui::CustomPainter {
public:
    ShowcaseRailPainter(ui::Color color, double devicePixelRatio) : color_(color), dpr_(devicePixelRatio) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& old) const override;

private:
    ui::Color color_;
    double dpr_;
};

struct ShowcaseHeadingProps {
    ui::IconData icon{};
    std::string title;
    // The accent colour when absent.
    std::optional<ui::Color> color = std::nullopt;
    std::optional<std::string> badge = std::nullopt;
    ui::ViewPtr leading = nullptr;
    bool compact = false;
    bool flexibleTitle = false;
    ui::Key key = {};
};

class ShowcaseHeading final : public ui::StatelessView {
public:
    using Props = ShowcaseHeadingProps;
    explicit ShowcaseHeading(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct ShowcaseActionProps {
    std::string label;
    ui::IconData icon{};
    std::function<void()> onPressed = nullptr;
    ui::Key key = {};
};

class ShowcaseAction final : public ui::StatelessView {
public:
    using Props = ShowcaseActionProps;
    explicit ShowcaseAction(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct ShowcaseActionData {
    std::string label;
    ui::IconData icon{};
    std::function<void()> onPressed = nullptr;
};

struct ShowcaseSectionProps {
    ui::IconData icon{};
    std::string title;
    std::optional<std::string> badge = std::nullopt;
    std::optional<ShowcaseActionData> action = std::nullopt;
    // Take the height the parent offers (when it is bounded).
    bool fill = false;
    ui::ViewPtr body = nullptr;
    ui::Key key = {};
};

// A transparent section panel: the heading, the body (in the loading reveal, behind a frame
// placeholder) and an optional call to action at the bottom.
class ShowcaseSection final : public ui::StatelessView {
public:
    using Props = ShowcaseSectionProps;
    explicit ShowcaseSection(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
