#pragma once
// One row of a family's edge-case table: a record read from an input, and the fields expected.

#include <gtest/gtest.h>

#include "model_test_support.h"

namespace hv::model_testing {

struct FieldCase {
    const char* record;
    const char* input;
    const char* expected;  // field name to value, as JSON
};

template <std::size_t N>
void expectFieldCases(const FieldCase (&cases)[N]) {
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(std::string(c.record) + " " + c.input);
        expectFields(c.record, c.input, c.expected);
    }
}

}  // namespace hv::model_testing
