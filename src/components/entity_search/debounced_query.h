#pragma once
// DebouncedQuery: the search text a list filters by, applied once typing pauses. Every change of the
// search field goes to update(); a non-empty text is applied after the delay (250 ms) without a further
// change, an empty text at once, so clearing the field shows everything without waiting. flush() applies
// the pending text at once (the field's submit). Listeners are told when the applied text changes.
//
//   auto query = std::make_shared<DebouncedQuery>();
//   auto remove = query->addListener([this] { setState(); });
//   field: .onChanged = [query](const std::string& t) { query->update(t); },
//          .onSubmitted = [query](const std::string&) { query->flush(); }

#include <string>

#include "toolkit/core/listenable.h"
#include "toolkit/core/scheduler.h"

namespace hv {

class DebouncedQuery final : public ui::ChangeNotifier {
public:
    static constexpr ui::Duration kDelay = std::chrono::milliseconds(250);

    explicit DebouncedQuery(std::string initial = {}, ui::Duration delay = kDelay);
    // Cancels the pending timer.
    ~DebouncedQuery() override;

    // The applied text.
    const std::string& value() const { return applied_; }
    // The text still waiting for the pause (none once applied or flushed).
    bool pending() const { return pending_; }

    // Ignored when equal to the last text given; otherwise the text waits for the delay (any earlier
    // wait starts again), or is applied at once when empty.
    void update(const std::string& text);
    // Applies the waiting text at once; nothing when none waits.
    void flush();
    // Applies `text` at once, dropping any wait.
    void flush(const std::string& text);

private:
    void apply(const std::string& text);

    ui::Duration delay_;
    std::string last_;
    std::string applied_;
    bool pending_ = false;
    ui::Timer timer_;
};

}  // namespace hv
