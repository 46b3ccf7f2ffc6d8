/*
 * Checks that CMemBuffer keeps its own copy of the bytes through SetData, copying and assignment,
 * and that the memory debug settings read as 0 when nothing sets them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/memory/mem.h"

namespace {

// Takes the length from GetSize, so the comparison does not depend on a terminating zero.
std::string Bytes(const CMemBuffer& buffer) {
    return std::string(static_cast<const char*>(buffer.GetData()), static_cast<size_t>(buffer.GetSize()));
}

TEST(MemBuffer, SetDataCopiesAndReplaces) {
    CMemBuffer buffer;
    EXPECT_EQ(buffer.GetSize(), 0);
    EXPECT_EQ(buffer.GetData(), nullptr);
    buffer.SetData(5, "hello");
    EXPECT_EQ(Bytes(buffer), "hello");
    buffer.SetData(3, "abc");
    EXPECT_EQ(Bytes(buffer), "abc");

    // A size of zero drops the old bytes even though the source is valid, and the data pointer
    // becomes null again.
    buffer.SetData(0, "ignored");
    EXPECT_EQ(buffer.GetSize(), 0);
    EXPECT_EQ(buffer.GetData(), nullptr);
    buffer.SetData(4, nullptr);
    EXPECT_EQ(buffer.GetSize(), 0);
}

TEST(MemBuffer, AssignedToItselfStaysUnchanged) {
    CMemBuffer buffer;
    buffer.SetData(6, "stable");
    CMemBuffer& same = buffer;
    buffer = same;
    EXPECT_EQ(Bytes(buffer), "stable");

    // A source inside the buffer's own data is copied before the old data goes.
    buffer.SetData(3, static_cast<const char*>(buffer.GetData()) + 3);
    // Offset 3 in "stable" is where "ble" starts.
    EXPECT_EQ(Bytes(buffer), "ble");
}

TEST(MemBuffer, CopiesAreDeep) {
    CMemBuffer original;
    original.SetData(4, "data");
    CMemBuffer copy(original);
    CMemBuffer assigned;
    assigned = original;
    // The original changes only after both copies were made; shared storage would show "new" in
    // them.
    original.SetData(3, "new");
    EXPECT_EQ(Bytes(copy), "data");
    EXPECT_EQ(Bytes(assigned), "data");
    EXPECT_NE(copy.GetData(), assigned.GetData());
}

TEST(MemDebugSettings, OffWithoutTheSetting) {
    memReadDebugSettings();
    EXPECT_EQ(memGetDebugSettings().debug, 0);
    EXPECT_EQ(memGetDebugSettings().heapTest, 0);
    EXPECT_EQ(memGetDebugSettings().leaks, 0);
}

}  // namespace
