#include "src/shell/boot/beta_notice.h"

#include "src/api/errors.h"
#include "src/design_system/controls/button.h"
#include "src/design_system/panels/panel_footer.h"
#include "src/design_system/text/hv_text.h"
#include "src/i18n/i18n.h"
#include "src/shell/boot/declarative_modal.h"
#include "src/state/auth_state.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/notification.h"
#include "toolkit/views/scroll_controller.h"
#include "toolkit/views/scroll_notification.h"
#include "toolkit/views/scroll_position.h"
#include "toolkit/views/scroll_view.h"
#include "toolkit/views/semantics.h"

namespace hv {

BetaTermsState betaTermsStateOf(std::optional<std::int64_t> accepted, std::optional<std::int64_t> required) {
    const std::int64_t need = required.value_or(kBetaTermsVersion);
    if (accepted.value_or(0) >= need) return BetaTermsState::accepted;
    if (need > kBetaTermsVersion) return BetaTermsState::clientOutdated;
    return BetaTermsState::owed;
}

std::vector<NoticeRun> splitEmphasis(std::string_view text) {
    std::vector<NoticeRun> runs;
    std::size_t plainFrom = 0;
    std::size_t at = 0;
    while (true) {
        const std::size_t open = text.find('*', at);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('*', open + 1);
        if (close == std::string_view::npos) break;
        if (close == open + 1) {  // "**" holds nothing to emphasise; the second may open a pair
            at = open + 1;
            continue;
        }
        if (open > plainFrom) runs.push_back({std::string(text.substr(plainFrom, open - plainFrom)), false});
        runs.push_back({std::string(text.substr(open + 1, close - open - 1)), true});
        plainFrom = close + 1;
        at = close + 1;
    }
    if (plainFrom < text.size()) runs.push_back({std::string(text.substr(plainFrom)), false});
    return runs;
}

namespace {

constexpr double kEndSlack = 12;
const char* const kParagraphs[] = {"other.betaNoticeUnfinished", "other.betaNoticeSeasons",
                                   "other.betaNoticeUniverse", "other.betaNoticeSunset",
                                   "other.betaNoticeFeedback"};

ui::ViewPtr paragraph(const std::string& text) {
    std::vector<ui::InlineSpanPtr> spans;
    for (const NoticeRun& run : splitEmphasis(text)) {
        spans.push_back(ui::TextSpan::make(
            {.text = run.text,
             .style = run.emphasised
                          ? std::optional<ui::TextStyle>(ui::TextStyle{.fontWeight = ui::FontWeight::w700})
                          : std::nullopt}));
    }
    return ui::make<HvText>({.textSpan = ui::TextSpan::make({.children = std::move(spans)}),
                             .style = ui::TextStyle{.fontSize = 15}});
}

class BetaNoticeState final : public ui::ConsumerState<BetaConfidentialityNotice> {
public:
    void dispose() override {
        alive_.kill();
        countdown_.cancel();
    }

    ui::ViewPtr build(ui::BuildContext&) override {
        const auto user = ref().watch(authProvider.select([](const AuthState& s) { return s.user; }));
        BetaTermsState terms = BetaTermsState::accepted;
        if (user) {
            auto asInt = [](const std::optional<JsNum>& n) {
                return n ? std::optional<std::int64_t>(n->toInt()) : std::nullopt;
            };
            terms = betaTermsStateOf(asInt(user->acceptedBetaTermsVersion()),
                                     asInt(user->currentBetaTermsVersion()));
        }
        const bool showOutdated = terms == BetaTermsState::clientOutdated || outdated_;
        const bool owedNow = terms == BetaTermsState::owed && !showOutdated;
        const bool open = owedNow || showOutdated;
        openChanged(open);
        const bool read = reachedEnd_ || fits_;
        const bool waiting = secondsLeft_ > 0;
        const bool allowed = read && !waiting;
        if (open && !showOutdated) scheduleMetricsCheck();
        return ui::make<DeclarativeModal>({
            .open = open,
            .onClose = [] {},
            .builder = [this, token = alive_.token(), showOutdated, read, waiting, allowed,
                        owedNow](ui::BuildContext&) -> ui::ViewPtr {
                if (!token) return ui::make<ui::SizedBox>({});
                return card(showOutdated, read, waiting, allowed, owedNow);
            },
            .dismissible = false,
            .busy = open || accepting_,
            .label = translate("other.betaConfidentialityTitle"),
            .width = 520,
            .animate = true,
            .id = std::string("beta-notice"),
        });
    }

private:
    void openChanged(bool open) {
        if (open == lastOpen_) return;
        lastOpen_ = open;
        countdown_.cancel();
        if (!open) return;
        reachedEnd_ = false;
        acceptFailed_ = false;
        secondsLeft_ = 5;
        countdown_ = ui::Scheduler::instance().startPeriodicTimer(
            ui::seconds(1), [this, token = alive_.token()](ui::Timer& timer) {
                if (!token) {
                    timer.cancel();
                    return;
                }
                setState([this] { secondsLeft_ = std::max(0, secondsLeft_ - 1); });
                if (secondsLeft_ == 0) timer.cancel();
            });
    }

    // Whether the body fits is known only after its layout.
    void scheduleMetricsCheck() {
        if (metricsCheckPending_) return;
        metricsCheckPending_ = true;
        ui::Scheduler::instance().addPostFrameCallback([this, token = alive_.token()](ui::Duration) {
            if (!token) return;
            metricsCheckPending_ = false;
            if (const ui::ScrollPosition* position = scroll_->singlePosition())
                checkMetrics(position->metrics());
        });
    }

