#include "src/screens/match/narration/play_narrator.h"

#include <cstdint>
#include <string_view>

#include "src/i18n/i18n.h"

namespace hv {

std::string playByPlayPhrase(const std::string& key, const TranslationParams& values, std::int64_t seed) {
    const std::string text = translate("playByPlay." + key, values);
    std::vector<std::string_view> variants;
    std::string_view rest(text);
    for (std::size_t cut = rest.find(" | "); cut != std::string_view::npos; cut = rest.find(" | ")) {
        variants.push_back(rest.substr(0, cut));
        rest.remove_prefix(cut + 3);
    }
    variants.push_back(rest);
    // FNV-1a over the key and the seed, in unsigned arithmetic so that it wraps the same everywhere.
    std::uint32_t hash = 2166136261u;
    for (char c : key + ":" + std::to_string(seed)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return std::string(variants[hash % variants.size()]);
}

std::optional<std::string> defenderPhrase(const MatchChunkEvent& event,
                                          const std::map<std::string, std::string>& shortNames) {
    const std::string result = event.shotResult().value_or("");
    if (result == "ShotBlocked" || result == "ShotBlockedAssist") return std::nullopt;
    auto nameOf = [&](const std::optional<std::string>& id) -> std::optional<std::string> {
        if (!id) return std::nullopt;
        auto found = shortNames.find(*id);
        if (found == shortNames.end() || found->second.empty()) return std::nullopt;
        return found->second;
    };
    const std::int64_t seed = event.sequenceIndex().toInt();
    std::vector<std::string> parts;
    if (event.primaryDefenderId() != event.helpDefenderId()) {
        if (auto name = nameOf(event.primaryDefenderId()))
            parts.push_back(playByPlayPhrase("guarded", {{"p2", *name}}, seed));
    }
    if (auto name = nameOf(event.helpDefenderId()))
        parts.push_back(playByPlayPhrase("helped", {{"p2", *name}}, seed));
    if (parts.empty()) return std::nullopt;
    std::string joined = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) joined += " " + parts[i];
    return joined;
}

std::vector<PlayParticipant> participantsOf(const MatchChunkEvent& event, const NarrationContext& context) {
    std::vector<PlayParticipant> participants;
    for (const std::string* id : {&event.player1Id(), &event.player2Id()}) {
        bool seen = false;
        for (const PlayParticipant& p : participants) seen = seen || p.id == *id;
        if (seen) continue;
        auto name = context.names.find(*id);
        if (name == context.names.end() || name->second.empty()) continue;
        auto side = context.playerSides.find(*id);
        participants.push_back({.id = *id,
                                .name = name->second,
                                .side = side == context.playerSides.end()
                                            ? std::nullopt
                                            : std::optional<MatchSide>(side->second)});
    }
    return participants;
}

PlayNarrator::PlayNarrator(std::shared_ptr<const NarrationContext> context) : context_(std::move(context)) {}

PlayRowPtr PlayNarrator::tell(const MatchChunkEvent& event) const {
    if (event.eventType() == "Assist" || !context_->baseRow) return nullptr;
    std::optional<PlayByPlayEvent> row = context_->baseRow(event);
    if (!row) return nullptr;
    row->eventType = event.eventType();
    row->eventTypeLabel =
        context_->eventTypeLabel ? context_->eventTypeLabel(event.eventType()) : std::string();
    row->participants = participantsOf(event, *context_);
    return std::make_shared<const PlayByPlayEvent>(std::move(*row));
}

PlayRowsPtr PlayNarrator::narrate(const std::vector<ChunkEventPtr>& events) {
    // The events already told stay told while the input still starts with them; anything else (a
    // seek back, reloaded chunks) tells the rest again.
    std::size_t kept = 0;
    while (kept < told_.size() && kept < events.size() && told_[kept] == events[kept]) ++kept;
    if (kept == told_.size() && kept == events.size()) return rows_;
    told_.resize(kept);
    rowOf_.resize(kept);
    for (std::size_t i = kept; i < events.size(); ++i) {
        told_.push_back(events[i]);
        rowOf_.push_back(events[i] ? tell(*events[i]) : nullptr);
    }
    auto rows = std::make_shared<PlayRows>();
    for (const PlayRowPtr& row : rowOf_)
        if (row) rows->push_back(row);
    if (*rows == *rows_) return rows_;  // the same row objects: nothing a view needs to see
    rows_ = std::move(rows);
    return rows_;
}

}  // namespace hv
