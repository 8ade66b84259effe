#include "src/nav/placeholder_screen.h"

#include "src/nav/screen_title.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/text.h"

namespace hv {

ui::ViewPtr PlaceholderScreen::build(ui::BuildContext& /*context*/) const {
    const std::string id = "placeholder-screen-" + props_.screen;
    return ui::make<ui::Semantics>(
        {.container = true,
         .identifier = id,
         .child = ui::make<ui::Center>(
             {.child = ui::make<ui::Padding>(
                  {.padding = ui::EdgeInsets::all(24),
                   .child = ui::make<ui::Text>(
                       {.data = screenTitle(props_.screen, props_.explicitTitle),
                        .style = ui::TextStyle{.color = ui::Color(0xFFA0A0B0),
                                               .fontFamily = "RedHatDisplay",
                                               .fontSize = 14,
                                               .fontWeight = ui::FontWeight::w700,
                                               .letterSpacing = 0.5},
                        .textAlign = ui::TextAlign::center})}),
              .key = ui::ValueKey<std::string>(id)})});
}

}  // namespace hv