    void checkMetrics(const ui::ScrollMetrics& metrics) {
        const double viewport = metrics.viewportDimension();
        const double content = metrics.maxScrollExtent() + viewport;
        if (viewport == lastViewport_ && content == lastContent_) return;
        lastViewport_ = viewport;
        lastContent_ = content;
        if (viewport > 0 && content > 0) {
            const bool nowFits = content <= viewport + kEndSlack;
            if (nowFits != fits_) setState([this, nowFits] { fits_ = nowFits; });
        }
    }

    bool onScroll(const ui::ScrollNotification& notification) {
        if (dynamic_cast<const ui::ScrollUpdateNotification*>(&notification)) {
            const ui::ScrollMetrics& m = notification.metrics;
            if (m.pixels() >= m.maxScrollExtent() - kEndSlack && !reachedEnd_)
                setState([this] { reachedEnd_ = true; });
        }
        checkMetrics(notification.metrics);
        return false;
    }

    ui::ViewPtr card(bool showOutdated, bool read, bool waiting, bool allowed, bool owedNow) {
        if (showOutdated) {
            return ui::make<HvDialogSurface>({
                .title = translate("other.betaTermsUpdateTitle"),
                .closable = false,
                .child = ui::make<HvText>({.data = translate("other.betaTermsUpdateApp")}),
                .testId = "beta-notice-outdated",
            });
        }
        std::vector<ui::ViewPtr> paragraphs;
        for (const char* key : kParagraphs) paragraphs.push_back(paragraph(translate(key)));
        std::vector<ui::ViewPtr> children{ui::make<ui::ConstrainedBox>({
            .constraints = ui::BoxConstraints{0, ui::kInfinity, 0, 360},
            .child = ui::make<ui::NotificationListener<ui::ScrollNotification>>({
                .onNotification =
                    [this, token = alive_.token()](const ui::ScrollNotification& n) {
                        return token ? onScroll(n) : false;
                    },
                .child = ui::make<ui::Semantics>({
                    .identifier = "beta-notice-body",
                    .child = ui::make<ui::SingleChildScrollView>({
                        .controller = scroll_,
                        .child = ui::make<ui::Column>({.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                                       .spacing = 12,
                                                       .children = std::move(paragraphs)}),
                    }),
                }),
            }),
        })};
        if (!read) {
            children.push_back(ui::make<HvText>(
                {.data = translate("other.betaConfidentialityScrollHint"),
                 .style = ui::TextStyle{.fontSize = 12, .fontWeight = ui::FontWeight::w700}}));
        }
        if (acceptFailed_) {
            children.push_back(ui::make<ui::Semantics>({
                .identifier = "beta-notice-failed",
                .liveRegion = true,
                .child = ui::make<HvText>(
                    {.data = translate("other.betaConfidentialityAcceptFailed"),
                     .style = ui::TextStyle{.fontSize = 12, .fontWeight = ui::FontWeight::w700}}),
            }));
        }
        const std::string label =
            waiting ? translate("other.betaConfidentialityAcceptWaiting", {{"seconds", secondsLeft_}})
                    : translate("other.betaConfidentialityAccept");
        children.push_back(ui::make<HvButton>({
            .onPressed = allowed && !accepting_ ? std::function<void()>([this, owedNow] { accept(owedNow); })
                                                : nullptr,
            .label = ui::make<HvText>({.data = label}),
            .variant = HvButtonVariant::primary,
            .loading = accepting_,
            .sound = SoundEffect::confirm,
            .testId = "beta-notice-accept",
        }));
        return ui::make<HvDialogSurface>({
            .title = translate("other.betaConfidentialityTitle"),
            .closable = false,
            .child = ui::make<ui::Column>({.mainAxisSize = ui::MainAxisSize::min,
                                           .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                           .spacing = 12,
                                           .children = std::move(children)}),
            .testId = "beta-notice-card",
        });
    }

    void accept(bool owedNow) {
        if (!owedNow || accepting_) return;
        setState([this] {
            accepting_ = true;
            acceptFailed_ = false;
        });
        ref()
            .read(authProvider.notifier())
            ->acceptBetaTerms()
            .then([this, token = alive_.token()] {
                if (token) setState([this] { accepting_ = false; });
            })
            .catchError([this, token = alive_.token()](std::exception_ptr error) {
                if (!token) return;
                bool outdated = false;
                try {
                    std::rethrow_exception(error);
                } catch (const ApiError& apiError) {
                    outdated = apiError.code() == "BetaTermsVersionOutdated";
                } catch (...) {
                }
                setState([this, outdated] {
                    accepting_ = false;
                    if (outdated) {
                        outdated_ = true;
                    } else {
                        acceptFailed_ = true;
                    }
                });
            })
            .ignore();
    }

    bool outdated_ = false;
    bool accepting_ = false;
    bool acceptFailed_ = false;
    bool reachedEnd_ = false;
    bool fits_ = false;
    double lastViewport_ = 0;
    double lastContent_ = 0;
    int secondsLeft_ = 5;
    ui::Timer countdown_;
    bool lastOpen_ = false;
    bool metricsCheckPending_ = false;
    std::shared_ptr<ui::ScrollController> scroll_ = std::make_shared<ui::ScrollController>();
    ui::Liveness alive_;
};

}  // namespace

std::unique_ptr<ui::StateBase> BetaConfidentialityNotice::createState() const {
    return std::make_unique<BetaNoticeState>();
}

}  // namespace hv
