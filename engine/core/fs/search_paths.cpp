/*
 * Offers a finder the search folders in order of priority. The localised lists are derived from
 * the plain ones, so each change of roots rebuilds them, and a change of language is picked up by
 * the next Enumerate.
 */
#include "engine/core/fs/search_paths.h"

#include "engine/core/fs/finders.h"
#include "engine/core/localisation/language.h"
#include "engine/core/str/path.h"
#include "engine/core/str/text.h"

cFileSearchPaths::cFileSearchPaths(const std::string& basePath) : basePath_(basePath) {
    Rebuild();
}

void cFileSearchPaths::Rebuild() {
    language_ = appGetLanguage();
    baseFolder_ = basePath_;
    // "data" becomes "data\", while "data/" gets no second separator and an empty path stays
    // empty.
    if (!baseFolder_.empty() && baseFolder_.back() != '/' && baseFolder_.back() != '\\') baseFolder_ += '\\';
    baseFolder_ = strTransform(baseFolder_, kStrToBackslashes);
    localisedRoots_.clear();
    for (const std::string& root : roots_) localisedRoots_.push_back(pathLocalize(root, language_));
    localisedBaseFolder_ = pathLocalize(baseFolder_, language_);
}

void cFileSearchPaths::AddRoot(const std::string& root) {
    roots_.push_back(root);
    Rebuild();
}

void cFileSearchPaths::ResetRoots() {
    roots_.clear();
    Rebuild();
}

bool cFileSearchPaths::Enumerate(cBaseFinder& finder) {
    if (language_ != appGetLanguage()) Rebuild();
    if (pathIsAbsolute(finder.GetFolderPart())) return finder.Check("");
    // With roots A and B the order is localised A, localised B, A, B, and only then the base
    // folder's pair.
    for (const auto& folder : localisedRoots_)
        if (finder.Check(folder)) return true;
    for (const auto& folder : roots_)
        if (finder.Check(folder)) return true;
    return finder.Check(localisedBaseFolder_) || finder.Check(baseFolder_);
}
