// Feeds arbitrary bytes to the WAV and Ogg Vorbis readers: open, then read with and without loop.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/media/sound/file_ogg.h"
#include "engine/media/sound/file_wav.h"

namespace {

const std::string& ScratchPath() {
    static const std::string path = "/tmp/fuzz_sound_readers_" + std::to_string(getpid());
    return path;
}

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
    const std::string& path = ScratchPath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    CFileWAV wav;
    Exercise(wav, path);
    CFileOGG ogg;
    Exercise(ogg, path);
    std::remove(path.c_str());
    return 0;
}
