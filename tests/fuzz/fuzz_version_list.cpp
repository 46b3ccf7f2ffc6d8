// The asset updater's version lists come from a server: parsing and comparing any bytes must
// end without a crash, a hang or an exception.
#include <cstddef>
#include <cstdint>

#include "engine/core/updater/assets_updater.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string errors;
    const Json::Value list = AssetsUpdater::ParseJson(reinterpret_cast<const char*>(data), size, errors);
    AssetsUpdater::DiffVersions(Json::Value(), list);
    AssetsUpdater::DiffVersions(list, list);
    if (list.isArray()) {
        for (const Json::Value& entry : list) {
            std::string hash, archive;
            AssetsUpdater::ReadArchiveInfo(entry, hash, archive);
        }
    }
    return 0;
}
