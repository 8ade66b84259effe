#pragma once
// The loading and entrance pieces of panels:
// - PanelBody shows a placeholder while its content loads (as high as the content was when it last
//   loaded under the same height key, else the given height, else 132) and then reveals the content,
//   fading it in when the entrance runs;
// - LoadingPlaceholderShape: lines (LinesPlaceholder) or a frame (FramePlaceholder);
// - PlaceholderCard is the card size record of card placeholders;
// - ShowcaseRule is a decorative rule line.
//
//   ui::make<PanelBody>({.child = table, .entrance = true, .loading = loading, .heightKey = "roster"});

#include <optional>
#include <string>

#include "toolkit/painting/color.h"
#include "toolkit/painting/edge_insets.h"
#include "src/design_system/motion/reveal_scope.h"
#include "toolkit/views/view.h"

namespace hv {

enum class LoadingPlaceholderShape { lines, frame };
inline constexpr LoadingPlaceholderShape LinesPlaceholder = LoadingPlaceholderShape::lines;
inline constexpr LoadingPlaceholderShape FramePlaceholder = LoadingPlaceholderShape::frame;

struct PlaceholderCard {
    double width = 0;
    double height = 0;
    double gap = 0;
    std::optional<double> runGap = std::nullopt;
    bool operator==(const PlaceholderCard&) const = default;
};

struct PanelBodyProps {
    ui::ViewPtr child = nullptr;
    // Run the entrance (a fade-in) when the content appears.
    bool entrance = false;
    bool enabled = true;
    bool loading = false;
    std::optional<double> placeholderHeight = std::nullopt;
    // Remembers the loaded height under this key for the next placeholder.
    std::optional<std::string> heightKey = std::nullopt;
    LoadingPlaceholderShape placeholder = LoadingPlaceholderShape::lines;
    std::optional<ui::EdgeInsetsGeometry> padding = std::nullopt;
    ui::Key key = {};
};

class PanelBody final : public ui::StatefulView {
public:
    using Props = PanelBodyProps;
    explicit PanelBody(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

    // The remembered loaded height of a key (for tests and placeholders elsewhere).
    static std::optional<double> rememberedHeight(const std::string& key);
    static void forgetHeights();

private:
    Props props_;
};

struct ShowcaseRuleProps {
    ui::Color color{};
    double width = 180;
    double height = 3;
    ui::Key key = {};
};

class ShowcaseRule final : public ui::StatelessView {
public:
    using Props = ShowcaseRuleProps;
    explicit ShowcaseRule(Props p) : StatelessView(p.key), props_(p) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
