#include "engine/core/memory/mem.h"

#include <cinttypes>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/config/settings.h"
#include "engine/core/ini/ini.h"
#include "engine/core/log/log.h"

void* memAlloc(size_t size) {
    // A zero-byte request still yields a distinct, freeable block.
    void* block = std::malloc(size ? size : 1);
    if (!block) std::abort();  // allocation failure ends the process, as with the runtime's new
    return block;
}

void memFree(void* pointer) {
    std::free(pointer);
}

CMemBuffer::CMemBuffer(const CMemBuffer& other) {
    SetData(other.size_, other.data_);
}

CMemBuffer& CMemBuffer::operator=(const CMemBuffer& other) {
    if (this != &other) SetData(other.size_, other.data_);
    return *this;
}

CMemBuffer::~CMemBuffer() {
    memFree(data_);
}

void CMemBuffer::SetData(int size, const void* source) {
    // The copy is made before the old data goes, so that a source inside it stays readable.
    void* copy = nullptr;
    if (size > 0 && source) {
        copy = memAlloc(static_cast<size_t>(size));
        std::memcpy(copy, source, static_cast<size_t>(size));
    } else {
        size = 0;
    }
    memFree(data_);
    data_ = copy;
    size_ = size;
}

namespace {
sMemDebugSettings gDebugSettings;
}  // namespace

void memReadDebugSettings() {
    const gString gameIni = cfgGetGameIniPath();
    const char* mode = iniGetString(gameIni.c_str(), "main", "dbgMemoryMode", "");
    if (std::string(mode).substr(0, 255) != "crtdbg") return;
    gDebugSettings.debug = 1;
    gDebugSettings.heapTest = iniGetInt(gameIni.c_str(), "main", "dbgHeapMemoryTest", 0);
    gDebugSettings.leaks = iniGetInt(gameIni.c_str(), "main", "dbgMemoryLeaks", 0);
}

const sMemDebugSettings& memGetDebugSettings() {
    return gDebugSettings;
}

namespace {

// The memory-debug record, reported to the error log at process exit. Nothing records
// allocations into it, so the report shows zeros and no leaks.
struct sMemDebugSlot {
    const void* address = nullptr;  // null: a free slot
    int32_t size = 0;
    int32_t line = 0;
    char file[52] = {};
};

struct sMemDebugRecord {
    int32_t allMemory = 0;
    int32_t maxBlock = 0;
    int32_t crestMemory = 0;
    int32_t unprintedMemoryCounter = 0;
    int32_t allBlocks = 0;
    int32_t crestBlocks = 0;
    int32_t unprintedBlockCounter = 0;
    sMemDebugSlot slots[2048];

    ~sMemDebugRecord() {
        // Runs while the static objects are destroyed; the error log outlives them all.
        gerrPrintf("--------------------- MemDBG - START ---------------------\n");
        gerrPrintf("all memory \t= %d\n", allMemory);
        gerrPrintf("max block \t= %d\n", maxBlock);
        gerrPrintf("crest memory \t= %d\n", crestMemory);
        gerrPrintf("all blocks \t= %d\n", allBlocks);
        gerrPrintf("crest blocks \t= %d\n", crestBlocks);
        for (const sMemDebugSlot& slot : slots)
            if (slot.address)
                gerrPrintf("MEMORY LEAK: file: %s, line: %d, size: %d, ptr: 0x%" PRIXPTR "\n", slot.file,
                           slot.line, slot.size, reinterpret_cast<uintptr_t>(slot.address));
        gerrPrintf("--------------------- MemDBG - FINISH ---------------------\n");
    }
};

sMemDebugRecord MemDBG;

}  // namespace
