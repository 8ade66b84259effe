#pragma once
// Path patterns of the linking table: segments separated by "/"; ":name" is a parameter, "?" after it
// makes it optional, "(regex)" after the name restricts it; "*" matches anything; other segments are
// literal.
//
//   parsePathPattern("league/:competitionId?/games")
//     -> [{"league"}, {":competitionId?", param "competitionId", optional}, {"games"}]

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hv {

// A malformed pattern.
class PathFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Two patterns of one table that lead to different screens.
class PathConflictError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

struct PatternPart {
    std::string segment;               // as written, for example ":competitionId?"
    std::optional<std::string> param;  // the parameter name; absent for a literal segment
    std::optional<std::string> regex;  // the restricting expression, absent when none
    bool optional = false;
    friend bool operator==(const PatternPart&, const PatternPart&) = default;
};

// Throws PathFormatError for a malformed pattern.
std::vector<PatternPart> parsePathPattern(std::string_view pattern);

}  // namespace hv
