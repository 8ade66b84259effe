#include "src/utils/quotes.h"

#include <algorithm>
#include <map>
#include <utility>

#include "toolkit/core/scheduler.h"

namespace hv {

namespace {

struct QuoteEntry {
    std::string_view id;
    QuoteFaceSpec face;
};

const std::vector<std::pair<std::string_view, QuotePerson>>& people() {
    static const std::vector<std::pair<std::string_view, QuotePerson>> table = {
        {"adaBarrow", {.face = {3, 1, 4, 2, 0, 5}, .look = {.wrinkles = "light", .glasses = "square"}}},
        {"ruiValente",
         {.face = {1, 4, 2, 0, 3, 1},
          .look = {.greyed = QuoteLook::Greyed{"hair-grey-2", "brow-grey-1"},
                   .wrinkles = "deep",
                   .suit = QuoteLook::Suit{"#1D2125", "#FF9508"}}}},
        {"noraQuist", {.face = {0, 2, 1, 3, 2, 0}, .look = {.headset = true}}},
        {"rimbyMascot", {.face = {5, 5, 0, 1, 4, 2}, .fictional = true}},
        {"professorDunkel", {.face = {2, 0, 5, 4, 1, 3}, .look = {.glasses = "round"}, .fictional = true}},
    };
    return table;
}

// Retired quotes keep their entries for old references but leave the list.
constexpr std::array<std::string_view, 1> retiredQuotes = {"oldLockerRoom"};

const std::vector<QuoteEntry>& entries() {
    static const std::vector<QuoteEntry> table = {
        {"fingerWave", {.eyes = 2, .mouth = 4, .person = "adaBarrow", .tone = QuoteTone::funny}},
        {"shouldHaveReadIt", {.eyes = 1, .mouth = 2, .person = "ruiValente", .tone = QuoteTone::funny}},
        {"practiceMakesPerfect", {.eyes = 0, .mouth = 1, .person = "ruiValente", .tone = QuoteTone::wisdom}},
        {"goodShotBadShot", {.eyes = 3, .mouth = 0, .person = "adaBarrow", .tone = QuoteTone::wisdom}},
        {"forScience",
         {.eyes = 4,
          .mouth = 3,
          .face = std::array<int, 6>{4, 3, 2, 1, 0, 5},
          .look = QuoteLook{.glasses = "square"}}},
        {"oldLockerRoom", {.eyes = 0, .mouth = 0, .person = "ruiValente", .tone = QuoteTone::wisdom}},
        {"fullCourtPress", {.eyes = 5, .mouth = 5, .person = "noraQuist", .tone = QuoteTone::fire}},
        {"nextPlay", {.eyes = 1, .mouth = 1, .person = "noraQuist", .tone = QuoteTone::call}},
        {"boxOut", {.eyes = 2, .mouth = 0, .person = "adaBarrow", .tone = QuoteTone::wisdom}},
        {"benchEnergy", {.eyes = 5, .mouth = 4, .person = "ruiValente", .tone = QuoteTone::fire}},
        {"talkOnDefence", {.eyes = 3, .mouth = 2, .person = "noraQuist", .tone = QuoteTone::call}},
        {"passBeforeTheAssist", {.eyes = 0, .mouth = 3, .person = "adaBarrow", .tone = QuoteTone::wisdom}},
        {"neverMissed", {.eyes = 4, .mouth = 5, .person = "rimbyMascot"}},
        {"dunkTheory", {.eyes = 2, .mouth = 1, .person = "professorDunkel"}},
        {"quietGym", {.eyes = 1, .mouth = 0, .face = std::array<int, 6>{1, 1, 3, 0, 2, 4}}},
    };
    return table;
}

}  // namespace

std::string_view quoteToneName(QuoteTone tone) {
    switch (tone) {
        case QuoteTone::funny:
            return "funny";
        case QuoteTone::wisdom:
            return "wisdom";
        case QuoteTone::fire:
            return "fire";
        case QuoteTone::call:
            return "call";
    }
    return "";
}

const std::vector<std::string>& quoteIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> list;
        for (const QuoteEntry& entry : entries()) {
            if (std::find(retiredQuotes.begin(), retiredQuotes.end(), entry.id) == retiredQuotes.end()) {
                list.emplace_back(entry.id);
            }
        }
        return list;
    }();
    return ids;
}

bool isQuoteId(std::string_view id) {
    return std::find(quoteIds().begin(), quoteIds().end(), id) != quoteIds().end();
}

const QuoteFaceSpec* quoteFaceSpec(std::string_view id) {
    for (const QuoteEntry& entry : entries()) {
        if (entry.id == id) return &entry.face;
    }
    return nullptr;
}

const QuotePerson* quotePerson(std::string_view key) {
    for (const auto& [personKey, person] : people()) {
        if (personKey == key) return &person;
    }
    return nullptr;
}

std::optional<QuoteTone> quoteTone(std::string_view id) {
    const QuoteFaceSpec* face = quoteFaceSpec(id);
    if (!face) return std::nullopt;
    if (face->tone) return face->tone;
    if (face->person) {
        if (const QuotePerson* person = quotePerson(*face->person); person && person->fictional)
            return QuoteTone::funny;
    }
    return std::nullopt;
}

const std::vector<std::string>& quotePool(const std::vector<QuoteTone>& tones) {
    if (tones.empty()) return quoteIds();
    std::vector<std::string_view> names;
    for (QuoteTone tone : tones) names.push_back(quoteToneName(tone));
    std::sort(names.begin(), names.end());
    std::string key;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) key += '|';
        key += names[i];
    }
    static std::map<std::string, std::vector<std::string>, std::less<>> pools;
    if (const auto found = pools.find(key); found != pools.end()) return found->second;
    std::vector<std::string> pool;
    for (const std::string& id : quoteIds()) {
        const auto tone = quoteTone(id);
        if (tone && std::find(tones.begin(), tones.end(), *tone) != tones.end()) pool.push_back(id);
    }
    if (pool.empty()) pool = quoteIds();
    return pools.emplace(std::move(key), std::move(pool)).first->second;
}

const std::string& quoteOfTheDay(const std::vector<QuoteTone>& tones, std::optional<std::int64_t> day) {
    const std::vector<std::string>& pool = quotePool(tones);
    const std::int64_t now = ui::nowMs();
    const std::int64_t today = now >= 0 ? now / 86'400'000 : -((-now + 86'399'999) / 86'400'000);
    const auto size = static_cast<std::int64_t>(pool.size());
    const std::int64_t index = ((day.value_or(today) % size) + size) % size;
    return pool[static_cast<std::size_t>(index)];
}

}  // namespace hv
