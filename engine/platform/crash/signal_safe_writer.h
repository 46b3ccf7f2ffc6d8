#pragma once
// Text output that a signal handler may use: no allocation, no locks, only write(2).
#include <cstddef>
#include <cstdint>

namespace platform {

class SignalSafeWriter {
public:
    explicit SignalSafeWriter(int descriptor) : descriptor_(descriptor) {}
    ~SignalSafeWriter() { Flush(); }
    SignalSafeWriter(const SignalSafeWriter&) = delete;
    SignalSafeWriter& operator=(const SignalSafeWriter&) = delete;

    SignalSafeWriter& Text(const char* text);
    SignalSafeWriter& Decimal(int64_t value);
    SignalSafeWriter& Hex(uintptr_t value);  // "0x" and lower-case digits
    void Flush();

private:
    void Put(char c);

    int descriptor_;
    char buffer_[512];
    size_t used_ = 0;
};

// Creates the file only when it does not exist yet (read and write access); -1 on failure.
int CreateNewFile(const char* path);

}  // namespace platform
