#pragma once
// The allocator of the buffers one engine part hands to another (file contents, converted
// strings, pixel copies). The receiver releases them with memFree.
#include <cstddef>

void* memAlloc(size_t size);
void memFree(void* pointer);  // accepts null

// An owned byte buffer (the data of an HTTP result, for instance). Copies are deep.
class CMemBuffer {
public:
    CMemBuffer() = default;
    CMemBuffer(const CMemBuffer& other);
    CMemBuffer& operator=(const CMemBuffer& other);  // a buffer assigned to itself stays as it is
    virtual ~CMemBuffer();

    // Replaces the data with a copy of size bytes from source; a size of 0 (or less) or a
    // null source leaves the buffer empty. The source may lie inside the buffer's own data.
    void SetData(int size, const void* source);

    int GetSize() const { return size_; }
    const void* GetData() const { return data_; }

private:
    int size_ = 0;
    void* data_ = nullptr;  // from memAlloc, null when empty
};

// Memory-debug settings of game.ini [main]: dbgMemoryMode "crtdbg" switches debugging on and
// reads dbgHeapMemoryTest and dbgMemoryLeaks. Allocation goes straight to the C runtime either way.
struct sMemDebugSettings {
    int debug = 0;
    int heapTest = 0;
    int leaks = 0;
};
void memReadDebugSettings();
const sMemDebugSettings& memGetDebugSettings();
