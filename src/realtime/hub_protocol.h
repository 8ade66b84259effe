#pragma once
// The JSON hub protocol on the wire: every message is one compact JSON object followed by the record
// separator 0x1E. A frame may carry several records and a record may be split over frames, so
// received text goes through a HubRecordBuffer that hands out complete records only.
//
//   HubRecordBuffer buffer;
//   buffer.feed(frameText, [&](std::string_view record) { handle(parseHubRecord(record)); return true; });

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/core/json.h"

namespace hv {

inline constexpr char kHubRecordSeparator = '\x1e';
// The largest record taken from a server (far above any real message). A record, or text waiting for its
// separator, past it ends the connection; sockets refuse messages and frames past it too.
inline constexpr std::size_t kMaxHubRecordBytes = 16 * 1024 * 1024;

// Message types of the protocol. Types the client does not handle (stream items and the like) are
// ignored.
enum class HubMessageType : std::int64_t {
    invocation = 1,
    streamItem = 2,
    completion = 3,
    streamInvocation = 4,
    cancelInvocation = 5,
    ping = 6,
    close = 7,
};

// Text accumulator for records split over frames, bounded by a record limit.
class HubRecordBuffer {
public:
    explicit HubRecordBuffer(std::size_t maxRecordBytes = kMaxHubRecordBytes)
        : maxRecordBytes_(maxRecordBytes) {}

    // Appends `text` and calls `onRecord` with every record it completes, in order, skipping empty
    // pieces between separators. What follows the last separator waits for the next frame.
    // `onRecord` returns false to drop the rest of this frame (its socket is gone). Returns false when
    // a record, or the text waiting for its separator, is longer than the limit: the buffer is then
    // emptied and the rest of the frame dropped.
    template <class OnRecord>
    bool feed(std::string_view text, OnRecord&& onRecord);

    // Empties the buffer and gives its memory back.
    void clear() { std::string().swap(pending_); }
    std::size_t pendingSize() const { return pending_.size(); }

private:
    std::size_t maxRecordBytes_;
    std::string pending_;
};

// The first text on every new socket: {"protocol":"json","version":1} and the separator.
std::string hubHandshakeRequest();
// {"type":1,"invocationId":"<id>","target":<target>,"arguments":[...]} and the separator. Throws
// ui::JsonTypeError when an argument holds a number JSON cannot carry (NaN, infinity).
std::string hubInvocationRecord(std::string_view invocationId, std::string_view target,
                                const ui::JsonArray& arguments);
// {"type":6} and the separator.
std::string hubPingRecord();

// Parses one record. Throws ui::JsonFormatError for text that is not JSON.
ui::Json parseHubRecord(std::string_view record);
// The numeric "type" of a parsed message, or nothing when it has none.
std::optional<std::int64_t> hubMessageType(const ui::Json& message);
// A JSON value as text the way the protocol's reference runtime turns it into a string: a string as it
// is, a missing value as "", anything else as its JSON text.
std::string hubText(const ui::Json* value);

// The handshake reply: nothing on success, else the error's text. A reply that is not a JSON object
// gives "Invalid handshake response".
struct HubHandshakeOutcome {
    bool ok = false;
    std::string error{};   // the server's error text, or "Invalid handshake response"
    bool invalid = false;  // the reply was not a JSON object
};
HubHandshakeOutcome readHubHandshake(std::string_view record);

// ASCII lower case: method names are matched without regard to letter case.
std::string hubMethodKey(std::string_view method);

// --- template definitions

template <class OnRecord>
bool HubRecordBuffer::feed(std::string_view text, OnRecord&& onRecord) {
    const auto overflow = [this] {
        clear();
        return false;
    };
    std::size_t separator = text.find(kHubRecordSeparator);
    if (separator == std::string_view::npos) {
        if (text.size() > maxRecordBytes_ - std::min(maxRecordBytes_, pending_.size())) return overflow();
        pending_.append(text);
        return true;
    }
    if (separator > maxRecordBytes_ - std::min(maxRecordBytes_, pending_.size())) return overflow();
    if (!pending_.empty()) {
        // The record that earlier frames started ends here; take it out before handing it on, so that
        // a callback that clears the buffer cannot pull it from under us.
        std::string first = std::move(pending_);
        pending_.clear();
        first.append(text.substr(0, separator));
        if (!first.empty() && !onRecord(std::string_view(first))) return true;
    } else if (separator > 0) {
        if (!onRecord(text.substr(0, separator))) return true;
    }
    std::size_t start = separator + 1;
    while (true) {
        separator = text.find(kHubRecordSeparator, start);
        if (separator == std::string_view::npos) break;
        if (separator - start > maxRecordBytes_) return overflow();
        if (separator > start && !onRecord(text.substr(start, separator - start))) return true;
        start = separator + 1;
    }
    if (text.size() - start > maxRecordBytes_) return overflow();
    pending_.append(text.substr(start));
    return true;
}

}  // namespace hv
