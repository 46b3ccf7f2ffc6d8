#pragma once
// The allocator of the buffers one engine part hands to another (file contents, converted
// strings, pixel copies). The receiver releases them with memFree.
#include <cstddef>

void* memAlloc(size_t size);
void memFree(void* pointer);  // accepts null
