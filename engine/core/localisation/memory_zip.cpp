#include "engine/core/localisation/memory_zip.h"

#include <minizip/unzip.h>

#include <cstring>

#include "engine/core/log/log.h"

namespace {

// The archive bytes and minizip's read position over them.
struct MemoryStream {
    const unsigned char* data;
    size_t size;
    size_t position;
};

voidpf OpenMemory(voidpf opaque, const char*, int mode) {
    // Read only: a request to write or create finds no file.
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
    static_cast<MemoryStream*>(opaque)->position = 0;
    return opaque;
}

uLong ReadMemory(voidpf, voidpf stream, void* buffer, uLong size) {
    auto* memory = static_cast<MemoryStream*>(stream);
    if (memory->position >= memory->size) return 0;
    const size_t count = std::min<size_t>(size, memory->size - memory->position);
    std::memcpy(buffer, memory->data + memory->position, count);
    memory->position += count;
    return static_cast<uLong>(count);
}

uLong WriteMemory(voidpf, voidpf, const void*, uLong) {
    return 0;
}

long TellMemory(voidpf, voidpf stream) {
    return static_cast<long>(static_cast<MemoryStream*>(stream)->position);
}

long SeekMemory(voidpf, voidpf stream, uLong offset, int origin) {
    auto* memory = static_cast<MemoryStream*>(stream);
    size_t base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET:
            base = 0;
            break;
        case ZLIB_FILEFUNC_SEEK_CUR:
            base = memory->position;
            break;
        case ZLIB_FILEFUNC_SEEK_END:
            base = memory->size;
            break;
        default:
            return -1;
    }
    // As fseek, but a position past the end is refused (the buffer cannot grow).
    if (base > memory->size || offset > memory->size - base) return -1;
    memory->position = base + offset;
    return 0;
}

int CloseMemory(voidpf, voidpf) {
    return 0;
}

int ErrorMemory(voidpf, voidpf) {
    return 0;
}

zlib_filefunc_def MemoryFunctions(MemoryStream& stream) {
    zlib_filefunc_def functions{};
    functions.zopen_file = OpenMemory;
    functions.zread_file = ReadMemory;
    functions.zwrite_file = WriteMemory;
    functions.ztell_file = TellMemory;
    functions.zseek_file = SeekMemory;
    functions.zclose_file = CloseMemory;
    functions.zerror_file = ErrorMemory;
    functions.opaque = &stream;
    return functions;
}

// Reads the open current member whole; false when it is too large, short or fails its CRC.
bool ReadCurrentMember(unzFile zip, const char* member, std::string& contents) {
    unz_file_info info{};
    if (unzGetCurrentFileInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        logPrintf("zip: cannot read the entry of %s", member);
        return false;
    }
    if (info.uncompressed_size > kZipMemberLimit) {
        logPrintf("zip: %s is too large (%lu bytes)", member,
                  static_cast<unsigned long>(info.uncompressed_size));
        return false;
    }
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
        logPrintf("zip: cannot open %s", member);
        return false;
    }
    contents.assign(info.uncompressed_size, '\0');
    int read = 0;
    if (info.uncompressed_size > 0) read = unzReadCurrentFile(zip, contents.data(), info.uncompressed_size);
    const int closed = unzCloseCurrentFile(zip);
    if (read != static_cast<int>(info.uncompressed_size)) {
        logPrintf("zip: %s is damaged (read %d of %lu bytes)", member, read,
                  static_cast<unsigned long>(info.uncompressed_size));
        return false;
    }
    if (closed != UNZ_OK) {
        logPrintf("zip: %s is damaged (%s)", member, closed == UNZ_CRCERROR ? "CRC error" : "read error");
        return false;
    }
    return true;
}

}  // namespace

bool zipReadMemberFromMemory(const void* data, size_t size, const char* member, std::string& contents) {
    contents.clear();
    if (!data || size == 0 || !member) return false;
    MemoryStream stream{static_cast<const unsigned char*>(data), size, 0};
    zlib_filefunc_def functions = MemoryFunctions(stream);
    unzFile zip = unzOpen2("memory", &functions);
    if (!zip) {
        logPrintf("zip: the buffer is no zip archive");
        return false;
    }
    bool ok = false;
    if (unzLocateFile(zip, member, 1) != UNZ_OK)
        logPrintf("zip: no member %s", member);
    else
        ok = ReadCurrentMember(zip, member, contents);
    unzClose(zip);
    if (!ok) contents.clear();
    return ok;
}
