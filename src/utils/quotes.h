#pragma once
// Basketball quotes shown with a drawn face of their speaker: the quote of the day on match pages,
// quotes in the coach's panels and the gallery in the manual. A quote's text is the catalogue text of
// "quotes." and its id; its speaker's name that of "quotePeople." and the person key. This module
// holds the quote ids, how each speaker is drawn, each quote's tone and the pools quotes are picked
// from.
//
//   const std::string& id = quoteOfTheDay({QuoteTone::wisdom, QuoteTone::fire});
//   std::string text = translate("quotes." + id);

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hv {

enum class QuoteTone { funny, wisdom, fire, call };

std::string_view quoteToneName(QuoteTone tone);

// How an unnamed speaker (or a person) looks beyond face parts.
struct QuoteLook {
    struct Greyed {
        std::string hair;
        std::string brow;
    };
    struct Suit {
        std::string jacket;  // colour texts
        std::string tie;
    };
    std::optional<Greyed> greyed;
    std::optional<std::string> wrinkles;  // "light" or "deep"
    std::optional<Suit> suit;
    std::optional<std::string> glasses;  // a style such as "square"
    bool headset = false;
};

// A speaker of the person table: face parts, look, and whether the person is a fictional character.
struct QuotePerson {
    std::array<int, 6> face{};
    QuoteLook look;
    bool fictional = false;
};

// How a quote's speaker is drawn: eyes and mouth always; the rest from the person when `person` is
// set, otherwise from `face` and `look`.
struct QuoteFaceSpec {
    int eyes = 0;
    int mouth = 0;
    std::optional<std::string> person;
    std::optional<std::array<int, 6>> face;
    std::optional<QuoteLook> look;
    std::optional<QuoteTone> tone;
};

// The quote ids in their fixed order (retired quotes left out).
const std::vector<std::string>& quoteIds();
bool isQuoteId(std::string_view id);
// The face entry of a quote, none for an unknown id.
const QuoteFaceSpec* quoteFaceSpec(std::string_view id);
// The person of the person table with that key, none when unknown.
const QuotePerson* quotePerson(std::string_view key);

// The entry's tone; without one, funny when its person is fictional; otherwise none.
std::optional<QuoteTone> quoteTone(std::string_view id);

// The ids whose tone is one of `tones`, in list order (all ids for no tones, or when none qualifies).
// The pool of a set of tones is computed once; the order of the request does not matter.
const std::vector<std::string>& quotePool(const std::vector<QuoteTone>& tones);

// The pool entry of a day: `day` (days since the epoch, by default today in UTC) modulo the pool size.
const std::string& quoteOfTheDay(const std::vector<QuoteTone>& tones,
                                 std::optional<std::int64_t> day = std::nullopt);

}  // namespace hv
