#pragma once
// The text fields feature views build with fixed settings.
//
//   economyTransactionsSearchField(searchController, autofocus, [query] { query->flush(); });

#include <functional>
#include <memory>

#include "toolkit/views/view.h"

namespace ui {
class TextEditingController;
}

namespace hv {

// The search field of the economy transactions: "shared.search" as placeholder and label, the search
// glyph in a 32 x 32 box, 42 high, start-aligned, sentence capitals, test identifier
// "economy-transactions-query". Submitting runs `onSubmit` (the screen flushes its debounced query, so
// the search runs at once).
ui::ViewPtr economyTransactionsSearchField(std::shared_ptr<ui::TextEditingController> controller, bool autofocus,
                                           std::function<void()> onSubmit);

}  // namespace hv
