#include "src/components/entity_search/debounced_query.h"

namespace hv {

DebouncedQuery::DebouncedQuery(std::string initial, ui::Duration delay)
    : delay_(delay), last_(initial), applied_(std::move(initial)) {}

DebouncedQuery::~DebouncedQuery() {
    timer_.cancel();
}

void DebouncedQuery::update(const std::string& text) {
    if (text == last_) return;
    last_ = text;
    timer_.cancel();
    if (text.empty()) {
        apply(text);
        return;
    }
    pending_ = true;
    timer_ = ui::startTimer(delay_, [this] { apply(last_); });
}

void DebouncedQuery::flush() {
    if (pending_) apply(last_);
}

void DebouncedQuery::flush(const std::string& text) {
    last_ = text;
    apply(text);
}

void DebouncedQuery::apply(const std::string& text) {
    timer_.cancel();
    pending_ = false;
    if (applied_ == text) return;
    applied_ = text;
    notifyListeners();
}

}  // namespace hv
