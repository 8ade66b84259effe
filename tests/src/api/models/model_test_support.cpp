#include "model_test_support.h"

#include <cstdlib>

namespace hv::model_registry {
namespace {

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        out.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

}  // namespace

RecordInfo makeRecord(const char* name, const char* family, bool strict, std::span<const FieldRow> rows,
                      ui::Json (*defaults)(), JsonFunction read, JsonFunction readWrite,
                      JsonFunction preshape) {
    RecordInfo r;
    r.name = name;
    r.family = family;
    r.strict = strict;
    r.defaults = defaults;
    r.read = read;
    r.readWrite = readWrite;
    r.preshape = preshape;
    for (const FieldRow& row : rows) {
        FieldInfo f;
        f.name = row.name;
        f.path = split(row.path, '.');
        f.kind = row.kind;
        f.element = row.element;
        f.target = row.target;
        f.defaultJson = row.defaultJson;
        f.enumWires = split(row.enumWires, '|');
        f.enumDefault = row.enumDefault;
        f.customRead = row.flags & customRead;
        f.emptyNull = row.flags & emptyNull;
        f.written = row.flags & written;
        f.omitNull = row.flags & omitNull;
        r.fields.push_back(std::move(f));
    }
    return r;
}

}  // namespace hv::model_registry

namespace hv::model_testing {

const model_registry::RecordInfo& record(std::string_view name) {
    const model_registry::RecordInfo* found = model_registry::findRecord(name);
    if (!found) {
        ADD_FAILURE() << "no record named " << name;
        static const model_registry::RecordInfo none;
        return none;
    }
    return *found;
}

void expectFields(std::string_view recordName, std::string_view input, std::string_view expected) {
    const model_registry::RecordInfo& r = record(recordName);
    ASSERT_TRUE(r.read) << recordName << " has no reader";
    const ui::Json read = r.read(ui::Json::parse(input));
    const ui::Json want = ui::Json::parse(expected);
    for (const auto& [field, value] : want.asObject()) {
        ASSERT_TRUE(read.contains(field)) << recordName << " has no field " << field;
        EXPECT_EQ(read[field].dump(), value.dump()) << recordName << "." << field << " read from " << input;
    }
}

void expectWritten(std::string_view recordName, std::string_view input, std::string_view expected) {
    const model_registry::RecordInfo& r = record(recordName);
    ASSERT_TRUE(r.readWrite) << recordName << " has no reader and writer";
    EXPECT_EQ(r.readWrite(ui::Json::parse(input)).dump(), ui::Json::parse(expected).dump())
        << recordName << " read from " << input;
}

namespace {

bool isPlain(const ui::Json& v) {
    return !v.isArray() && !v.isObject();
}

void pretty(const ui::Json& value, int indent, std::string& out) {
    const std::string pad(static_cast<std::size_t>(indent) * 2, ' ');
    const std::string inner(static_cast<std::size_t>(indent + 1) * 2, ' ');
    if (value.isObject()) {
        if (value.size() == 0) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (const auto& [key, member] : value.asObject()) {
            if (!first) out += ",\n";
            first = false;
            out += inner + ui::Json(key).dump() + ": ";
            pretty(member, indent + 1, out);
        }
        out += "\n" + pad + "}";
        return;
    }
    if (value.isArray()) {
        const ui::JsonArray& items = value.asArray();
        bool allPlain = true;
        for (const ui::Json& item : items) allPlain = allPlain && isPlain(item);
        if (allPlain) {
            out += value.dump();
            return;
        }
        out += "[\n";
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i) out += ",\n";
            out += inner;
            pretty(items[i], indent + 1, out);
        }
        out += "\n" + pad + "]";
        return;
    }
    out += value.dump();
}

}  // namespace

std::string prettyJson(const ui::Json& value) {
    std::string out;
    pretty(value, 0, out);
    out += "\n";
    return out;
}

std::map<std::string, GoldenTransform>& goldenTransforms() {
    static std::map<std::string, GoldenTransform> transforms;
    return transforms;
}

std::string goldenFolder() {
    if (const char* root = std::getenv("HV_SOURCE_DIR")) return std::string(root) + "/tests/golden/models";
    return HV_MODELS_GOLDEN_DIR;
}

}  // namespace hv::model_testing
