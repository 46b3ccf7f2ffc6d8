/*
 * Lets minizip read an archive through callbacks over a ZipSource. Opening allocates a stream with
 * its own position, reads and seeks move that position, and closing frees the stream. The first
 * callback argument is the source, which only opening uses; the second is the stream that opening
 * returned.
 */
#include "engine/core/fs/zip_input.h"

namespace QZEngine::FS {
namespace {

struct ZipStream {
    const ZipSource& source;
    uint64_t position = 0;
};

voidpf OpenStream(voidpf opaque, const void*, int mode) {
    // Read only: a request to write or create finds no file.
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
    // The stream belongs to minizip from here until CloseStream deletes it.
    return new ZipStream{*static_cast<const ZipSource*>(opaque)};
}

uLong ReadStream(voidpf, voidpf opaque, void* buffer, uLong size) {
    auto* stream = static_cast<ZipStream*>(opaque);
    const size_t got = stream->source.ReadAt(stream->position, buffer, size);
    // Advancing by the bytes obtained keeps the position right after a short read.
    stream->position += got;
    return static_cast<uLong>(got);
}

uLong WriteStream(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T TellStream(voidpf, voidpf opaque) {
    return static_cast<ZipStream*>(opaque)->position;
}

long SeekStream(voidpf, voidpf opaque, ZPOS64_T offset, int origin) {
    auto* stream = static_cast<ZipStream*>(opaque);
    const uint64_t size = stream->source.Size();
    uint64_t base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET:
            base = 0;
            break;
        case ZLIB_FILEFUNC_SEEK_CUR:
            base = stream->position;
            break;
        case ZLIB_FILEFUNC_SEEK_END:
            base = size;
            break;
        default:
            return -1;
    }
    // The unsigned offset carries a signed displacement; its distance is taken without
    // overflow, the most negative one included.
    const bool backward = static_cast<int64_t>(offset) < 0;
    // A displacement of -22 arrives as 2^64 - 22, and 0 - offset turns it into 22. From the end of
    // a 100-byte source that leads to position 78.
    const uint64_t distance = backward ? 0 - offset : offset;
    // Comparing with the room left avoids overflow in base + distance. The position never exceeds
    // the size, so size - base cannot wrap: at 90 of 100, a step of 20 exceeds the 10 left and
    // fails.
    if (backward ? distance > base : distance > size - base) return -1;
    stream->position = backward ? base - distance : base + distance;
    return 0;
}

int CloseStream(voidpf, voidpf opaque) {
    delete static_cast<ZipStream*>(opaque);
    return 0;
}

int StreamError(voidpf, voidpf) {
    return 0;
}

}  // namespace

zlib_filefunc64_def ZipInputFunctions(const ZipSource& source) {
    zlib_filefunc64_def functions{};
    functions.zopen64_file = OpenStream;
    functions.zread_file = ReadStream;
    functions.zwrite_file = WriteStream;
    functions.ztell64_file = TellStream;
    functions.zseek64_file = SeekStream;
    functions.zclose_file = CloseStream;
    functions.zerror_file = StreamError;
    // The opaque field is a plain void pointer, hence the cast; OpenStream restores the const.
    functions.opaque = const_cast<ZipSource*>(&source);
    return functions;
}

unzFile OpenZip(const ZipSource& source) {
    zlib_filefunc64_def functions = ZipInputFunctions(source);
    // minizip copies the function table, so a local one is enough, and OpenStream ignores the
    // path.
    return unzOpen2_64("", &functions);
}

}  // namespace QZEngine::FS
