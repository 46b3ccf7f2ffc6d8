// Feeds arbitrary bytes to the WAV and Ogg Vorbis readers: open, then read with and without loop.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/sound/file_ogg.h"
#include "engine/media/sound/file_wav.h"
#include "tests/fuzz/scratch_folder.h"

namespace {

void Exercise(CFileSND& reader, const std::string& path) {
    if (reader.Open(path.c_str()) != 0) return;
    std::vector<uint8_t> buffer(4096);
    // Bounded work per input: a few pieces around the end of the data, looping and not.
    for (int i = 0; i < 4; ++i) reader.Read(buffer.data(), static_cast<int>(buffer.size()), i % 2 == 0);
    reader.Rewind();
    reader.Read(buffer.data(), 7, true);
    reader.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::WriteScratchFile("input.snd", data, size);
    CFileWAV wav;
    Exercise(wav, path);
    CFileOGG ogg;
    Exercise(ogg, path);
    return 0;
}
