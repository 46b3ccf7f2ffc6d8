// The resource list reader on arbitrary bytes, then lookups of what it may have registered.
#include <cstdint>

#include "engine/media/resource/res_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cResManagerImpl manager;
    manager.ReadList(data, size);
    manager.FindSprite("btn");
    manager.FindFont("default");
    manager.FindSound("click");
    manager.FindEvent("hit");
    manager.FindMusic("menu");
    return 0;
}
