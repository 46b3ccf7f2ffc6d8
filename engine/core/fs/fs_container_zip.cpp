// Reads a zip pack's member list with minizip over the window of the pack file; members are
// later read in place at their data offsets.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/app/app.h"
#include "engine/core/fs/fs_container.h"
#include "engine/core/fs/fs_object.h"
#include "engine/core/fs/zip_input.h"
#include "engine/core/log/log.h"
#include "engine/platform/system/native_path.h"

namespace QZEngine::FS {
namespace {

void ShowPackError(const std::string& text) {
    appMessageBox("CFSContainerZip error", text.c_str(), "Continue");
}

}  // namespace

void CFSContainerZip::Init() {
    // The zip reader works through this source, so it must outlive zip; each return after a
    // successful OpenZip comes after unzClose.
    const std::unique_ptr<FileWindowZipSource> source =
        FileWindowZipSource::Open(fullPath_, windowOffset_, windowLength_);
    CFSDirectoryEntry* mount = CFSObject::GetInstance()->GetDirectory(mountPoint_);
    unzFile zip = source ? OpenZip(*source) : nullptr;
    const std::string shownPath = platform::NativePath(fullPath_);
    if (!zip) {
        logPrintf("Failed to initialize CFSContainerZip pack: %s", shownPath.c_str());
        ShowPackError("Failed to initialize CFSContainerZip pack: " + shownPath);
        return;
    }
    const uint64_t windowBytes = source->Size();
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        // The member is opened although its data isn't read here: minizip knows where the data
        // starts only for an open member. Each path that goes on to the next member closes it
        // first.
        if (unzOpenCurrentFile(zip) != UNZ_OK) continue;
        unz_file_info info{};
        // This first call fetches only the sizes and the method; the name length it returns sizes
        // the buffer for the second call.
        if (unzGetCurrentFileInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            unzCloseCurrentFile(zip);
            continue;
        }
        // Method 0 means stored. One compressed member ends the whole walk, because members are
        // read straight from the pack with no step that could unpack them.
        if (info.compression_method != 0) {
            char text[1024];
            std::snprintf(text, sizeof text, "CFSContainerZip %s must be an archive with NO COMPRESSION",
                          shownPath.c_str());
            ShowPackError(text);
            unzCloseCurrentFile(zip);
            unzClose(zip);
            Close();
            return;
        }
        std::vector<char> name(info.size_filename + 1, '\0');
        const uint64_t dataPosition = unzGetCurrentFileZStreamPos64(zip);
        // Members without data, folder entries among them, are not entered.
        if (info.uncompressed_size != 0 &&
            unzGetCurrentFileInfo(zip, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) == UNZ_OK) {
            const std::string member(name.data(), info.size_filename);
            // The sizes come from the pack: a member must lie inside it, or a load would ask for
            // memory the data never fills.
            if (info.compressed_size != info.uncompressed_size || dataPosition > windowBytes ||
                info.uncompressed_size > windowBytes - dataPosition) {
                // In a window of 1000 bytes with data at 900, a member of 100 bytes passes and one
                // of 101 ends here. The position is tested first so that the subtraction can't
                // wrap, and subtracting avoids a sum that could overflow.
                logPrintf("CFSContainerZip %s: member %s does not fit in the pack and was left out",
                          shownPath.c_str(), member.c_str());
                unzCloseCurrentFile(zip);
                continue;
            }
            // Either separator counts: 'res/ui/a.png' splits into 'res/ui' and 'a.png', while
            // 'a.png' gets an empty folder.
            const size_t split = member.find_last_of("/\\");
            const std::string folder = split == std::string::npos ? std::string() : member.substr(0, split);
            const std::string file = split == std::string::npos ? member : member.substr(split + 1);
            if (!file.empty()) {
                CFSFileEntry* entry = mount->AddFile(folder, file);
                // The entry keeps its pack alive. This needs the container to be owned by a
                // shared_ptr before Init runs; otherwise shared_from_this throws.
                entry->container = shared_from_this();
                // The position counts from the start of the window, but members are read by offset
                // in the whole file: a window at 4096 and data at 60 give 4156.
                entry->dataOffset = dataPosition + windowOffset_;
                entry->storedSize = info.compressed_size;
                entry->size = info.uncompressed_size;
            }
        }
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    // Drops a handle kept from earlier, so the next member opened gets a new one.
    Close();
}

}  // namespace QZEngine::FS
