/*
 * Builds a full candidate path from a search folder and the wanted name, and asks the file manager
 * whether it exists in a pack or on disk. The result is set only on a hit.
 */
#include "engine/core/fs/finders.h"

#include "engine/core/fs/file_manager.h"
#include "engine/core/str/path.h"
#include "engine/core/str/text.h"

// 'ui/icons/a.png' gives the folder part 'ui\icons\'; without a folder it stays empty.
cBaseFinder::cBaseFinder(const std::string& wanted) {
    std::string folder;
    pathSplit(wanted, folder, fileName_);
    if (!folder.empty()) folderPart_ = strTransform(folder, kStrToBackslashes) + "\\";
}

bool cFileFinder::Check(const std::string& folder) {
    const std::string candidate = folder + folderPart_ + fileName_;
    if (!cFileManagerImpl::GetInstance()->IsFileExistAbsolute(candidate.c_str())) return false;
    result_ = candidate;
    return true;
}

bool cFontFinder::Check(const std::string& folder) {
    // Order matters: within one folder the XML form wins over the bitmap form.
    for (auto [extension, flag] : {std::pair{"fxml", 1}, std::pair{"fh", 0}}) {
        const std::string candidate = folder + folderPart_ + pathReplaceExtension(fileName_, extension);
        if (cFileManagerImpl::GetInstance()->IsFileExistAbsolute(candidate.c_str())) {
            result_ = candidate;
            flag_ = flag;
            return true;
        }
    }
    return false;
}
