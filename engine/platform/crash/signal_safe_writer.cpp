/*
 * Collects text in a fixed member buffer and passes it to write(2) when the buffer fills, on an
 * explicit flush or on destruction. The number methods build their digits backwards in a local
 * array and then emit them through the same path as text.
 */
#include "engine/platform/crash/signal_safe_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

void SignalSafeWriter::Put(char c) {
    if (used_ == sizeof(buffer_)) Flush();
    buffer_[used_++] = c;
}

SignalSafeWriter& SignalSafeWriter::Text(const char* text) {
    for (; text && *text; ++text) Put(*text);
    return *this;
}

SignalSafeWriter& SignalSafeWriter::Decimal(int64_t value) {
    char digits[24];
    int count = 0;
    // Work on the negative side so that the smallest value has no positive counterpart to overflow.
    int64_t rest = value < 0 ? value : -value;
    do {
        // The remainder of a negative number is zero or negative, so subtracting it moves up from
        // '0': for -42 it is -2, giving '2'.
        digits[count++] = static_cast<char>('0' - rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0) Put('-');
    while (count > 0) Put(digits[--count]);
    return *this;
}

SignalSafeWriter& SignalSafeWriter::Hex(uintptr_t value) {
    char digits[2 * sizeof(value)];
    int count = 0;
    do {
        digits[count++] = "0123456789abcdef"[value & 0xF];
        value >>= 4;
    } while (value != 0);
    Text("0x");
    while (count > 0) Put(digits[--count]);
    return *this;
}

void SignalSafeWriter::Flush() {
    size_t written = 0;
    while (written < used_) {
        const ssize_t result = write(descriptor_, buffer_ + written, used_ - written);
        if (result < 0 && errno == EINTR) continue;
        if (result <= 0) break;  // nothing more can be done inside a crash
        written += static_cast<size_t>(result);
    }
    // Whatever a failed write left is dropped too, so Put has room again after each flush.
    used_ = 0;
}

int CreateNewFile(const char* path) {
    int descriptor;
    do {
        descriptor = open(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

}  // namespace platform
