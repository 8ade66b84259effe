#pragma once
// The content of the global error modal: one failure's title and message on a dialog surface, and a
// collapsible technical-details section listing its rows (the failing request, recent failed reads,
// the realtime connection) with two copy actions: the rows, and the diagnostics report. Neither copy
// carries a credential (diagnostics_report.h).
//
//   make<ErrorDialog>({.error = shown, .onClose = [notifier] { notifier->dismissCurrent(); }});

#include <functional>
#include <string>
#include <vector>

#include "src/state/user_facing_error.h"
#include "toolkit/views/view.h"

namespace hv {

struct ErrorDialogProps {
    UserFacingError error{};
    std::function<void()> onClose = nullptr;
    ui::Key key = {};
};

class ErrorDialog final : public ui::StatelessView {
public:
    using Props = ErrorDialogProps;
    explicit ErrorDialog(Props props) : StatelessView(props.key), props_(std::move(props)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct ErrorDetailsProps {
    std::vector<ErrorDetailRow> rows{};
    std::string report{};
    ui::Key key = {};
};

// Collapsed at first; the report's copy action shows whenever there is a report, the rows' only while
// expanded. A successful copy reads "copied" for two seconds.
class ErrorDetails final : public ui::StatefulView {
public:
    using Props = ErrorDetailsProps;
    explicit ErrorDetails(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
