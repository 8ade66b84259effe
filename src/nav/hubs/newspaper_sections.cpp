#include "src/nav/hubs/newspaper_sections.h"

#include "src/design_system/panels/newsprint.h"
#include "toolkit/views/filters.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"

namespace hv {

ui::ViewPtr HvNewspaperSections::build(ui::BuildContext&) const {
    const Props p = props_;
    return ui::make<HvNewspaperHeaderScope>(
        {.builder = [p](ui::BuildContext&, ui::ViewPtr slot) -> ui::ViewPtr {
             std::vector<ui::ViewPtr> children = {ui::make<HvNewspaperMasthead>(
                 {.compact = false, .data = {.title = p.title}, .trailing = std::move(slot)})};
             if (p.sections.size() >= 2) {
                 children.push_back(ui::make<ui::Padding>(
                     {.padding = ui::EdgeInsets::symmetric(0, 6),
                      .child = ui::make<HvNewspaperTabs>({.sections = p.sections,
                                                          .selected = p.selected,
                                                          .labels = p.labels,
                                                          .onSelect = p.onSelect,
                                                          .key = ui::ValueKey<std::string>("newspaper-section-tabs")})}));
             }
             children.push_back(ui::make<HvNewspaperRule>({.doubled = true}));
             return ui::make<ui::Column>({.mainAxisSize = ui::MainAxisSize::min,
                                          .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                          .children = std::move(children)});
         },
         .child = p.body ? p.body : ui::SizedBox::shrink()});
}

ui::ViewPtr HvPrintedContent::build(ui::BuildContext&) const {
    constexpr double r = 0.2126, g = 0.7152, b = 0.0722;
    return ui::make<ui::ColorFiltered>({.colorFilter = ui::ColorFilter::matrix({r, g, b, 0, 0,  //
                                                                                r, g, b, 0, 0,  //
                                                                                r, g, b, 0, 0,  //
                                                                                0, 0, 0, 1, 0}),
                                        .child = props_.child});
}

}  // namespace hv
