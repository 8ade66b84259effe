#include "toolkit/core/uuid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(Uuid, V4HasCanonicalLowerCaseFormWithVersionAndVariant) {
    for (int i = 0; i < 200; ++i) {
        const std::string id = ui::uuidV4();
        ASSERT_EQ(id.size(), 36u) << id;
        for (std::size_t k = 0; k < id.size(); ++k) {
            if (k == 8 || k == 13 || k == 18 || k == 23) {
                ASSERT_EQ(id[k], '-') << id;
            } else {
                ASSERT_TRUE((id[k] >= '0' && id[k] <= '9') || (id[k] >= 'a' && id[k] <= 'f')) << id;
            }
        }
        EXPECT_EQ(id[14], '4') << id;
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        EXPECT_TRUE(ui::isUuid(id));
    }
}

TEST(Uuid, V4IsUniqueAndUsesTheRandomBits) {
    std::set<std::string> seen;
    std::set<char> variantDigits;
    for (int i = 0; i < 1000; ++i) {
        const std::string id = ui::uuidV4();
        seen.insert(id);
        variantDigits.insert(id[19]);
    }
    EXPECT_EQ(seen.size(), 1000u);
    // The two random bits beside the variant bits must vary too.
    EXPECT_EQ(variantDigits.size(), 4u);
}

TEST(Uuid, IsUuidChecksTheShapeOnly) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"123e4567-e89b-12d3-a456-426614174000", true},    // version 1
        {"6F9619FF-8B86-D011-B42D-00C04FC964FF", true},    // upper case
        {"00000000-0000-0000-0000-000000000000", true},    // nil
        {"123e4567-e89b-42d3-a456-42661417400", false},    // short
        {"123e4567-e89b-42d3-a456-4266141740000", false},  // long
        {"123e4567e89b-42d3-a456-4266141740000", false},   // dash missing
        {"123e4567-e89b-42d3-a456_426614174000", false},   // wrong separator
        {"123e4567-e89b-42d3-a456-42661417400g", false},   // not hex
        {"{123e4567-e89b-42d3-a456-426614174000}", false},
        {" 123e4567-e89b-42d3-a456-426614174000", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::isUuid(c.text), c.expected) << c.text;
}

}  // namespace
