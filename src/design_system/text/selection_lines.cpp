#include "src/design_system/text/selection_lines.h"

#include "toolkit/views/directionality.h"
#include "toolkit/views/selection_area.h"

namespace hv {

std::optional<std::string> selectionLinesText(const std::vector<std::optional<std::string>>& selected) {
    std::vector<std::string> texts;
    for (const auto& s : selected) {
        if (s && !s->empty()) texts.push_back(*s);
    }
    if (texts.empty()) return std::nullopt;
    if (texts.size() == 1) return texts.front();
    std::string out;
    for (const std::string& t : texts) {
        out += t;
        out += '\n';
    }
    return out;
}

ui::ViewPtr HvSelectionLines::build(ui::BuildContext& context) const {
    if (!ui::SelectionRegistrarScope::maybeOf(context)) return props_.child;
    return ui::make<ui::SelectionContainer>(
        {.selectedContent =
             [](const std::vector<std::string>& selected) {
                 return selectionLinesText(std::vector<std::optional<std::string>>(selected.begin(), selected.end()));
             },
         .child = props_.child});
}

ui::ViewPtr ForcedLtr::build(ui::BuildContext&) const {
    return ui::make<ui::Directionality>({.textDirection = ui::TextDirection::ltr, .child = props_.child});
}

}  // namespace hv
