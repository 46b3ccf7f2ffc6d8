/*
 * Checks the integer sine, cosine and arctangent tables before and after appBuildTrigTables fills
 * them, against exact rows.
 */
#include "engine/core/math/trig_tables.h"

#include <gtest/gtest.h>

namespace {

TEST(TrigTables, ZeroUntilBuiltThenTheTellingRows) {
    // This program builds the tables only here, so they still hold their load-time zeros.
    for (int i = 0; i < kTrigTableSize; ++i)
        ASSERT_TRUE(gSinTable[i] == 0 && gCosTable[i] == 0 && gAtanTable[i] == 0) << i;

    appBuildTrigTables();
    struct Row {
        int index, sine, cosine, arctangent;
    };
    // Index 256 is a quarter turn and 4096 stands for 1.0. Index 1 gives a cosine of 4095.92,
    // stored as 4095, so fractions are dropped.
    const Row rows[] = {
        {0, 0, 4096, 0},       {1, 25, 4095, 25},     {128, 2896, 2896, 2727}, {256, 4096, 0, 4111},
        {512, 0, -4096, 5171}, {768, -4096, 0, 5577}, {1023, -25, 4095, 5786},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(gSinTable[row.index], row.sine) << row.index;
        EXPECT_EQ(gCosTable[row.index], row.cosine) << row.index;
        EXPECT_EQ(gAtanTable[row.index], row.arctangent) << row.index;
    }
    // Equal neighbours pass; only a decrease fails.
    for (int i = 1; i < kTrigTableSize; ++i) ASSERT_GE(gAtanTable[i], gAtanTable[i - 1]) << i;
}

}  // namespace
