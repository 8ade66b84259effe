// Our Json against QJsonDocument and simdjson's own DOM on the same payload: about 5 MB shaped like
// the game server's replies (pages of records with nested objects, arrays, numbers and texts).

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <QByteArray>
#include <QJsonDocument>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/core/json.h"

namespace {

class Generator {
public:
    std::uint32_t next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state_ >> 33);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

private:
    std::uint64_t state_ = 0x5eed;
};

const char* const kFirst[] = {"Marco", "Luca",     "James", "Kevin",  "Dario",  "Aleksandar",
                              "Tomás", "Jean-Luc", "Ömer",  "Nikola", "Sergio", "Paul"};
const char* const kLast[] = {"Rossi",  "Bianchi",  "O'Neil",   "Petrović", "Müller", "García",
                             "Dubois", "Kowalski", "Nakamura", "Smith",    "Costa",  "Jensen"};
const char* const kPositions[] = {"PG", "SG", "SF", "PF", "C"};
const char* const kWords[] = {"quick",    "solid", "defender", "shooter", "from",  "the",
                              "corner",   "with",  "a",        "\"big\"", "heart", "città",
                              "rebounds", "and",   "assists",  "leader"};

void text(std::string& out, Generator& g, int words) {
    out += '"';
    for (int i = 0; i < words; ++i) {
        if (i) out += ' ';
        const char* w = kWords[g.below(16)];
        for (const char* p = w; *p; ++p) {
            if (*p == '"') out += '\\';
            out += *p;
        }
    }
    if (g.below(4) == 0) out += "\\n";
    out += '"';
}

void fixed(std::string& out, Generator& g, int whole, int decimals) {
    out += std::to_string(g.below(whole));
    out += '.';
    std::string digits = std::to_string(g.below(decimals));
    out += digits;
}

void player(std::string& out, Generator& g, int id) {
    out += "{\"id\":" + std::to_string(100000 + id);
    out += ",\"firstName\":\"";
    out += kFirst[g.below(12)];
    out += "\",\"lastName\":\"";
    out += kLast[g.below(12)];
    out += "\",\"age\":" + std::to_string(18 + g.below(20));
    out += ",\"height\":2.";
    out += std::to_string(g.below(30));
    out += ",\"weight\":";
    fixed(out, g, 130, 10);
    out += ",\"position\":\"";
    out += kPositions[g.below(5)];
    out += "\",\"salary\":" + std::to_string(50000 + g.below(5000000));
    out += ",\"contractUntil\":\"202" + std::to_string(5 + g.below(5)) + "-06-30\"";
    out += ",\"injured\":";
    out += g.below(10) == 0 ? "true" : "false";
    out += ",\"energy\":0.";
    out += std::to_string(g.below(100));
    out += ",\"ratings\":{";
    const char* const skills[] = {"shooting", "passing", "defense", "rebounding", "speed", "stamina"};
    for (int i = 0; i < 6; ++i) {
        if (i) out += ',';
        out += '"';
        out += skills[i];
        out += "\":" + std::to_string(30 + g.below(70));
    }
    out += "},\"form\":[";
    for (int i = 0; i < 5; ++i) {
        if (i) out += ',';
        if (g.below(2)) out += '-';
        fixed(out, g, 3, 100);
    }
    out += "],\"history\":[";
    const int seasons = 1 + g.below(4);
    for (int i = 0; i < seasons; ++i) {
        if (i) out += ',';
        out += "{\"season\":" + std::to_string(2020 + i) + ",\"games\":" + std::to_string(g.below(40));
        out += ",\"points\":" + std::to_string(g.below(900)) + ",\"average\":";
        fixed(out, g, 30, 1000);
        out += '}';
    }
    out += "],\"bio\":";
    text(out, g, 6 + g.below(20));
    out += ",\"tags\":[";
    const int tags = g.below(3);
    for (int i = 0; i < tags; ++i) {
        if (i) out += ',';
        text(out, g, 1);
    }
    out += "],\"agent\":null}";
}

