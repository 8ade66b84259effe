#pragma once
// What the chat knows of the managers and entities its messages name, and the selectors through which
// a view follows the few it shows.
// - ManagerDirectory: manager profiles remembered with the time they were learnt (at most 500, the
//   oldest go first), process-wide;
// - ChatManagersSelector: the profiles of chosen user ids, telling its listeners when one of them changes;
// - ChatReferencesSelector: the summaries of chosen references (none are known yet: references show
//   their type and id).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "src/components/chat/chat_records.h"
#include "toolkit/core/listenable.h"

namespace hv {

inline constexpr std::size_t kManagerDirectoryLimit = 500;

class ManagerDirectory : public ui::ChangeNotifier {
public:
    static ManagerDirectory& instance();

    void remember(ChatManager manager);
    std::optional<ChatManager> profileOf(const std::string& userId) const;
    std::size_t size() const { return profiles_.size(); }
    // Forgets every profile (tests; a rename of managers).
    void clear();

private:
    struct Entry {
        ChatManager manager;
        std::int64_t fetchedAtMs = 0;
        std::uint64_t order = 0;
    };
    std::map<std::string, Entry> profiles_;
    std::uint64_t counter_ = 0;
};

class ChatManagersSelector : public ui::ChangeNotifier {
public:
    explicit ChatManagersSelector(ManagerDirectory& directory = ManagerDirectory::instance());
    ~ChatManagersSelector() override;
    void select(std::vector<std::string> userIds);
    std::optional<ChatManager> profileOf(const std::string& userId) const;
    void dispose() override;

private:
    void resolve();
    ManagerDirectory& directory_;
    std::vector<std::string> ids_;
    std::map<std::string, ChatManager> resolved_;
    ui::Remover stopListening_;
};

class ChatReferencesSelector : public ui::ChangeNotifier {
public:
    void select(std::vector<ChatMetadataEntry> entries) { entries_ = std::move(entries); }
    std::optional<ChatReferenceSummary> summaryOf(const ChatMetadataEntry&) const { return std::nullopt; }

private:
    std::vector<ChatMetadataEntry> entries_;
};

}  // namespace hv
