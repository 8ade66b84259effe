#include "src/api/headlines.h"

#include "src/api/models/json_readers.h"

namespace hv {

namespace {

std::optional<std::string> textOrNone(const ui::Json& value) {
    auto text = jsonStringOrNull(value);
    if (text && text->empty()) return std::nullopt;
    return text;
}

}  // namespace

HeadlineItem HeadlineItem::fromJson(const ui::Json& json) {
    HeadlineItem item;
    item.id = jsonString(json["id"]);
    item.type = jsonString(json["type"]);
    item.publishedAt = jsonString(json["publishedAt"]);
    item.teamId = textOrNone(json["teamId"]);
    const ui::Json& target = json["target"];
    if (target.isObject()) {
        const ui::Json& screen = target.contains("screen") ? target["screen"] : target["kind"];
        item.target = HeadlineTarget{jsonString(screen), jsonMap(target["params"])};
    }
    if (json["parameters"].isArray()) {
        for (const auto& parameter : json["parameters"].asArray()) item.parameters.push_back(jsonString(parameter));
    }
    if (json["story"].isObject()) {
        auto story = std::make_shared<HeadlineStory>();
        if (json["story"]["teams"].isArray()) {
            for (const auto& team : json["story"]["teams"].asArray()) {
                story->teams.push_back(HeadlineStoryTeam{jsonString(team["teamId"])});
            }
        }
        item.story = std::move(story);
    }
    return item;
}

const HeadlineStory& headlineStoryOf(const HeadlineItem& item) {
    static const HeadlineStory empty;
    return item.story ? *item.story : empty;
}

std::vector<HeadlineItem> headlineItemsOf(const ui::Json& reply) {
    const ui::Json* list = &reply;
    if (reply.isObject()) list = reply.contains("items") ? &reply["items"] : &reply["headlines"];
    std::vector<HeadlineItem> items;
    if (!list->isArray()) return items;
    for (const auto& entry : list->asArray()) {
        if (entry.isObject()) items.push_back(HeadlineItem::fromJson(entry));
    }
    return items;
}

ui::Future<std::vector<HeadlineItem>> HeadlinesApi::getMyHeadlines(std::string teamId, bool includeGameWide) const {
    ui::JsonObject body;
    body.set("teamId", teamId);
    if (!includeGameWide) body.set("includeGameWide", false);
    return read<std::vector<HeadlineItem>>(
        "/headline/GetMyHeadlines", ui::Json(std::move(body)),
        {.decode = &headlineItemsOf, .retryTransient = true, .timeout = ui::seconds(30)});
}

ui::Future<TeamHeadlinesPage> HeadlinesApi::getTeamHeadlines(std::string teamId, std::int64_t offset,
                                                             std::int64_t size) const {
    ui::Future<std::vector<HeadlineItem>> items =
        read<std::vector<HeadlineItem>>("/headline/GetTeamHeadlines",
                                        jsonBody({{"teamId", teamId}, {"offset", offset}, {"size", size}}),
                                        {.decode = &headlineItemsOf});
    return items.then([offset, size](const std::vector<HeadlineItem>& list) {
        const auto count = static_cast<std::int64_t>(list.size());
        return TeamHeadlinesPage{list, count == size, offset + count};
    });
}

}  // namespace hv
