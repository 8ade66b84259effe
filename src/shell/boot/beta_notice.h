#pragma once
// The beta confidentiality notice: while the signed-in manager has not accepted the beta terms this
// client carries (version 3), a dialog nobody can dismiss covers the app. Its accept button unlocks
// once the text has been scrolled to its end (or fits) and a five-second countdown has run out. When
// the server asks for newer terms than this client carries, the dialog asks for an update instead.
//
//   make<BetaConfidentialityNotice>();   // once, in the shell boot layers

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/views/consumer.h"

namespace hv {

inline constexpr int kBetaTermsVersion = 3;

enum class BetaTermsState { accepted, owed, clientOutdated };

// `required` defaults to this client's version and `accepted` to 0; without a user: accepted.
BetaTermsState betaTermsStateOf(std::optional<std::int64_t> accepted, std::optional<std::int64_t> required);

struct NoticeRun {
    std::string text;
    bool emphasised = false;
    friend bool operator==(const NoticeRun&, const NoticeRun&) = default;
};
// The runs of a paragraph whose emphasised words stand between single asterisks; a lone asterisk
// stays in the text.
std::vector<NoticeRun> splitEmphasis(std::string_view text);

class BetaConfidentialityNotice final : public ui::ConsumerStatefulView {
public:
    BetaConfidentialityNotice() : ConsumerStatefulView(ui::Key{}) {}
    struct Props {};
    explicit BetaConfidentialityNotice(Props) : ConsumerStatefulView(ui::Key{}) {}
    std::unique_ptr<ui::StateBase> createState() const override;
};

}  // namespace hv
