/*
 * Extracts one member of a zip archive from a memory buffer into a string through minizip. The
 * public function opens the archive and selects the member, then a helper checks the declared
 * size, reads the data and closes the member. The helper relies on the member being already
 * selected in the handle. Once the arguments are accepted, a failure leaves a log line.
 */
#include "engine/core/localisation/memory_zip.h"

#include "engine/core/fs/zip_input.h"
#include "engine/core/log/log.h"

namespace {

// Reads the open current member whole; false when it is too large, short or fails its CRC.
bool ReadCurrentMember(unzFile zip, const char* member, std::string& contents) {
    unz_file_info info{};
    if (unzGetCurrentFileInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        logPrintf("zip: cannot read the entry of %s", member);
        return false;
    }
    // Checked before the string grows to the declared size, which comes from the archive itself.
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
    // Closed even after a short read. minizip compares the CRC here, so the result must be kept
    // and tested.
    const int closed = unzCloseCurrentFile(zip);
    // A negative error code from the read also ends here, as it never equals the size.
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
    const QZEngine::FS::MemoryZipSource source(data, size);
    unzFile zip = QZEngine::FS::OpenZip(source);
    if (!zip) {
        logPrintf("zip: the buffer is no zip archive");
        return false;
    }
    bool ok = false;
    // The 1 asks minizip for a case-sensitive name comparison.
    if (unzLocateFile(zip, member, 1) != UNZ_OK)
        logPrintf("zip: no member %s", member);
    else
        ok = ReadCurrentMember(zip, member, contents);
    unzClose(zip);
    // A damaged member may have left partial or zero-filled data in the string.
    if (!ok) contents.clear();
    return ok;
}
