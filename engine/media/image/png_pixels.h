#pragma once
// The pixels of a PNG file from its checked chunks: the image data inflated (libdeflate, with
// its Adler-32 check), unfiltered, taken out of its interlacing and widened to 8-bit samples:
// 16-bit samples keep their high byte, 1-, 2- and 4-bit grey is scaled to 0..255 and palette
// indices stay indices.
#include <cstddef>
#include <cstdint>

#include "engine/media/image/png_chunks.h"

// Writes the image into |pixels|, |pitch| bytes a row of width * PngChannels 8-bit samples;
// null when done, else what is wrong with the data (too little of it, a corrupt stream, an
// unknown row filter).
const char* DecodePngPixels(const PngChunks& chunks, uint8_t* pixels, size_t pitch);
