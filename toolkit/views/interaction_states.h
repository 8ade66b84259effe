#pragma once
// The standard interaction states of a control (hovered, focused, pressed, ...) as a small set, and a
// change notifier holding the current set. A control keeps its states in a controller; what depends on
// them (a colour, a cursor) is resolved from the set again whenever the controller notifies, without
// rebuilding the control's content.

#include <cstdint>
#include <initializer_list>

#include "toolkit/core/listenable.h"

namespace ui {

enum class InteractionState : std::uint8_t {
    hovered,
    focused,
    pressed,
    dragged,
    selected,
    scrolledUnder,
    disabled,
    error
};

class InteractionStates {
public:
    constexpr InteractionStates() = default;
    constexpr InteractionStates(std::initializer_list<InteractionState> states) {
        for (InteractionState s : states) bits_ |= bit(s);
    }
    constexpr bool has(InteractionState s) const { return (bits_ & bit(s)) != 0; }
    constexpr InteractionStates with(InteractionState s, bool on = true) const {
        InteractionStates out = *this;
        out.bits_ = on ? (bits_ | bit(s)) : (bits_ & static_cast<std::uint16_t>(~bit(s)));
        return out;
    }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr bool operator==(const InteractionStates&) const = default;

private:
    static constexpr std::uint16_t bit(InteractionState s) {
        return static_cast<std::uint16_t>(1u << static_cast<unsigned>(s));
    }
    std::uint16_t bits_ = 0;
};

class InteractionStatesController final : public ChangeNotifier {
public:
    explicit InteractionStatesController(InteractionStates initial = {}) : value_(initial) {}
    const InteractionStates& value() const { return value_; }
    // Notifies only when the set changes.
    void update(InteractionState state, bool on) { setValue(value_.with(state, on)); }
    void setValue(InteractionStates value) {
        if (value == value_) return;
        value_ = value;
        notifyListeners();
    }

private:
    InteractionStates value_;
};

}  // namespace ui
