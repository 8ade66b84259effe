#pragma once
// Helpers shared by the record tests: reading a record by name, comparing chosen fields, golden
// files and their extra transforms.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "src/api/models/model_registry.h"
#include "toolkit/core/json.h"

namespace hv::model_testing {

// The record's registry entry; fails the test when it is not registered.
const model_registry::RecordInfo& record(std::string_view name);

// Reads `input` (JSON text) with the record's reader and compares each member of `expected` (a JSON
// object text: field name to value) with that field, number kinds included ("7" is not "7.0").
void expectFields(std::string_view recordName, std::string_view input, std::string_view expected);

// Reads `input` and writes it again; compares with `expected` (compact JSON text).
void expectWritten(std::string_view recordName, std::string_view input, std::string_view expected);

// Multi-line JSON with two-space indents; arrays of plain values stay on one line. Numbers keep
// their kind ("7.0").
std::string prettyJson(const ui::Json& value);

// A golden transform turns the JSON of a golden input file into the JSON written to the golden
// output. Records are found by name in the registry (with their pre-shaper); builders that are not
// records register a transform under their own name with HV_GOLDEN_TRANSFORM.
using GoldenTransform = std::function<ui::Json(const ui::Json&)>;
std::map<std::string, GoldenTransform>& goldenTransforms();

struct GoldenTransformRegistration {
    GoldenTransformRegistration(const char* name, GoldenTransform transform) {
        goldenTransforms()[name] = std::move(transform);
    }
};

#define HV_GOLDEN_TRANSFORM_CAT2(a, b) a##b
#define HV_GOLDEN_TRANSFORM_CAT(a, b) HV_GOLDEN_TRANSFORM_CAT2(a, b)
#define HV_GOLDEN_TRANSFORM(name, ...)                                               \
    static ::hv::model_testing::GoldenTransformRegistration HV_GOLDEN_TRANSFORM_CAT( \
        goldenTransformRegistration, __LINE__)(name, __VA_ARGS__)

// The folder of the golden files of the records.
std::string goldenFolder();

}  // namespace hv::model_testing
