#pragma once
// Translated texts with inline markers: a marker token (U+E000, a name, U+E001) passed as a
// placeholder value shows where that value landed in the translated text, so it can be styled.
//
//   const std::string date = inlineMarker("survey-date");
//   auto spans = buildMarkedTextSpans(translate("other.surveyTakenOn", {{"date", date}}),
//                                     {{date, boldDateSpan}});

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/painting/text_span.h"

namespace hv {

std::string inlineMarker(std::string_view name);

// Plain runs for the text between markers, the given run for each marker; the longest token wins
// where one token contains another. No markers: one plain run with the whole text.
std::vector<ui::InlineSpanPtr> buildMarkedTextSpans(
    std::string_view text, const std::vector<std::pair<std::string, ui::InlineSpanPtr>>& markers);

}  // namespace hv
