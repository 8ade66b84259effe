#include "src/api/release_notes_api.h"

#include "src/api/api_client.h"
#include "src/api/endpoint_writes.h"
#include "src/api/read_cache.h"

namespace hv {

namespace {
std::optional<ReleaseNote> readUnseen(const ui::Json& reply) {
    if (!reply.isObject() || reply["note"].isNull()) return std::nullopt;
    return ReleaseNote::fromJson(reply["note"]);
}
}  // namespace

ui::Future<std::optional<ReleaseNote>> ReleaseNotesApi::getUnseen() const {
    return apiPost<std::optional<ReleaseNote>>("/releasenote/GetUnseen",
                                               {.body = ui::Json::object(), .decode = &readUnseen});
}

ui::Future<ReleaseNote> ReleaseNotesApi::getReleaseNote(std::string version) const {
    return readPost<ReleaseNote>("/public/GetReleaseNote", bodyOf({{"version", std::move(version)}}),
                                 {.decode = &ReleaseNote::fromJson});
}

ui::Future<ReleaseNotesPage> ReleaseNotesApi::getReleaseNotes(std::int64_t size, std::int64_t offset) const {
    return readPost<ReleaseNotesPage>("/public/GetReleaseNotes", bodyOf({{"offset", offset}, {"size", size}}),
                                      {.decode = &ReleaseNotesPage::fromJson});
}

ui::Future<void> ReleaseNotesApi::markSeen(std::string releaseNoteId) const {
    return apiPost<void>("/releasenote/MarkSeen",
                         {.body = bodyOf({{"releaseNoteId", std::move(releaseNoteId)}})});
}

}  // namespace hv
