#pragma once
// A notifier holding a value that tests replace, for tests of the provider container and of the
// views bound to it.

#include <memory>
#include <utility>

#include "toolkit/state/providers.h"

namespace ui::testing_support {

template <class T>
class Cell : public Notifier<T> {
public:
    explicit Cell(T initial) : initial_(std::move(initial)) {}
    T build() override { return initial_; }
    void set(T value) { this->setState(std::move(value)); }

private:
    T initial_;
};

// The notifier factory of a NotifierProvider<Cell<T>> starting at `initial`.
template <class T>
auto cellOf(T initial) {
    return [initial] { return std::make_shared<Cell<T>>(initial); };
}

}  // namespace ui::testing_support
