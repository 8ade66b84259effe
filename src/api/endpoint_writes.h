#pragma once
// What the writes of the endpoint objects do after the server accepted them, and the small reply
// rules several objects share.
//
//   return afterWrite(apiPost<void>("/user/ChangeUsername", {.body = body}),
//                     [] { invalidateReads({"/user/GetMe", "/user/GetProfile"}); });
//
// A failed write runs nothing afterwards: no read is dropped and no listener is told.

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "src/api/models/json_readers.h"
#include "src/api/read_cache.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"

namespace hv {

// Runs `after` once `write` succeeded and passes the write's result on. When `after` throws, the
// write's caller gets that failure.
template <class T, class F>
ui::Future<T> afterWrite(const ui::Future<T>& write, F after) {
    if constexpr (std::is_void_v<T>) {
        return write.then([after = std::move(after)]() mutable { after(); });
    } else {
        return write.then([after = std::move(after)](const T& value) mutable {
            after();
            return value;
        });
    }
}

// A write whose success drops the reads under the prefixes, in one invalidation.
template <class T>
ui::Future<T> dropAfter(const ui::Future<T>& write, std::vector<std::string> prefixes) {
    return afterWrite(write, [prefixes = std::move(prefixes)] { invalidateReads(prefixes); });
}

// A list that only an object reply carries: the list under `key` when the reply is an object (a bare
// list gives nothing), each element through the reader.
template <class Reader>
std::vector<JsonReadResult<Reader>> readListInMember(const ui::Json& reply, std::string_view key,
                                                     Reader&& reader) {
    if (!reply.isObject()) return {};
    return jsonList(reply[key], reader);
}

// The reply when it is a JSON text, otherwise the empty text.
inline std::string textReply(const ui::Json& reply) {
    return reply.isString() ? reply.asString() : std::string();
}

// A body that is a JSON object of the given members, in order.
inline ui::Json bodyOf(std::initializer_list<std::pair<std::string_view, ui::Json>> members) {
    return ui::Json::object(members);
}

}  // namespace hv
