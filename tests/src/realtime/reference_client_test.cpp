// The test hub server against the protocol's reference JavaScript client, run by Node: what our C++
// client is tested against is known to speak the real protocol.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <map>
#include <string>

#include "src/realtime/hub_protocol.h"
#include "tests/src/realtime/hub_test_server.h"
#include "tests/toolkit/platform/loopback_http_server.h"
#include "tests/toolkit/platform/qt_test_app.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/core/json.h"

namespace hv {
namespace {

using testing_http::pumpUntil;
using testing_hub::HubTestServer;

std::string sourceDir() {
    const char* root = std::getenv("HV_SOURCE_DIR");
    return root != nullptr ? root : HV_TEST_SOURCE_DIR;
}

TEST(ReferenceHubClient, ConnectsInvokesStreamsAndReceivesThroughTheTestServer) {
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    const std::string modules = sourceDir() + "/tools/hub-reference/node_modules";
    if (node.isEmpty()) GTEST_SKIP() << "Node is not installed: the reference hub client cannot run";
    if (!std::filesystem::exists(modules + "/@microsoft/signalr/package.json")) {
        GTEST_SKIP() << "the reference hub client is not installed (scripts/fetch-test-tools installs it)";
    }

    ui::FakeClock clock;
    HubTestServer server;
    ASSERT_TRUE(server.listening());
    server.completion = [](const std::string& record) -> std::optional<std::string> {
        const ui::Json message = ui::Json::parse(record);
        const std::string id = message["invocationId"].dump();
        if (message["target"] == ui::Json("Fail"))
            return R"({"type":3,"invocationId":)" + id + R"(,"error":"Nope"})";
        return R"({"type":3,"invocationId":)" + id + R"(,"result":)" + message["arguments"].dump() + "}";
    };

    QProcess process;
    process.start(node,
                  {QString::fromStdString(sourceDir() + "/tests/src/realtime/fixtures/reference_client.js"),
                   QString::fromStdString(modules), QString::fromStdString(server.url()),
                   QStringLiteral("reference-token")});
    auto saw = [&](const std::string& target) {
        for (const auto& record : server.records()) {
            if (record.text.find("\"target\":\"" + target + "\"") != std::string::npos) return true;
        }
        return false;
    };
    ASSERT_TRUE(pumpUntil(
        clock, [&] { return saw("Ready") || process.state() == QProcess::NotRunning; }, 30'000))
        << process.readAllStandardError().toStdString();
    ASSERT_TRUE(saw("Ready")) << process.readAllStandardOutput().toStdString()
                              << process.readAllStandardError().toStdString();
    server.invokeClient("Notify", R"(["hello",{"n":1}])");
    server.ping();
    server.closeWith("Server shutting down", false);
    ASSERT_TRUE(pumpUntil(
        clock, [&] { return process.state() == QProcess::NotRunning; }, 30'000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    std::map<std::string, ui::Json> lines;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (line.trimmed().isEmpty()) continue;
        const ui::Json report = ui::Json::parse(line.toStdString());
        lines[report["event"].asString()] = report;
    }
    EXPECT_TRUE(lines.count("started"));
    EXPECT_EQ(lines["echo"]["result"].dump(), R"([1,"two",{"three":3}])");
    EXPECT_NE(lines["fail"]["message"].asString().find("Nope"), std::string::npos);
    EXPECT_EQ(lines["stream"]["items"].dump(), "[1,2,3]");
    EXPECT_EQ(lines["notify"]["args"].dump(), R"(["hello",{"n":1}])");
    EXPECT_NE(lines["closed"]["error"].asString().find("Server shutting down"), std::string::npos);
    EXPECT_FALSE(lines.count("error")) << lines["error"].dump();

    // What the reference client sent: its upgrade header and the handshake first.
    ASSERT_EQ(server.upgrades().size(), 1u);
    EXPECT_EQ(server.upgrades()[0].header("Authorization"), "Bearer reference-token");
    ASSERT_FALSE(server.records().empty());
    EXPECT_EQ(ui::Json::parse(server.records()[0].text),
              ui::Json::parse(R"({"protocol":"json","version":1})"));
}

}  // namespace
}  // namespace hv
