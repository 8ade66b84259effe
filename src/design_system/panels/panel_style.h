#pragma once
// How a panel looks: the per-panel style (HvPanelStyle), the panel theme (HvPanelThemeData: one style per
// variant, the style of panel actions and the default of `expand`) and the look a panel paints with
// (resolvePanelLook). In the classic interface panels are square and filled with the classic panel
// colours; otherwise they are cut (14.3) and, without a fill of their own, filled with the panel shell
// gradient.
//
//   const HvPanelThemeData theme = HvPanelTheme::of(context);
//   HvPanelLook look = resolvePanelLook(context, HvPanelVariant::section, style.merge(theme.sectionStyle), classic);

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/design_system/painting/hv_gradient.h"
#include "src/design_system/painting/pixel_snapped.h"
#include "src/design_system/painting/trapezoid_borders.h"
#include "toolkit/painting/border_side.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/gradient.h"
#include "toolkit/views/inherited.h"
#include "toolkit/views/interaction_states.h"
#include "toolkit/views/theme.h"

namespace hv {

class HvColorScheme;

enum class HvPanelVariant { section, frame, table };
enum class HvPanelActionVariant { normal, primary, ghost };
enum class HvPanelFooterAlignment { start, center, end, stretch };
enum class HvPanelHeaderActionLabelMode { automatic, iconOnly };

// "HvPanelHeaderAlign.start" and the like: the type name, a full stop and the value name.
std::string toString(HvPanelHeaderAlign value);
std::string toString(HvTabEdge value);
std::string toString(HvPixelSnapOrigin value);
std::string toString(HvPanelVariant value);
std::string toString(HvPanelActionVariant value);
std::string toString(HvPanelFooterAlignment value);
std::string toString(HvPanelHeaderActionLabelMode value);

struct HvPanelStyle {
    std::optional<double> cut = std::nullopt;
    std::optional<ui::Color> fill = std::nullopt;
    std::optional<ui::Color> borderColor = std::nullopt;
    // Carried through merge, interpolation and equality; the look does not read it.
    std::optional<bool> flag = std::nullopt;
    std::optional<ui::Color> footerColor = std::nullopt;

    // This style's set fields over `other`'s.
    HvPanelStyle merge(const std::optional<HvPanelStyle>& other) const;
    bool operator==(const HvPanelStyle&) const = default;
    std::size_t hash() const;
    static std::optional<HvPanelStyle> lerp(const std::optional<HvPanelStyle>& a,
                                            const std::optional<HvPanelStyle>& b, double t);
};

// A value that depends on the interaction states. Equal when it is the same object or both are the same
// constant.
template <class T>
class HvStateProperty {
public:
    using Fn = std::function<std::optional<T>(ui::InteractionStates)>;
    static std::shared_ptr<const HvStateProperty> make(Fn fn) {
        return std::make_shared<const HvStateProperty>(std::move(fn), std::nullopt);
    }
    static std::shared_ptr<const HvStateProperty> all(T value) {
        return std::make_shared<const HvStateProperty>(nullptr, std::optional<T>(std::move(value)));
    }
    HvStateProperty(Fn fn, std::optional<T> constant) : fn_(std::move(fn)), constant_(std::move(constant)) {}
    std::optional<T> resolve(ui::InteractionStates states) const { return constant_ ? constant_ : fn_(states); }
    const std::optional<T>& constant() const { return constant_; }

private:
    Fn fn_;
    std::optional<T> constant_;
};

template <class T>
using HvStatePropertyPtr = std::shared_ptr<const HvStateProperty<T>>;

template <class T>
bool sameStateProperty(const HvStatePropertyPtr<T>& a, const HvStatePropertyPtr<T>& b) {
    if (a == b) return true;
    return a && b && a->constant() && b->constant() && *a->constant() == *b->constant();
}

struct HvPanelActionStyle {
    HvStatePropertyPtr<ui::Color> backgroundColor = nullptr;
    HvStatePropertyPtr<ui::GradientPtr> backgroundGradient = nullptr;
    HvStatePropertyPtr<ui::Color> foregroundColor = nullptr;
    HvStatePropertyPtr<ui::BorderSide> side = nullptr;
    std::optional<ui::EdgeInsets> padding = std::nullopt;
    std::optional<double> minWidth = std::nullopt;
    std::optional<double> disabledOpacity = std::nullopt;

    bool operator==(const HvPanelActionStyle& other) const;
    // Keeps the foreground (per state), padding, minimum width and disabled opacity; drops the
    // background colour, gradient and side.
    static std::optional<HvPanelActionStyle> lerp(const std::optional<HvPanelActionStyle>& a,
                                                  const std::optional<HvPanelActionStyle>& b, double t);
};

// The default action style rules for a variant in a context ("active" = selected, or pressed and not
// disabled): dark ink on the accent when active, gradients at rest and when hovered, an accent or slate
// side of 1.5.
HvPanelActionStyle panelActionDefaults(ui::BuildContext& context, HvPanelActionVariant variant);

class HvPanelThemeData final : public ui::ThemeExtensionOf<HvPanelThemeData> {
public:
    std::optional<HvPanelStyle> sectionStyle = std::nullopt;
    std::optional<HvPanelStyle> frameStyle = std::nullopt;
    std::optional<HvPanelStyle> tableStyle = std::nullopt;
    std::optional<HvPanelActionStyle> action = std::nullopt;
    std::optional<bool> expand = std::nullopt;

    // The style of a variant.
    const std::optional<HvPanelStyle>& styleFor(HvPanelVariant variant) const;
    HvPanelThemeData copyWith(std::optional<HvPanelActionStyle> newAction,
                              std::optional<std::optional<bool>> newExpand = std::nullopt) const;
    HvPanelThemeData lerp(const HvPanelThemeData* other, double t) const;
    bool operator==(const HvPanelThemeData& other) const;
};

struct HvPanelThemeProps {
    std::optional<HvPanelThemeData> data = std::nullopt;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvPanelTheme final : public ui::InheritedView {
public:
    using Props = HvPanelThemeProps;
    explicit HvPanelTheme(Props p) : InheritedView(p.key, p.child), data_(std::move(p.data)) {}
    const std::optional<HvPanelThemeData>& data() const { return data_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override;
    // The nearest scope's data; else the theme's extension; else empty data.
    static HvPanelThemeData of(ui::BuildContext& context);
    ui::ViewPtr wrap(ui::ViewPtr child) const;

private:
    std::optional<HvPanelThemeData> data_;
};

struct HvPanelLook {
    double cut = 14.3;
    std::optional<ui::Color> fill = std::nullopt;
    ui::GradientPtr gradient = nullptr;
    std::optional<ui::Color> headerColor = std::nullopt;
    ui::Color borderColor{};
    std::optional<ui::Color> footerColor = std::nullopt;
};

HvPanelLook resolvePanelLook(ui::BuildContext& context, HvPanelVariant variant, const HvPanelStyle& style,
                             bool classic);

// The angle gradient of panel shells: a shared constant for the built-in dark scheme, otherwise a new
// gradient through the scheme's top bar, expanded and card hover colours.
std::shared_ptr<const SvgAngleGradient> panelShellGradient(const HvColorScheme& scheme);

}  // namespace hv
