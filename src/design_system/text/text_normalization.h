#pragma once
// The text rules HvText applies before layout:
// - one-line white-space collapsing, like CSS "white-space: normal" with both ends trimmed, for plain
//   text and across the spans of a rich text (white space is exactly tab, line feed, form feed,
//   carriage return and blank; the no-break space is ordinary);
// - removal of one trailing line break from multi-line plain text;
// - upper-casing for a language (Turkish and Azerbaijani dotted capital I), also of rich text.
// Inputs that need no change come back as they are, without copying.
//
//   collapseWhiteSpace("  Hello \n  world  ");      // "Hello world"
//   upperCaseForLocale("istanbul", "tr-TR");        // "İSTANBUL"

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/painting/text_span.h"

namespace hv {

bool isCollapsibleWhiteSpace(char32_t c);
bool needsWhiteSpaceCollapse(std::string_view text);
std::string collapseWhiteSpace(std::string_view text);
// The span itself when its plain text needs no collapsing.
ui::InlineSpanPtr collapseSpanWhiteSpace(const ui::InlineSpanPtr& span);
// Removes one trailing line feed (with a carriage return right before it).
std::string trimTrailingLineBreak(std::string_view text);

// The language subtag of `languageTag` (up to the first "-" or "_", lower-cased) decides: "tr" and "az"
// turn every "i" into "İ" first; then the whole text is upper-cased. Absent tag: the current language.
std::string upperCaseForLocale(std::string_view text, std::optional<std::string_view> languageTag = std::nullopt);
// Every text span's text upper-cased; other spans unchanged; styles, recognisers, cursors and labels kept.
ui::InlineSpanPtr upperCaseSpan(const ui::InlineSpanPtr& span, std::optional<std::string_view> languageTag);

}  // namespace hv
