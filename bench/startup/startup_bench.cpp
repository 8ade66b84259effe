// Start-up time of the real client on the offscreen platform: from process start to its first painted
// frame, as the client's own log line says ("[boot] first frame painted <ms> ms after start", measured
// from static initialisation), and as seen from outside (from starting the process to reading that
// line, which adds loading the program and its libraries). Next to it, in the same run, the floor of the
// stack: a minimal Qt Widgets program opening one window, measured the same two ways.
//
// Every run gets an empty home (a first start: the splash plays); the process is then terminated.
// After the benchmarks, a summary prints the medians, the ratio to the floor and the machine's load.
//
//   build/release/bench/startup/startup_bench

#include <benchmark/benchmark.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kFirstFrameLine = "[boot] first frame painted ";

struct Sample {
    double reportedMs;  // the program's own log line
    double outsideMs;   // process start to reading the line
};

std::map<std::string, std::vector<Sample>>& samples() {
    static std::map<std::string, std::vector<Sample>> all;
    return all;
}

std::string loadAverage() {
    QFile file("/proc/loadavg");
    if (!file.open(QIODevice::ReadOnly)) return "unknown";
    return file.readAll().trimmed().toStdString();
}

// Starts the program, waits (bounded) for its first-frame line, terminates it. Empty when it never came.
std::optional<Sample> startOnce(const char* binary) {
    QTemporaryDir home;
    if (!home.isValid()) return std::nullopt;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.path() + "/data");
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("XDG_RUNTIME_DIR", home.path());
    env.insert("HV_ASSETS_DIR", QStringLiteral(HV_SOURCE_DIR "/assets"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);

    QElapsedTimer outside;
    outside.start();
    process.start(binary, {});
    std::string output;
    std::optional<Sample> sample;
    QDeadlineTimer deadline(30'000);
    while (!sample && !deadline.hasExpired() && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(50);
        output += process.readAll().toStdString();
        const auto at = output.find(kFirstFrameLine);
        if (at == std::string::npos || output.find('\n', at) == std::string::npos) continue;
        const double outsideMs = static_cast<double>(outside.nsecsElapsed()) / 1e6;
        sample = Sample{std::stod(output.substr(at + std::char_traits<char>::length(kFirstFrameLine))), outsideMs};
    }
    process.terminate();
    if (!process.waitForFinished(30'000)) {
        process.kill();
        process.waitForFinished(5'000);
    }
    if (!sample) std::fprintf(stderr, "%s never painted:\n%s\n", binary, output.c_str());
    return sample;
}

void measure(benchmark::State& state, const std::string& name, const char* binary) {
    for (auto _ : state) {
        const std::optional<Sample> sample = startOnce(binary);
        if (!sample) {
            state.SkipWithError("the program never logged its first frame");
            return;
        }
        samples()[name].push_back(*sample);
        state.SetIterationTime(sample->reportedMs / 1000);
    }
}

void BM_ClientFirstFrame(benchmark::State& state) { measure(state, "client", HV_CLIENT_BINARY); }
void BM_QtWidgetsFloor(benchmark::State& state) { measure(state, "floor", HV_FLOOR_BINARY); }

BENCHMARK(BM_QtWidgetsFloor)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientFirstFrame)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double medianOf(const std::string& name, double Sample::*field) {
    std::vector<double> values;
    for (const Sample& s : samples()[name]) values.push_back(s.*field);
    return median(values);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const std::string loadBefore = loadAverage();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (samples()["client"].empty() || samples()["floor"].empty()) return 0;

    const double client = medianOf("client", &Sample::reportedMs);
    const double floor = medianOf("floor", &Sample::reportedMs);
    const double clientOutside = medianOf("client", &Sample::outsideMs);
    const double floorOutside = medianOf("floor", &Sample::outsideMs);
    std::printf("\nFirst painted frame, median of %zu starts each (ms):\n", samples()["client"].size());
    std::printf("  %-34s %8s %8s %8s\n", "", "client", "floor", "ratio");
    std::printf("  %-34s %8.1f %8.1f %8.2f\n", "from static init (own log line)", client, floor,
                floor > 0 ? client / floor : 0);
    std::printf("  %-34s %8.1f %8.1f %8.2f\n", "from process start (outside)", clientOutside, floorOutside,
                floorOutside > 0 ? clientOutside / floorOutside : 0);
    std::printf("Aim: under 300 ms and within 1.5x of the floor.\n");
    std::printf("Load average before: %s; after: %s\n", loadBefore.c_str(), loadAverage().c_str());
    return 0;
}
