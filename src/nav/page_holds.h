#pragma once
// Holds that keep a covered page built: a page with unsaved work (an edited form, a pending arena
// change) holds its stack entry while it has something to lose, so the stack view does not drop it
// when another page covers it. Several holders of one entry combine.
//
//   const auto token = newPageHoldToken();
//   setPageHold(*entry, token, true);    // entry->keepMounted() turns true
//   pageIsHeld(*hubEntry);               // also true when an entry of the hub's child stack is held

#include <cstdint>

#include "toolkit/core/listenable.h"

namespace hv {

class StackEntry;

// A fresh identity for one holder (never reused in the process).
std::uint64_t newPageHoldToken();

// Adds or removes the holder; the entry's keepMounted flag follows whether any holder is left.
void setPageHold(StackEntry& entry, std::uint64_t token, bool hold);

// The entry is held, or an entry of its child stack is (recursively).
bool pageIsHeld(const StackEntry& entry);

// Raised by one whenever some entry's keepMounted flag flips.
ui::ValueNotifier<std::int64_t>& pageHoldsChanged();

}  // namespace hv
