#include "engine/core/memory/mem.h"

#include <cstdlib>

void* memAlloc(size_t size) {
    // A zero-byte request still yields a distinct, freeable block.
    void* block = std::malloc(size ? size : 1);
    if (!block) std::abort();  // allocation failure ends the process, as with the runtime's new
    return block;
}

void memFree(void* pointer) { std::free(pointer); }
