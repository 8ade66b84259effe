#pragma once
// The page shown for a screen that has no builder yet: the screen's title, centred and muted, with the
// semantics identifier "placeholder-screen-" and the screen name.
//
//   make<PlaceholderScreen>({.screen = "Arena"});   // shows the translated arena title

#include <optional>
#include <string>

#include "toolkit/views/view.h"

namespace hv {

struct PlaceholderScreenProps {
    std::string screen = {};
    // Wins over the screen's title when given (also an empty one).
    std::optional<std::string> explicitTitle = std::nullopt;
    ui::Key key = {};
};

class PlaceholderScreen final : public ui::StatelessView {
public:
    using Props = PlaceholderScreenProps;
    explicit PlaceholderScreen(Props props) : StatelessView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
