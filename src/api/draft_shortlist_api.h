#pragma once
// The manager's shortlist of at most three prospects per team and draft class. It has no endpoint of
// its own: every shortlist lives in one document, the user preference "DraftShortlist", whose
// additional text is a JSON object from "<teamId>:<seasonId>" to a list of prospect ids.
//
// A save reads the whole document, changes one entry and writes the document back. Saves therefore
// run one at a time, each reading the document afresh after the previous one was written, so that two
// quick edits (even of different teams) never lose one another.

#include <string>
#include <vector>

#include "toolkit/core/future.h"

namespace hv {

class DraftShortlistApi {
public:
    // The stored ids without repeats (the first kept), at most three; none when nothing is stored or
    // the document cannot be read.
    ui::Future<std::vector<std::string>> getDraftShortlist(std::string teamId, std::string seasonId) const;
    // Stores the ids without repeats, at most three; no ids removes the entry. A document that cannot be
    // read is replaced by one holding only this entry.
    ui::Future<void> saveDraftShortlist(std::string teamId, std::string seasonId,
                                        std::vector<std::string> ids) const;
};

}  // namespace hv
