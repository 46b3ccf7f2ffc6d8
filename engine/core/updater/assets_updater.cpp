#include "engine/core/updater/assets_updater.h"

void AssetsUpdater::GetAssetDirectories(std::vector<std::string>& folders) {
    folders.clear();
}
