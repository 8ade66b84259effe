#pragma once
// When is a new provider state "the same" as the old one?
//
// A provider tells its dependants and listeners only when its new state is not equal to the old one.
// Equality is per type:
// - a type with operator== uses it (records compare by value, std::optional and containers by their
//   elements);
// - std::shared_ptr (the usual holder of an immutable record, `std::shared_ptr<const Record>`) and raw
//   pointers compare by identity, through their own operator==: keeping the same object for
//   unchanged data is what spares the dependants a rebuild;
// - a type without operator== (std::function, service bundles) never compares equal, so every new
//   value is a change.
// A type can choose otherwise by specialising StateEquality<T>.

#include <concepts>

namespace ui {

template <class T>
struct StateEquality {
    static bool equal(const T& a, const T& b) {
        if constexpr (requires {
                          { a == b } -> std::convertible_to<bool>;
                      }) {
            return static_cast<bool>(a == b);
        } else {
            return false;
        }
    }
};

template <class T>
bool stateEquals(const T& a, const T& b) {
    return StateEquality<T>::equal(a, b);
}

}  // namespace ui
