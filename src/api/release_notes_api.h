#pragma once
// The game's release notes (public) and the one note the manager has not seen yet.

#include <cstdint>
#include <optional>
#include <string>

#include "src/api/models/account.g.h"
#include "src/api/models/user.g.h"
#include "toolkit/core/future.h"

namespace hv {

class ReleaseNotesApi {
public:
    // Never cached; none when the reply holds no note.
    ui::Future<std::optional<ReleaseNote>> getUnseen() const;
    // Shared while in flight, never held.
    ui::Future<ReleaseNote> getReleaseNote(std::string version) const;
    ui::Future<ReleaseNotesPage> getReleaseNotes(std::int64_t size, std::int64_t offset = 0) const;
    ui::Future<void> markSeen(std::string releaseNoteId) const;
};

}  // namespace hv
