#pragma once
// The one debug-output function. Callers give their own fixed prefix ("[read] ", "[state] ", ...).
// Never pass a token, password, code or a body marked for redaction.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

void debugLog(std::string_view message);

// Captures every line printed while it lives (tests assert on what was logged). Lines still go to
// standard error unless `silent` is set. Captures nest; the innermost one receives the lines.
class DebugLogCapture {
public:
    explicit DebugLogCapture(bool silent = true);
    ~DebugLogCapture();
    DebugLogCapture(const DebugLogCapture&) = delete;
    DebugLogCapture& operator=(const DebugLogCapture&) = delete;

    std::vector<std::string> lines() const;
    // True when some captured line contains `text`.
    bool contains(std::string_view text) const;
    void clear();

private:
    friend void debugLog(std::string_view);
    bool silent_;
    DebugLogCapture* previous_;
    std::vector<std::string> lines_;
};

}  // namespace ui
