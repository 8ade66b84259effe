#pragma once
// Small labels that feature views share, built on HvText with the fixed styles of
// feature_text_styles.h:
// - ScheduleTodayLabel: the upper-case "today" mark of schedules, readable on the page's surfaces;
// - TableCellText: the text of a data-table cell (at most two lines), sized by the table's density.
//
//   ui::make<ScheduleTodayLabel>({.color = scheme.accent});
//   ui::make<TableCellText>({.text = "12.4", .numeric = true, .textAlign = ui::TextAlign::right});

#include <optional>
#include <string>

#include "toolkit/painting/color.h"
#include "toolkit/painting/text_types.h"
#include "toolkit/views/inherited.h"

namespace hv {

struct ScheduleTodayLabelProps {
    // Made readable on the surfaces before use.
    ui::Color color{};
    ui::Key key = {};
};

class ScheduleTodayLabel final : public ui::StatelessView {
public:
    using Props = ScheduleTodayLabelProps;
    explicit ScheduleTodayLabel(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

// The density of the data table around: phone tables use smaller cell texts.
struct HvTableDensityScopeProps {
    bool phone = false;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvTableDensityScope final : public ui::InheritedView {
public:
    using Props = HvTableDensityScopeProps;
    explicit HvTableDensityScope(Props p) : InheritedView(p.key, p.child), phone_(p.phone) {}
    bool phone() const { return phone_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override;
    // Whether the nearest table is at phone density (false outside tables); registers the dependency.
    static bool isPhone(ui::BuildContext& context);

private:
    bool phone_;
};

struct TableCellTextProps {
    std::string text{};
    bool numeric = false;
    bool muted = false;
    // Absent: 11 at phone density, else 12.
    std::optional<double> size = std::nullopt;
    std::optional<ui::TextAlign> textAlign = std::nullopt;
    ui::Key key = {};
};

class TableCellText final : public ui::StatelessView {
public:
    using Props = TableCellTextProps;
    explicit TableCellText(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
