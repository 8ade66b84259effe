#pragma once
// Remembers for which key a screen's content was last shown, so that the screen clears stale content
// before it loads another key.
//
//   if (shownFor_.differsFrom(teamId)) { clearRows(); load(teamId); }
//   ... when the rows arrive: shownFor_.mark(teamId);

#include <optional>

namespace hv {

template <class Key>
class ShownFor {
public:
    // True when nothing was shown yet or another key was.
    bool differsFrom(const Key& key) const { return !shown_ || !(*key_ == key); }
    void mark(Key key) {
        key_ = std::move(key);
        shown_ = true;
    }
    bool shown() const { return shown_; }
    const std::optional<Key>& key() const { return key_; }

private:
    std::optional<Key> key_;
    bool shown_ = false;
};

}  // namespace hv
