// The cursor file reader on arbitrary bytes: a decoded cursor must be consistent.
#include <cstdint>

#include "engine/media/image/cursor_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sCursorImage cursor;
    std::string error;
    if (!imgReadCursor(data, size, cursor, error)) {
        // A failure must give a reason and leave no pixels behind.
        if (error.empty() || !cursor.pixels.empty()) __builtin_trap();
        return 0;
    }
    // A 32 by 32 cursor needs exactly 1024 pixels and a hotspot of at most 31 each way. The cast
    // makes the product a size_t.
    if (cursor.width < 1 || cursor.height < 1 || cursor.width > kMaxCursorSide ||
        cursor.height > kMaxCursorSide ||
        cursor.pixels.size() != static_cast<size_t>(cursor.width) * cursor.height ||
        cursor.hotspotX >= cursor.width || cursor.hotspotY >= cursor.height) {
        __builtin_trap();
    }
    return 0;
}
