#pragma once
// minizip's input over a ZipSource. Seeks follow fseeko: the offset is a signed displacement
// from the origin. A seek that would leave [0, size] fails and keeps the position, so no read
// ever starts outside the source.
#include <minizip/unzip.h>

#include "engine/core/fs/zip_source.h"

namespace QZEngine::FS {

// The functions for unzOpen2_64; every open of them reads with a position of its own. The
// source must outlive every stream opened.
zlib_filefunc64_def ZipInputFunctions(const ZipSource& source);

// The zip archive held by the source; null when it is none. Close it with unzClose before the
// source goes.
unzFile OpenZip(const ZipSource& source);

}  // namespace QZEngine::FS
