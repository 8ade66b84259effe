#pragma once
// Text smileys that turn into emoji while a manager types in the composer: ":)" becomes 🙂 as soon
// as it is complete. A shortcut counts when it starts the text or follows white space, and is followed
// by white space, the end, or one of . ! ? and the comma; matching is case-sensitive. Texts are UTF-16,
// as the composer's document indexes them.
//
//   // The user typed ")" at index 4 of "hi :" (nothing replaced); the document now reads "hi :)".
//   if (auto edit = emoticonEditFor(u"hi :", 4, 0, u")")) document.replace(edit->start, edit->removed,
//   edit->inserted);

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hv {

struct EmoticonShortcut {
    std::u16string_view shortcut;
    std::u16string_view emoji;
};

// The shortcuts in matching order.
const std::vector<EmoticonShortcut>& emoticonShortcuts();

// A change of the document after an insertion was applied: replace `removed` units from `start` by
// `inserted`.
struct EmoticonEdit {
    std::size_t start = 0;
    std::size_t removed = 0;
    std::u16string inserted;
    friend bool operator==(const EmoticonEdit&, const EmoticonEdit&) = default;
};

// The edit that converts the shortcuts completed by inserting `inserted` at `index` of `document`
// (replacing `replacedLength` units there); none when nothing is converted or nothing was inserted.
// Only shortcuts that end inside the inserted text are converted.
std::optional<EmoticonEdit> emoticonEditFor(std::u16string_view document, std::size_t index,
                                            std::size_t replacedLength, std::u16string_view inserted);

}  // namespace hv
