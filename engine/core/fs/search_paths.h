#pragma once
// The ordered search folders of relative file names: each root's and the base folder's
// localised folder for the current language come before the folders themselves.
#include <string>
#include <vector>

class cBaseFinder;

class cFileSearchPaths {
public:
    explicit cFileSearchPaths(const std::string& basePath);

    void AddRoot(const std::string& root);
    void ResetRoots();
    // Runs the finder on each folder in order until one matches; rebuilds the folders first
    // when the language changed since they were built.
    bool Enumerate(cBaseFinder& finder);

    const std::string& GetBaseFolder() const { return baseFolder_; }

private:
    void Rebuild();

    std::string basePath_;
    std::string language_;
    std::vector<std::string> localisedRoots_;
    std::vector<std::string> roots_;
    std::string localisedBaseFolder_;
    std::string baseFolder_;
};
