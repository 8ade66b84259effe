// Starts the real client program on the offscreen platform, waits until it has painted its first frame
// (its own start-up log line), asks it to close and checks that it ends cleanly, having saved its
// window; then starts it again within three minutes: no splash this time, the window restored.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct ClientRun {
    std::string output;
    bool sawFirstFrame = false;
    int exitCode = -1;
    bool crashed = false;
};

QProcessEnvironment clientEnvironment(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home);
    env.insert("XDG_DATA_HOME", home + "/data");
    env.insert("XDG_CONFIG_HOME", home + "/config");
    env.insert("XDG_CACHE_HOME", home + "/cache");
    env.insert("XDG_RUNTIME_DIR", home);
    const QString source = qEnvironmentVariable("HV_SOURCE_DIR", HV_TEST_SOURCE_DIR);
    env.insert("HV_ASSETS_DIR", source + "/assets");
    // Sanitizer builds: the process-lifetime allocations of Qt and fontconfig are not leaks.
    env.insert("LSAN_OPTIONS", "suppressions=" + source + "/scripts/lsan.supp:print_suppressions=0");
    return env;
}

// Bounded waits on a real process: the client is never given more than the deadline.
ClientRun runClientUntilFirstFrame(const QString& home) {
    ClientRun run;
    QProcess client;
    client.setProcessEnvironment(clientEnvironment(home));
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(HV_CLIENT_BINARY, {});
    if (!client.waitForStarted(30'000)) return run;
    QDeadlineTimer deadline(90'000);
    while (!run.sawFirstFrame && !deadline.hasExpired() && client.state() == QProcess::Running) {
        client.waitForReadyRead(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 1000)));
        run.output += client.readAll().toStdString();
        run.sawFirstFrame = run.output.find("[boot] first frame painted") != std::string::npos;
    }
    client.terminate();  // SIGTERM: the client closes its window as the close button would
    if (!client.waitForFinished(60'000)) {
        client.kill();
        client.waitForFinished(10'000);
    }
    run.output += client.readAll().toStdString();
    run.exitCode = client.exitCode();
    run.crashed = client.exitStatus() != QProcess::NormalExit;
    return run;
}

TEST(ClientSmoke, StartsPaintsItsSplashAndClosesCleanly) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());

    const ClientRun first = runClientUntilFirstFrame(home.path());
    EXPECT_TRUE(first.sawFirstFrame) << first.output;
    EXPECT_FALSE(first.crashed) << first.output;
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("[boot] storage "), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("splash shown"), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("while booting"), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("AddressSanitizer"), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("runtime error"), std::string::npos) << first.output;

    QFile preferences(home.path() + "/data/hoopvale/preferences.json");
    ASSERT_TRUE(preferences.open(QIODevice::ReadOnly)) << preferences.fileName().toStdString();
    const std::string stored = preferences.readAll().toStdString();
    EXPECT_NE(stored.find("hv.desktop.windowState"), std::string::npos) << stored;
    EXPECT_NE(stored.find("hv.bootSplash.lastShownAt"), std::string::npos) << stored;

    const ClientRun second = runClientUntilFirstFrame(home.path());
    EXPECT_TRUE(second.sawFirstFrame) << second.output;
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("splash skipped"), std::string::npos) << second.output;
}

}  // namespace
