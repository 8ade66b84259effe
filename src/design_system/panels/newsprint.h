#pragma once
// The newsprint look of the press and news pages: ink on paper instead of the dark site look.
// - HvNewsprintTheme re-themes a subtree (colour scheme, light site palette, ink text, ink accent and
//   the colour of panel actions);
// - HvNewspaperEdition frames a newspaper page: a masthead (or the header an HvNewspaperHeaderScope
//   builds), then the content, on newsprint paper with margins that depend on the width; editions do
//   not nest;
// - HvNewspaperMasthead, HvNewspaperRule, HvNewspaperTabs and HvNewspaperLogo are its pieces.
//
//   ui::make<HvNewsprintTheme>({.child = ui::make<HvNewspaperEdition>({.child = articles,
//                                                                     .masthead = {.title = title}})});

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "src/design_system/foundation/color_scheme.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/text_style.h"
#include "toolkit/views/inherited.h"
#include "toolkit/views/interaction_states.h"
#include "toolkit/views/view.h"

namespace hv {

inline constexpr ui::Color kNewsprintInk{0xFF22211E};
inline constexpr ui::Color kNewsprintPaper{0xFFEDE8DD};

// The built-in dark scheme with the newsprint roles replaced.
const HvColorScheme& newsprintColorScheme();
// Paper when pressed or selected, else ink.
ui::Color newsprintActionColor(ui::InteractionStates states);
// The heavy serif headline face of newspaper pages at a size.
ui::TextStyle newspaperHeadlineStyle(double size);

struct HvNewsprintThemeProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvNewsprintTheme final : public ui::StatelessView {
public:
    using Props = HvNewsprintThemeProps;
    explicit HvNewsprintTheme(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct HvNewspaperMastheadData {
    std::string title{};
    std::optional<std::string> dateLine = std::nullopt;
    // Shown in place of the title (the newspaper's logo).
    ui::ViewPtr slot = nullptr;
};

struct HvNewspaperMastheadProps {
    bool compact = false;
    HvNewspaperMastheadData data{};
    ui::ViewPtr trailing = nullptr;
    ui::Key key = {};
};

class HvNewspaperMasthead final : public ui::StatelessView {
public:
    using Props = HvNewspaperMastheadProps;
    explicit HvNewspaperMasthead(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct HvNewspaperRuleProps {
    bool doubled = false;
    ui::Key key = {};
};

// A 1-pixel ink line, or a double one (2 pixels, a 3-pixel gap, 1 pixel).
class HvNewspaperRule final : public ui::StatelessView {
public:
    using Props = HvNewspaperRuleProps;
    explicit HvNewspaperRule(Props p) : StatelessView(p.key), props_(p) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

using HvNewspaperHeaderBuilder = std::function<ui::ViewPtr(ui::BuildContext&, ui::ViewPtr trailing)>;

struct HvNewspaperHeaderScopeProps {
    HvNewspaperHeaderBuilder builder = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvNewspaperHeaderScope final : public ui::InheritedView {
public:
    using Props = HvNewspaperHeaderScopeProps;
    explicit HvNewspaperHeaderScope(Props p) : InheritedView(p.key, p.child), builder_(std::move(p.builder)) {}
    const HvNewspaperHeaderBuilder& builder() const { return builder_; }
    bool updateShouldNotify(const ui::InheritedView&) const override { return true; }

private:
    HvNewspaperHeaderBuilder builder_;
};

struct HvNewspaperScopeProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// Content below it is already inside an edition.
class HvNewspaperScope final : public ui::InheritedView {
public:
    using Props = HvNewspaperScopeProps;
    explicit HvNewspaperScope(Props p) : InheritedView(p.key, p.child) {}
    bool updateShouldNotify(const ui::InheritedView&) const override { return false; }
};

struct HvNewsprintProps {
    ui::ViewPtr child = nullptr;
    bool flag = false;
    ui::EdgeInsetsGeometry padding{};
    ui::Key key = {};
};

// The newsprint paper panel: paper with its texture, a thin ink frame, and the child inside the padding.
class HvNewsprint final : public ui::StatefulView {
public:
    using Props = HvNewsprintProps;
    explicit HvNewsprint(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

struct HvNewspaperEditionProps {
    ui::ViewPtr child = nullptr;
    HvNewspaperMastheadData masthead{};
    ui::ViewPtr trailing = nullptr;
    ui::Key key = {};
};

class HvNewspaperEdition final : public ui::StatelessView {
public:
    using Props = HvNewspaperEditionProps;
    explicit HvNewspaperEdition(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;
    // 36 on every side from a width of 600 (or one that is not a number), else 22.
    static double marginFor(double maxWidth);

private:
    Props props_;
};

struct HvNewspaperTabsProps {
    std::vector<std::string> sections{};
    std::string selected{};
    std::map<std::string, std::string> labels{};
    std::function<void(const std::string&)> onSelect = nullptr;
    ui::Key key = {};
};

// Section tabs in the headline face: one row of equal tabs, or a column below 280 wide or with large
// text.
class HvNewspaperTabs final : public ui::StatelessView {
public:
    using Props = HvNewspaperTabsProps;
    explicit HvNewspaperTabs(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

    struct TabMetrics {
        bool stacked = false;
        double minHeight = 44;
        double sidePadding = 12;
        double fontSize = 16;
    };
    // The tab metrics for a width and the size a 16-pixel font is scaled to.
    static TabMetrics metricsFor(double width, double scaled16);

private:
    Props props_;
};

inline constexpr const char* kNewspaperMastheadPicture = "newspaper/the-klaxo-masthead.webp";

struct HvNewspaperLogoProps {
    double width = 300;
    ui::Key key = {};
};

// The masthead picture split into its two words with a gap, kept in order in right-to-left languages.
class HvNewspaperLogo final : public ui::StatelessView {
public:
    using Props = HvNewspaperLogoProps;
    explicit HvNewspaperLogo(Props p) : StatelessView(p.key), props_(p) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;
    // The gap (0.035 of the width) and the picture's drawn size.
    static double gapFor(double width) { return 0.035 * width; }
    static ui::Size pictureSizeFor(double width);

private:
    Props props_;
};

}  // namespace hv
