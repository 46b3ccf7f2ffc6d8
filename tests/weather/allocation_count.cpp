// Counts the allocations of the whole program while a test asks for it.
#include "tests/weather/allocation_count.h"

#include <cstdlib>
#include <new>

namespace {

bool gCounting = false;
long gAllocations = 0;

}  // namespace

namespace test {

AllocationCount::AllocationCount() {
    gAllocations = 0;
    gCounting = true;
}

AllocationCount::~AllocationCount() {
    gCounting = false;
}

long AllocationCount::Count() const {
    return gAllocations;
}

}  // namespace test

void* operator new(std::size_t size) {
    if (gCounting) ++gAllocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