std::string makePayload() {
    Generator g;
    std::string out =
        R"({"status":"ok","server":"eu-3","data":{"league":{"id":42,"name":"Serie A2","season":2024},"teams":[)";
    int id = 0;
    for (int team = 0; out.size() < 5 * 1000 * 1000; ++team) {
        if (team) out += ',';
        out += "{\"id\":" + std::to_string(team) + ",\"name\":";
        text(out, g, 2);
        out += ",\"budget\":" + std::to_string(g.below(20000000)) + ",\"rating\":";
        fixed(out, g, 100, 100);
        out += ",\"players\":[";
        for (int p = 0; p < 12; ++p) {
            if (p) out += ',';
            player(out, g, id++);
        }
        out += "]}";
    }
    out += R"(]},"meta":{"page":1,"cached":false,"took":0.042}})";
    return out;
}

const std::string& payload() {
    static const std::string text = makePayload();
    return text;
}

void BM_Parse_Json(benchmark::State& state) {
    const std::string& text = payload();
    for (auto _ : state) {
        ui::Json doc = ui::Json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Parse_Json)->Unit(benchmark::kMillisecond);

void BM_Parse_QJsonDocument(benchmark::State& state) {
    const std::string& text = payload();
    const QByteArray bytes = QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size()));
    for (auto _ : state) {
        QJsonParseError error;
        QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError) state.SkipWithError("QJsonDocument failed");
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Parse_QJsonDocument)->Unit(benchmark::kMillisecond);

void BM_Parse_SimdjsonDom(benchmark::State& state) {
    const simdjson::padded_string text(payload());
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(text).get(root) != simdjson::SUCCESS) state.SkipWithError("simdjson failed");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Parse_SimdjsonDom)->Unit(benchmark::kMillisecond);

// Both parsers one after the other, pair by pair, so that both see the same machine load; reports the
// median of the pairs' time ratios (the parse aim is a ratio of at most 3).
void BM_Parse_JsonToSimdjsonRatio(benchmark::State& state) {
    const std::string& text = payload();
    const simdjson::padded_string padded(text);
    simdjson::dom::parser parser;
    std::vector<double> ratios;
    double jsonTotal = 0;
    double simdjsonTotal = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        simdjson::dom::element root;
        if (parser.parse(padded).get(root) != simdjson::SUCCESS) state.SkipWithError("simdjson failed");
        benchmark::DoNotOptimize(root);
        const auto middle = std::chrono::steady_clock::now();
        {
            ui::Json doc = ui::Json::parse(text);
            benchmark::DoNotOptimize(doc);
        }
        const auto end = std::chrono::steady_clock::now();
        const double simdjsonMs = std::chrono::duration<double, std::milli>(middle - start).count();
        const double jsonMs = std::chrono::duration<double, std::milli>(end - middle).count();
        simdjsonTotal += simdjsonMs;
        jsonTotal += jsonMs;
        ratios.push_back(jsonMs / simdjsonMs);
    }
    std::sort(ratios.begin(), ratios.end());
    const auto n = static_cast<double>(ratios.size());
    state.counters["ratio_median"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    state.counters["json_ms"] = jsonTotal / n;
    state.counters["simdjson_ms"] = simdjsonTotal / n;
}
BENCHMARK(BM_Parse_JsonToSimdjsonRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Write_Json(benchmark::State& state) {
    const ui::Json doc = ui::Json::parse(payload());
    std::size_t written = 0;
    for (auto _ : state) {
        std::string text = doc.dump();
        written = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
}
BENCHMARK(BM_Write_Json)->Unit(benchmark::kMillisecond);

void BM_Write_QJsonDocument(benchmark::State& state) {
    const std::string& source = payload();
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray(source.data(), static_cast<qsizetype>(source.size())));
    std::size_t written = 0;
    for (auto _ : state) {
        QByteArray text = doc.toJson(QJsonDocument::Compact);
        written = static_cast<std::size_t>(text.size());
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
}
BENCHMARK(BM_Write_QJsonDocument)->Unit(benchmark::kMillisecond);

void BM_Write_SimdjsonDom(benchmark::State& state) {
    const simdjson::padded_string source(payload());
    simdjson::dom::parser parser;
    const simdjson::dom::element root = parser.parse(source).value();
    std::size_t written = 0;
    for (auto _ : state) {
        std::string text = simdjson::to_string(root);
        written = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
}
BENCHMARK(BM_Write_SimdjsonDom)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
