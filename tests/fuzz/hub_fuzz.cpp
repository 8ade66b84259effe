// Fuzz target for hub frames: any bytes, cut into frames at line feeds (a frame whose first byte is
// 0x01 goes as a binary frame, the others as text), reach a connected state hub connection through a
// fake socket; the hub client frames, parses and dispatches them (handlers, completions, pings, closes,
// the availability and season-turnover events) and then runs its timers, without failing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "src/realtime/state_connection.h"
#include "tests/src/realtime/fake_hub_peer.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/core/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ui::FakeClock clock;
    {
        hv::testing_hub::FakeHubPeer peer;
        hv::StateConnection connection({
            .hubFactory =
                [&peer](const std::string& url) {
                    return hv::HubConnection::create({.url = url,
                                                      .headers = [] { return ui::HttpHeaders{}; },
                                                      .logger = [](hv::HubLogLevel, std::string_view) {},
                                                      .connector = peer.connector()});
                },
            .hubUrl = "https://hub.test/hubs/state",
            .logger = [](std::string_view) {},
            .turnoverDelayMs = [] { return std::int64_t{1000}; },
        });
        auto roster =
            connection.onEvent("UpdateTeamRoster", [](const ui::Json& payload) { (void)payload.dump(); });
        auto team = connection.subscribeTopic({hv::StateTopicKind::team, "T"});
        clock.flushMicrotasks();

        std::size_t start = 0;
        while (start <= input.size()) {
            std::size_t end = input.find('\n', start);
            if (end == std::string_view::npos) end = input.size();
            const std::string_view frame = input.substr(start, end - start);
            if (auto socket = peer.socket()) {
                if (!frame.empty() && frame.front() == '\x01') {
                    socket->sendBinary(std::string(frame.substr(1)));
                } else {
                    socket->sendText(ui::decodeUtf8Lossy(frame));  // text frames are UTF-8 on the wire
                }
            }
            clock.flushMicrotasks();
            start = end + 1;
        }
        clock.advance(ui::seconds(31));
        team.release();
        roster();
        connection.stop();
        clock.flushMicrotasks();
    }
    clock.runAllTimers(std::chrono::minutes(2));
    return 0;
}
