#pragma once
// The sort select of a table's phone list: a labelled field showing the chosen sort that opens the list
// of sorts under it; choosing one closes the list and reports its value.
//
//   ui::make<TableSortSelect>({.label = translate("team.sortBy"), .value = "desc:ovr", .options = options,
//                              .onChanged = [](const std::string& v) { ... }});

#include <functional>
#include <string>
#include <vector>

#include "src/components/select/select_option.h"
#include "toolkit/views/view.h"

namespace hv {

struct TableSortSelectProps {
    std::string label{};
    std::string value{};
    std::vector<SelectOption<std::string>> options{};
    std::function<void(const std::string& value)> onChanged = nullptr;
    ui::Key key = {};
};

class TableSortSelect final : public ui::StatefulView {
public:
    using Props = TableSortSelectProps;
    explicit TableSortSelect(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
