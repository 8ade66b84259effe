#include "src/shell/boot/error_dialog.h"

#include "src/design_system/controls/button.h"
#include "src/design_system/controls/pressable.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/panels/panel_footer.h"
#include "src/design_system/text/hv_text.h"
#include "src/i18n/i18n.h"
#include "src/shell/boot/diagnostics_report.h"
#include "src/utils/clipboard.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/scroll_view.h"
#include "toolkit/views/wrap.h"

namespace hv {

namespace {

enum class Copied { none, rows, developer };

ui::ViewPtr text(std::string data, std::optional<ui::TextStyle> style = std::nullopt) {
    return ui::make<HvText>({.data = std::move(data), .style = std::move(style)});
}

class ErrorDetailsState final : public ui::State<ErrorDetails> {
public:
    void dispose() override {
        alive_.kill();
        resetTimer_.cancel();
    }

    ui::ViewPtr build(ui::BuildContext&) override {
        const auto& p = view().props();
        std::vector<ui::ViewPtr> controls;
        if (expanded_ && !p.rows.empty()) {
            controls.push_back(ui::make<HvButton>({
                .onPressed = [this] { copy(rowsText(view().props().rows), Copied::rows); },
                .label = text(translate(copied_ == Copied::rows ? "other.copied" : "shared.copy")),
                .semanticsLabel = translate("shared.copy"),
                .testId = "error-details-copy-rows",
            }));
        }
        if (!p.report.empty()) {
            controls.push_back(ui::make<HvButton>({
                .onPressed = [this] { copy(view().props().report, Copied::developer); },
                .label = text(
                    translate(copied_ == Copied::developer ? "other.copied" : "other.copyDeveloperData")),
                .semanticsLabel = translate("other.copyDeveloperData"),
                .testId = "error-details-copy-report",
            }));
        }
        std::vector<ui::ViewPtr> children{ui::make<ui::Wrap>({
            .alignment = ui::WrapAlignment::spaceBetween,
            .spacing = 8,
            .runSpacing = 8,
            .children =
                {
                    ui::make<HvPressable>({
                        .onTap = [this] { setState([this] { expanded_ = !expanded_; }); },
                        .semanticsLabel = translate("other.technicalDetails"),
                        .testId = "error-details-toggle",
                        .child = text((expanded_ ? "\xE2\x96\xBE " : "\xE2\x96\xB8 ") +
                                      translate("other.technicalDetails")),
                    }),
                    ui::make<ui::Wrap>({.spacing = 8, .runSpacing = 8, .children = std::move(controls)}),
                },
        })};
        if (expanded_) {
            std::vector<ui::ViewPtr> rows;
            for (std::size_t i = 0; i < p.rows.size(); ++i) {
                const ErrorDetailRow& row = p.rows[i];
                std::vector<ui::ViewPtr> parts;
                if (!row.label.empty())
                    parts.push_back(
                        text(row.label, ui::TextStyle{.fontSize = 11, .fontWeight = ui::FontWeight::w600}));
                if (!row.value.empty()) parts.push_back(text(row.value, ui::TextStyle{.fontSize = 12}));
                rows.push_back(ui::make<ui::Column>(
                    {.crossAxisAlignment = ui::CrossAxisAlignment::start,
                     .children = std::move(parts),
                     .key = ui::ValueKey<std::string>(std::to_string(i) + "-" + row.label)}));
            }
            children.push_back(ui::make<ui::ConstrainedBox>({
                .constraints = ui::BoxConstraints{0, ui::kInfinity, 0, 220},
                .child = ui::make<ui::SingleChildScrollView>(
                    {.child = ui::make<ui::Column>({
                         .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                         .spacing = 6,
                         .children = std::move(rows),
                     })}),
            }));
        }
        return ui::make<ui::Column>({.mainAxisSize = ui::MainAxisSize::min,
                                     .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                     .spacing = 8,
                                     .children = std::move(children)});
    }

private:
    void copy(const std::string& content, Copied which) {
        copyTextToClipboard(content)
            .then([this, token = alive_.token(), which] {
                if (!token) return;
                resetTimer_.cancel();
                setState([this, which] { copied_ = which; });
                resetTimer_ = ui::Scheduler::instance().startTimer(ui::seconds(2), [this, token] {
                    if (token) setState([this] { copied_ = Copied::none; });
                });
            })
            .catchError([this, token = alive_.token()](std::exception_ptr) {
                if (token) setState([this] { copied_ = Copied::none; });
            })
            .ignore();
    }

    bool expanded_ = false;
    Copied copied_ = Copied::none;
    ui::Timer resetTimer_;
    ui::Liveness alive_;
};

}  // namespace

std::unique_ptr<ui::StateBase> ErrorDetails::createState() const {
    return std::make_unique<ErrorDetailsState>();
}

ui::ViewPtr ErrorDialog::build(ui::BuildContext&) const {
    const UserFacingError& error = props_.error;
    const DiagnosticsSources sources = liveDiagnosticsSources();
    std::string report;
    if (error.developerData) {
        report = redactSecrets(error.developerData->isString() ? error.developerData->asString()
                                                               : error.developerData->dump());
    } else {
        report = buildDiagnosticsReport({.message = error.message(),
                                         .reason = error.failureSummary,
                                         .details = error.request,
                                         .trace = error.diagnostics},
                                        sources);
    }
    return ui::make<HvDialogSurface>({
        .title = error.titleText(),
        .onClose = props_.onClose,
        .child = ui::make<ui::Column>({
            .mainAxisSize = ui::MainAxisSize::min,
            .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
            .spacing = 12,
            .children = {ui::make<HvText>({.data = error.message(), .semanticsLabel = std::nullopt}),
                         ui::make<ErrorDetails>({.rows = errorDialogRows(error, sources), .report = report})},
        }),
        .testId = "error-dialog",
        .closeTestId = "error-dialog-close",
    });
}

}  // namespace hv
