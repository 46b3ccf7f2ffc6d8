#pragma once
// The pixels of a PNG file from its checked chunks: the image data inflated (libdeflate, with
// its Adler-32 check), unfiltered, taken out of its interlacing and widened to 8-bit samples:
// 16-bit samples keep their high byte, 1-, 2- and 4-bit grey is scaled to 0..255 and palette
// indices stay indices.
#include <cstddef>
#include <cstdint>

#include "engine/media/image/png_chunks.h"

// Whether the image data may hold the whole image: a deflate stream yields at most 1032 bytes
// per byte it holds, so a file whose header claims more cannot be complete and is refused before
// anything is allocated.
bool PngDataMayFill(const PngChunks& chunks);

// Bytes of the buffer that DecodePngPixels writes into: the image's rows of width * PngChannels
// 8-bit samples, and for 8-bit images that are not interlaced room for their filter bytes too,
// since their rows are inflated into the buffer and unfiltered where they lie.
size_t PngDecodeBytes(const PngHeader& header);

// Writes the image's rows, width * PngChannels 8-bit samples each, to the start of |pixels|,
// which holds PngDecodeBytes; null when done, else what is wrong with the data (too little of it,
// a corrupt stream, an unknown row filter).
const char* DecodePngPixels(const PngChunks& chunks, uint8_t* pixels);
