// The data-driven layers that cover every record declared in tools/models/schema/: reader-kind
// conformance, defaults from non-object input, round trips and golden writer output. A record added
// to a schema file is walked by these tests without further code.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "model_test_support.h"
#include "src/api/models/model_registry.h"

namespace hv {
namespace {

using model_registry::allRecords;
using model_registry::FieldInfo;
using model_registry::findRecord;
using model_registry::RecordInfo;
using ui::Json;

// The hostile inputs of the conformance table, "missing" first (the key is absent).
struct Hostile {
    const char* label;
    const char* json;  // nullptr: missing
};
constexpr Hostile hostileInputs[] = {
    {"missing", nullptr}, {"null", "null"}, {"\"12\"", "\"12\""},     {"\"x\"", "\"x\""}, {"12", "12"},
    {"12.7", "12.7"},     {"true", "true"}, {"\"true\"", "\"true\""}, {"[]", "[]"},       {"{}", "{}"},
};
constexpr std::size_t hostileCount = std::size(hostileInputs);

// The value each reader kind gives for each hostile input, as JSON text. "D" stands for the field's
// default (the kind's own or a declared one), "R" for the target record read from nothing,
// "E" for the enum's default member.
const std::map<std::string, std::array<const char*, hostileCount>>& conformanceTable() {
    static const std::map<std::string, std::array<const char*, hostileCount>> table = {
        //            missing  null    "12"     "x"     12      12.7     true     "true"   []      {}
        {"text", {"D", "D", "\"12\"", "\"x\"", "\"12\"", "\"12.7\"", "\"true\"", "\"true\"", "D", "D"}},
        {"text?",
         {"null", "null", "\"12\"", "\"x\"", "\"12\"", "\"12.7\"", "\"true\"", "\"true\"", "null", "null"}},
        {"number", {"D", "D", "12", "D", "12", "12.7", "D", "D", "D", "D"}},
        {"number?", {"null", "null", "12", "null", "12", "12.7", "null", "null", "null", "null"}},
        {"real", {"D", "D", "12.0", "D", "12.0", "12.7", "D", "D", "D", "D"}},
        {"int", {"D", "D", "12", "D", "12", "12", "D", "D", "D", "D"}},
        {"int?", {"null", "null", "12", "null", "12", "12", "null", "null", "null", "null"}},
        {"flag", {"D", "D", "D", "D", "D", "D", "true", "D", "D", "D"}},
        {"flag?", {"null", "null", "null", "null", "null", "null", "true", "null", "null", "null"}},
        {"json", {"null", "null", "\"12\"", "\"x\"", "12", "12.7", "true", "\"true\"", "[]", "{}"}},
        {"record", {"R", "R", "R", "R", "R", "R", "R", "R", "R", "R"}},
        {"record?", {"null", "null", "null", "null", "null", "null", "null", "null", "null", "R"}},
        {"list", {"[]", "[]", "[]", "[]", "[]", "[]", "[]", "[]", "[]", "[]"}},
        {"list?", {"null", "null", "null", "null", "null", "null", "null", "null", "[]", "null"}},
        {"enum", {"E", "E", "E", "E", "E", "E", "E", "E", "E", "E"}},
    };
    return table;
}

std::string kindDefault(const std::string& kind) {
    if (kind == "text") return "\"\"";
    if (kind == "number" || kind == "int") return "0";
    if (kind == "real") return "0.0";
    if (kind == "flag") return "false";
    return "null";
}

std::string recordDefaults(const std::string& name) {
    const RecordInfo* target = findRecord(name);
    if (!target || !target->read) return "<no reader for " + name + ">";
    return target->read(Json()).dump();
}

// The expected JSON text of a field of `kind` read from hostile input number `index`.
std::string expected(const FieldInfo& field, const std::string& kind, std::size_t index) {
    const std::string cell = conformanceTable().at(kind)[index];
    if (cell == "D") return field.defaultJson.empty() ? kindDefault(kind) : field.defaultJson;
    if (cell == "R") return recordDefaults(field.target);
    if (cell == "E") return Json(field.enumDefault).dump();
    return cell;
}

// {"a": {"b": value}} for the path a.b.
Json atPath(const std::vector<std::string>& path, Json value) {
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        ui::JsonObject object;
        object.set(*it, std::move(value));
        value = Json(std::move(object));
    }
    return value;
}

bool lenientReader(const RecordInfo& r) {
    return r.read && !r.strict;
}

TEST(ModelLayers, RegistryIsPopulatedAndConsistent) {
    ASSERT_FALSE(allRecords().empty());
    for (const RecordInfo& r : allRecords()) {
        for (const FieldInfo& f : r.fields) {
            if (f.customRead) continue;
            EXPECT_TRUE(conformanceTable().count(f.kind)) << r.name << "." << f.name << " kind " << f.kind;
            if (r.read && (f.kind == "record" || f.kind == "record?") && !f.target.empty()) {
                const RecordInfo* target = findRecord(f.target);
                EXPECT_TRUE(target && target->read)
                    << r.name << "." << f.name << ": " << f.target << " has no reader";
            }
            if (r.read && (f.kind == "enum" || f.element == "enum")) {
                EXPECT_FALSE(f.enumDefault.empty()) << r.name << "." << f.name << ": enum without default";
            }
        }
    }
}

// Layer 1: every field of every lenient record against the table of its reader kind.
TEST(ModelLayers, ReaderKindConformance) {
    std::size_t checked = 0;
    for (const RecordInfo& r : allRecords()) {
        if (!lenientReader(r)) continue;
        for (const FieldInfo& f : r.fields) {
            if (f.customRead) continue;
            for (std::size_t i = 0; i < hostileCount; ++i) {
                const Hostile& h = hostileInputs[i];
                const Json input = h.json ? atPath(f.path, Json::parse(h.json)) : Json::object();
                const std::string got = r.read(input)[f.name].dump();
                EXPECT_EQ(got, expected(f, f.kind, i))
                    << r.name << "." << f.name << " (" << f.kind << ") read from " << h.label;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0u);
}

// Layer 1, elements: a list holding one hostile value reads that element with the element's reader.
TEST(ModelLayers, ListElementConformance) {
    static const std::map<std::string, std::string> elementKinds = {
        {"text", "text"},   {"text?", "text?"}, {"number", "number"}, {"number?", "number?"},
        {"real", "real"},   {"int", "int"},     {"int?", "int?"},     {"flag", "flag"},
        {"flag?", "flag?"}, {"json", "json"},   {"record", "record"}, {"enum", "enum"},
    };
    for (const RecordInfo& r : allRecords()) {
        if (!lenientReader(r)) continue;
        for (const FieldInfo& f : r.fields) {
            if (f.customRead || (f.kind != "list" && f.kind != "list?")) continue;
            const auto kind = elementKinds.find(f.element);
            ASSERT_NE(kind, elementKinds.end()) << r.name << "." << f.name << " element " << f.element;
            FieldInfo element = f;
            element.defaultJson.clear();
            for (std::size_t i = 1; i < hostileCount; ++i) {
                const Hostile& h = hostileInputs[i];
                const Json input = atPath(f.path, Json::array({Json::parse(h.json)}));
                const std::string got = r.read(input)[f.name].dump();
                EXPECT_EQ(got, "[" + expected(element, kind->second, i) + "]")
                    << r.name << "." << f.name << " element read from " << h.label;
            }
        }
    }
}

// Layer 2: a lenient record read from anything but an object is its all-defaults record, which is
// also the default-constructed record.
TEST(ModelLayers, NonObjectInputGivesTheDefaults) {
    for (const RecordInfo& r : allRecords()) {
        if (!lenientReader(r)) continue;
        const std::string fromEmpty = r.read(Json::object()).dump();
        for (const char* input : {"null", "[]", "\"x\"", "3", "[{\"a\": 1}]"}) {
            EXPECT_EQ(r.read(Json::parse(input)).dump(), fromEmpty) << r.name << " read from " << input;
        }
        EXPECT_EQ(r.defaults().dump(), fromEmpty) << r.name << ": the default-constructed record differs";
    }
}

// A value of every declared field, different from its default, for the round trips.
Json sampleOf(const RecordInfo& r, int depth);

Json sampleValue(const FieldInfo& f, const std::string& kind, int index, int depth) {
    if (kind == "text") return Json("t" + std::to_string(index));
    if (kind == "text?") return Json("o" + std::to_string(index));
    if (kind == "number" || kind == "number?") {
        // Integers, fractions and whole doubles, so that the kinds must survive the trip.
        switch (index % 3) {
            case 0:
                return Json(index + 1);
            case 1:
                return Json(index + 0.5);
            default:
                return Json(static_cast<double>(index + 1));
        }
    }
    if (kind == "real") return Json(index % 2 == 0 ? index + 0.5 : static_cast<double>(index + 1));
    if (kind == "int" || kind == "int?") return Json(index + 2);
    if (kind == "flag") return Json(true);
    if (kind == "flag?") return Json(index % 2 == 0);
    if (kind == "json") return Json::object({{"v", Json::array({index, "j", 1.0})}});
    if (kind == "enum") {
        for (const std::string& wire : f.enumWires)
            if (wire != f.enumDefault) return Json(wire);
        return Json(f.enumDefault);
    }
    if (kind == "record" || kind == "record?") {
        const RecordInfo* target = findRecord(f.target);
        return target && depth < 4 ? sampleOf(*target, depth + 1) : Json::object();
    }
    return Json();
}

Json sampleOf(const RecordInfo& r, int depth) {
    Json out = Json::object();
    int index = 0;
    for (const FieldInfo& f : r.fields) {
        ++index;
        if (f.customRead) continue;
        Json value;
        if (f.kind == "list" || f.kind == "list?")
            value = Json::array(
                {sampleValue(f, f.element, index, depth), sampleValue(f, f.element, index + 1, depth)});
        else
            value = sampleValue(f, f.kind, index, depth);
        // Merge nested paths ("team", "id") into one object.
        Json* slot = &out;
        for (std::size_t i = 0; i + 1 < f.path.size(); ++i) {
            ui::JsonObject& object = slot->mutableObject();
            if (!object.contains(f.path[i])) object.set(f.path[i], Json::object());
            slot = const_cast<Json*>(object.find(f.path[i]));
        }
        slot->mutableObject().set(f.path.back(), std::move(value));
    }
    return out;
}

// The fields that writing keeps (the others are not written, so they cannot come back).
Json writtenFields(const RecordInfo& r, const Json& fields) {
    ui::JsonObject out;
    for (const FieldInfo& f : r.fields)
        if (f.written) out.set(f.name, fields[f.name]);
    return Json(std::move(out));
}

// Layer 4: writing what was read, reading it and writing again gives the same text, and the fields
// that are written come back with the same values.
TEST(ModelLayers, RoundTripOfEveryRecord) {
    std::size_t checked = 0;
    for (const RecordInfo& r : allRecords()) {
        // Strict readers reject made-up samples; their own tests cover them.
        if (!r.readWrite || r.strict) continue;
        for (const Json& sample : {sampleOf(r, 0), Json::object()}) {
            const std::string first = r.readWrite(sample).dump();
            const Json reread = Json::parse(first);
            EXPECT_EQ(r.readWrite(reread).dump(), first) << r.name << " from " << sample.dump();
            EXPECT_EQ(writtenFields(r, r.read(reread)).dump(), writtenFields(r, r.read(sample)).dump())
                << r.name << " lost a field on the way through its writer";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0u);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Layer 3: every golden input under tests/golden/models, "<Record>.<sample>.in.json", is read by the
// record's reader (after its pre-shaper) or by a registered golden transform, written, and compared as
// text with "<Record>.<sample>.out.json". HV_UPDATE_GOLDEN=1 rewrites the outputs for review.
TEST(ModelLayers, GoldenWriterOutput) {
    namespace fs = std::filesystem;
    const fs::path folder = model_testing::goldenFolder();
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    const bool update = std::getenv("HV_UPDATE_GOLDEN") != nullptr;
    std::vector<fs::path> inputs;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 8 && name.ends_with(".in.json")) inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    ASSERT_FALSE(inputs.empty());
    for (const fs::path& input : inputs) {
        const std::string file = input.filename().string();
        const std::string name = file.substr(0, file.find('.'));
        SCOPED_TRACE(file);
        model_testing::GoldenTransform transform;
        if (auto extra = model_testing::goldenTransforms().find(name);
            extra != model_testing::goldenTransforms().end()) {
            transform = extra->second;
        } else if (const RecordInfo* r = findRecord(name); r && r->readWrite) {
            transform = [r](const Json& v) { return r->readWrite(r->preshape ? r->preshape(v) : v); };
        }
        if (!transform) {
            ADD_FAILURE() << "no record with a reader and writer, and no golden transform, named " << name;
            continue;
        }
        const std::string written = model_testing::prettyJson(transform(Json::parse(readFile(input))));
        const fs::path output = folder / (file.substr(0, file.size() - 8) + ".out.json");
        if (update) {
            std::ofstream(output, std::ios::binary) << written;
            continue;
        }
        ASSERT_TRUE(fs::exists(output)) << output << " is missing; run with HV_UPDATE_GOLDEN=1 and review it";
        EXPECT_EQ(written, readFile(output));
    }
}

}  // namespace
}  // namespace hv
