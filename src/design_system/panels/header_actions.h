#pragma once
// The actions at the end of a panel header. On wide windows they show their labels while the row fits
// and collapse to icons otherwise; on narrow windows (below 1024) they are compact icon buttons of at
// least 44 x 44. With a badge (the sample-data badge) the badge and the actions share a badge-controls
// layout. Label widths are measured once per text, style, direction and text scale and cached for the
// process (about 128 entries, the oldest dropped first).
//
//   ui::make<HvPanelHeaderActions>({.specs = {refresh, filter}, .badge = sampleBadge});

#include <optional>
#include <string>
#include <vector>

#include "src/design_system/panels/header_action_spec.h"
#include "toolkit/painting/direction.h"
#include "toolkit/painting/text_scaler.h"
#include "toolkit/views/icon.h"
#include "toolkit/views/view.h"

namespace hv {

struct HeaderActionSlots {
    double slotWidth = 38;
    double gap = 8;
};
// 44 and 4 on narrow windows, 38 and 8 otherwise.
HeaderActionSlots headerActionSlots(bool narrow);

// The width a label's button takes on a wide window: 38 for an icon alone; otherwise the upper-cased
// label measured in the ninth text style at size 12, plus 32 and 22, at least 38.
double desktopActionWidth(ui::BuildContext& context, const std::string& label, bool iconOnly);
// The same with the style, direction and scale given (the cached measurement).
double desktopActionWidthFor(const std::string& upperCasedLabel, const ui::TextStyle& style,
                             ui::TextDirection direction, const ui::TextScaler& scaler);
// The number of cached label widths, and a reset (tests).
std::size_t desktopWidthCacheSize();
void clearDesktopWidthCache();
bool desktopWidthCached(const std::string& upperCasedLabel);

struct HvPanelHeaderActionsProps {
    std::vector<HvPanelHeaderActionSpec> specs{};
    ui::ViewPtr badge = nullptr;
    std::optional<double> maxWidth = std::nullopt;
    ui::Key key = {};
};

class HvPanelHeaderActions final : public ui::StatelessView {
public:
    using Props = HvPanelHeaderActionsProps;
    explicit HvPanelHeaderActions(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct HvPanelHeaderActionProps {
    std::string label{};
    bool iconOnly = false;
    bool loading = false;
    double slotWidth = 38;
    // Narrow window and icon only.
    bool compact = false;
    std::function<void()> onPressed = nullptr;
    std::optional<std::string> link = std::nullopt;
    ui::IconData icon{};
    bool primary = false;
    std::optional<std::string> semanticsLabel = std::nullopt;
    std::optional<std::string> testId = std::nullopt;
    ui::Key key = {};
};

class HvPanelHeaderAction final : public ui::StatelessView {
public:
    using Props = HvPanelHeaderActionProps;
    explicit HvPanelHeaderAction(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
