// The gesture arena's rules, as a table of scripts: members join, the host closes and sweeps, members
// accept, reject, hold and release; the log says who won and who lost, in order.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "toolkit/core/fake_clock.h"
#include "toolkit/rendering/gesture_arena.h"

namespace {

using ui::GestureDisposition;

class Member final : public ui::GestureArenaMember {
public:
    Member(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void acceptGesture(int pointer) override { log_.push_back(name_ + " won " + std::to_string(pointer)); }
    void rejectGesture(int pointer) override { log_.push_back(name_ + " lost " + std::to_string(pointer)); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

struct Case {
    const char* name;
    // Steps, one word each: "+A" joins A, "close", "sweep", "hold", "release", "A!" A accepts, "A-" A
    // rejects, "~A" destroys A, "tick" runs the microtasks. Pointer 1 throughout.
    std::vector<std::string> steps;
    std::vector<std::string> expected;
};

const Case kCases[] = {
    {"a lone member wins in a microtask after the close", {"+A", "close", "tick"}, {"A won 1"}},
    {"nothing is decided before the microtask", {"+A", "close"}, {}},
    {"the sweep gives the first member the win", {"+A", "+B", "close", "sweep"}, {"A won 1", "B lost 1"}},
    {"an accept while open waits for the close, then the others lose first",
     {"+A", "+B", "B!", "close"},
     {"A lost 1", "B won 1"}},
    {"an accept after the close wins at once", {"+A", "+B", "close", "B!"}, {"A lost 1", "B won 1"}},
    {"a rejection leaving one member lets it win by default",
     {"+A", "+B", "close", "A-", "tick"},
     {"A lost 1", "B won 1"}},
    {"everyone rejecting leaves no winner",
     {"+A", "+B", "close", "A-", "B-", "tick", "sweep"},
     {"A lost 1", "B lost 1"}},
    {"a held arena sweeps only when released",
     {"+A", "+B", "close", "hold", "sweep", "release"},
     {"A won 1", "B lost 1"}},
    {"a decided arena ignores later resolutions",
     {"+A", "+B", "close", "A!", "B!", "sweep"},
     {"B lost 1", "A won 1"}},
    {"a member that went away drops out", {"+A", "+B", "close", "~A", "sweep"}, {"B won 1"}},
    {"the first eager winner keeps it",
     {"+A", "+B", "+C", "C!", "B!", "close"},
     {"A lost 1", "B lost 1", "C won 1"}},
};

class ArenaTable : public ::testing::TestWithParam<Case> {};

TEST_P(ArenaTable, Resolves) {
    const Case& c = GetParam();
    ui::FakeClock clock;
    auto arena = std::make_shared<ui::GestureArenaManager>();
    std::vector<std::string> log;
    std::map<std::string, std::shared_ptr<Member>> members;
    std::map<std::string, ui::GestureArenaEntry> entries;
    for (const std::string& step : c.steps) {
        if (step == "close") {
            arena->close(1);
        } else if (step == "sweep") {
            arena->sweep(1);
        } else if (step == "hold") {
            arena->hold(1);
        } else if (step == "release") {
            arena->release(1);
        } else if (step == "tick") {
            clock.flushMicrotasks();
        } else if (step[0] == '+') {
            const std::string name = step.substr(1);
            members[name] = std::make_shared<Member>(name, log);
            entries[name] = arena->add(1, members[name]);
        } else if (step[0] == '~') {
            members.erase(step.substr(1));
        } else if (step.back() == '!') {
            entries[step.substr(0, step.size() - 1)].resolve(GestureDisposition::accepted);
        } else if (step.back() == '-') {
            entries[step.substr(0, step.size() - 1)].resolve(GestureDisposition::rejected);
        } else {
            FAIL() << "unknown step " << step;
        }
    }
    EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Arena, ArenaTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(Arena, AnEntryOutlivingItsArenaIsHarmless) {
    ui::FakeClock clock;
    std::vector<std::string> log;
    auto member = std::make_shared<Member>("A", log);
    ui::GestureArenaEntry entry;
    {
        auto arena = std::make_shared<ui::GestureArenaManager>();
        entry = arena->add(7, member);
    }
    entry.resolve(GestureDisposition::accepted);
    EXPECT_TRUE(log.empty());
}

}  // namespace
