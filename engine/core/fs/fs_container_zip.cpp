// Reads a zip pack's member list with minizip through input functions that show minizip only
// the window of the pack file; members are later read in place at their data offsets.
#include <minizip/unzip.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/app/app.h"
#include "engine/core/fs/fs_container.h"
#include "engine/core/fs/fs_object.h"
#include "engine/core/log/log.h"
#include "engine/platform/system/file.h"

namespace QZEngine::FS {
namespace {

struct WindowStream {
    std::unique_ptr<platform::File> file;
    uint64_t offset = 0;
    uint64_t length = 0;
    uint64_t position = 0;  // inside the window
};

struct WindowSource {
    const std::string* path;
    uint64_t offset;
    uint64_t length;
};

voidpf OpenWindow(voidpf opaque, const char*, int) {
    const auto* source = static_cast<const WindowSource*>(opaque);
    auto stream = std::make_unique<WindowStream>();
    stream->file = platform::File::Open(*source->path, platform::OpenMode::Read);
    if (!stream->file) return nullptr;
    const uint64_t fileSize = stream->file->Size();
    if (source->offset > fileSize) return nullptr;
    stream->offset = source->offset;
    stream->length = source->length ? source->length : fileSize - source->offset;
    return stream.release();
}

uLong ReadWindow(voidpf, voidpf opaque, void* buffer, uLong size) {
    auto* stream = static_cast<WindowStream*>(opaque);
    if (stream->position >= stream->length) return 0;
    const uint64_t wanted = std::min<uint64_t>(size, stream->length - stream->position);
    const size_t got = stream->file->ReadAt(stream->offset + stream->position, buffer, wanted);
    stream->position += got;
    return static_cast<uLong>(got);
}

uLong WriteWindow(voidpf, voidpf, const void*, uLong) {
    return 0;
}

long TellWindow(voidpf, voidpf opaque) {
    return static_cast<long>(static_cast<WindowStream*>(opaque)->position);
}

long SeekWindow(voidpf, voidpf opaque, uLong offset, int origin) {
    auto* stream = static_cast<WindowStream*>(opaque);
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET:
            stream->position = offset;
            break;
        case ZLIB_FILEFUNC_SEEK_CUR:
            if (stream->position < stream->length)
                stream->position += std::min<uint64_t>(offset, stream->length - stream->position);
            break;
        case ZLIB_FILEFUNC_SEEK_END:
            if (offset > stream->length) return -1;
            stream->position = stream->length - offset;
            break;
        default:
            return -1;
    }
    return 0;
}

int CloseWindow(voidpf, voidpf opaque) {
    delete static_cast<WindowStream*>(opaque);
    return 0;
}

int WindowError(voidpf, voidpf) {
    return 0;
}

// The bytes of the pack file that the window shows.
uint64_t WindowBytes(const std::string& path, uint64_t offset, uint64_t length) {
    const std::unique_ptr<platform::File> file = platform::File::Open(path, platform::OpenMode::Read);
    const uint64_t fileSize = file ? file->Size() : 0;
    const uint64_t available = offset < fileSize ? fileSize - offset : 0;
    return length ? std::min(length, available) : available;
}

void ShowPackError(const std::string& text) {
    appMessageBox("CFSContainerZip error", text.c_str(), "Continue");
}

}  // namespace

void CFSContainerZip::Init() {
    WindowSource source{&fullPath_, windowOffset_, windowLength_};
    zlib_filefunc_def functions{};
    functions.zopen_file = OpenWindow;
    functions.zread_file = ReadWindow;
    functions.zwrite_file = WriteWindow;
    functions.ztell_file = TellWindow;
    functions.zseek_file = SeekWindow;
    functions.zclose_file = CloseWindow;
    functions.zerror_file = WindowError;
    functions.opaque = &source;

    CFSDirectoryEntry* mount = CFSObject::GetInstance()->GetDirectory(mountPoint_);
    unzFile zip = unzOpen2(fullPath_.c_str(), &functions);
    if (!zip) {
        logPrintf("Failed to initialize CFSContainerZip pack: %s", fullPath_.c_str());
        ShowPackError("Failed to initialize CFSContainerZip pack: " + fullPath_);
        return;
    }
    const uint64_t windowBytes = WindowBytes(fullPath_, windowOffset_, windowLength_);
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        if (unzOpenCurrentFile(zip) != UNZ_OK) continue;
        unz_file_info info{};
        if (unzGetCurrentFileInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            unzCloseCurrentFile(zip);
            continue;
        }
        if (info.compression_method != 0) {
            char text[1024];
            std::snprintf(text, sizeof text, "CFSContainerZip %s must be an archive with NO COMPRESSION",
                          fullPath_.c_str());
            ShowPackError(text);
            unzCloseCurrentFile(zip);
            unzClose(zip);
            Close();
            return;
        }
        std::vector<char> name(info.size_filename + 1, '\0');
        const uint64_t dataPosition = unzGetCurrentFileZStreamPos64(zip);
        if (info.uncompressed_size != 0 &&
            unzGetCurrentFileInfo(zip, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) == UNZ_OK) {
            const std::string member(name.data(), info.size_filename);
            // The sizes come from the pack: a member must lie inside it, or a load would ask for
            // memory the data never fills.
            if (info.compressed_size != info.uncompressed_size || dataPosition > windowBytes ||
                info.uncompressed_size > windowBytes - dataPosition) {
                logPrintf("CFSContainerZip %s: member %s does not fit in the pack and was left out",
                          fullPath_.c_str(), member.c_str());
                unzCloseCurrentFile(zip);
                continue;
            }
            const size_t split = member.find_last_of("/\\");
            const std::string folder = split == std::string::npos ? std::string() : member.substr(0, split);
            const std::string file = split == std::string::npos ? member : member.substr(split + 1);
            if (!file.empty()) {
                CFSFileEntry* entry = mount->AddFile(folder, file);
                entry->container = shared_from_this();
                entry->dataOffset = dataPosition + windowOffset_;
                entry->storedSize = info.compressed_size;
                entry->size = info.uncompressed_size;
            }
        }
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    Close();
}

}  // namespace QZEngine::FS
