#pragma once
// "Last active ..." labels that stay current: the label of a time stamp is recomputed by a one-minute
// clock while shown, and the view rebuilds only when the text changes.
//
//   LastActiveLabelBuilder({.lastActiveAt = profile.lastActiveAt,
//                           .builder = [](ui::BuildContext&, const std::optional<std::string>& label) {...}});

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "src/components/match_cards/phase_clock.h"
#include "toolkit/core/listenable.h"
#include "toolkit/views/view.h"

namespace hv {

// The label of a last-active time stamp (a date text) at `nowMs` (default: the wall clock): "just
// now" under a minute, then minutes, hours, days, months of 30 days and years of 365 days. None for
// an unreadable stamp; a stamp in the future is "just now".
std::optional<std::string> lastActiveLabel(std::string_view timestamp, std::optional<std::int64_t> nowMs = std::nullopt);

class LastActiveLabelController : public ui::ChangeNotifier {
public:
    LastActiveLabelController();
    ~LastActiveLabelController() override;

    // Takes a time stamp; an equal one changes nothing.
    void setTimestamp(std::optional<std::string> timestamp);
    // None for a missing or empty stamp.
    std::optional<std::string> label() const;
    void dispose() override;

private:
    PhaseClock<std::string> clock_;
    std::optional<std::string> timestamp_;
    bool hasValue_ = false;
    ui::Remover stopForwarding_;
};

struct LastActiveLabelBuilderProps {
    std::optional<std::string> lastActiveAt{};
    std::function<ui::ViewPtr(ui::BuildContext&, const std::optional<std::string>& label)> builder{};
    ui::Key key = {};
};

class LastActiveLabelBuilder final : public ui::StatefulView {
public:
    using Props = LastActiveLabelBuilderProps;
    explicit LastActiveLabelBuilder(Props props) : ui::StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
