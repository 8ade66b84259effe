#pragma once
// One message of an identity flow's form as the identity server sends it: its numeric id (the
// client picks its own text by it), the server's English text (carried along, never shown), the
// type ("error", "info", ...) and a context map ("min_length", "breaches", "code", ...).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/json.h"

namespace hv {

struct KratosUiMessage {
    std::optional<std::int64_t> id{};
    std::optional<std::string> text{};
    std::optional<std::string> type{};
    std::optional<ui::JsonObject> context{};

    // "id" from any number (its integer part), "text" and "type" only as texts, "context" only as an
    // object; anything that is not an object reads as a message with nothing set.
    static KratosUiMessage fromJson(const ui::Json& json);
    // The same four keys, leaving out what is not set.
    ui::Json toJson() const;

    friend bool operator==(const KratosUiMessage&, const KratosUiMessage&) = default;
};

// Every element of a list read with fromJson; anything but a list gives none.
std::vector<KratosUiMessage> parseMessages(const ui::Json& list);
// The messages whose type is absent or "error".
std::vector<KratosUiMessage> onlyErrors(std::vector<KratosUiMessage> messages);

}  // namespace hv
