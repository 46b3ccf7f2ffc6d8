#pragma once
// The asset updater's folders.
// Interim: the updater itself comes with the HTTP client; until then it has no folders.
#include <string>
#include <vector>

class AssetsUpdater {
public:
    // Empties the list and appends the updater's asset folders.
    static void GetAssetDirectories(std::vector<std::string>& folders);
};
