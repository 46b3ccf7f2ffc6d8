#include "engine/media/sound/file_ogg.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/fs/file_base.h"
#include "engine/core/log/log.h"

namespace {

size_t ReadCallback(void* buffer, size_t size, size_t count, void* source) {
    if (size == 0) return 0;
    return static_cast<cFileBase*>(source)->Read(buffer, size * count) / size;
}

int SeekCallback(void* source, ogg_int64_t offset, int origin) {
    auto* file = static_cast<cFileBase*>(source);
    bool done = false;
    switch (origin) {
        case SEEK_SET:
            done = offset >= 0 && file->Seek(static_cast<uint64_t>(offset));
            break;
        case SEEK_CUR:
            done = file->Skip(offset);
            break;
        case SEEK_END: {
            const auto target = static_cast<int64_t>(file->GetSize()) + offset;
            done = target >= 0 && file->Seek(static_cast<uint64_t>(target));
            break;
        }
    }
    return done ? 0 : -1;
}

// The reader keeps the file open until Close; the decoder does not own it.
int CloseCallback(void*) {
    return 0;
}

long TellCallback(void* source) {
    return static_cast<long>(static_cast<cFileBase*>(source)->Tell());
}

// True when every page up to the first stream's last one belongs to that stream. libogg moves a
// negative size when a page of another stream (a second beginning, another serial) comes before
// that end, and the decoder accepts such a file, so it is refused before the decoder sees it.
// The pages are framed by libogg's own sync layer, as the decoder frames them.
bool FirstStreamComesAlone(cFileBase& file) {
    constexpr long kChunk = 4096;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    bool alone = true, started = false, ended = false;
    long serial = 0;
    while (alone && !ended) {
        char* buffer = ogg_sync_buffer(&sync, kChunk);
        const size_t got = buffer ? file.Read(buffer, kChunk) : 0;
        if (got == 0) break;
        ogg_sync_wrote(&sync, static_cast<long>(got));
        ogg_page page;
        while (alone && !ended && ogg_sync_pageout(&sync, &page) == 1) {
            if (!started) {
                started = true;
                serial = ogg_page_serialno(&page);
                alone = ogg_page_bos(&page) != 0;
            } else {
                alone = ogg_page_serialno(&page) == serial && ogg_page_bos(&page) == 0;
            }
            ended = ogg_page_eos(&page) != 0;
        }
    }
    ogg_sync_clear(&sync);
    return alone && file.Seek(0);
}

}  // namespace

bool CFileOGG::Parse() {
    decoder_ = OggVorbis_File{};
    if (!FirstStreamComesAlone(*file_)) {
        logPrintf("CFileOGG::Open: %s: pages of another stream before the end of the first one",
                  path_.c_str());
        return false;
    }
    const ov_callbacks callbacks{ReadCallback, SeekCallback, CloseCallback, TellCallback};
    const int opened = ov_open_callbacks(file_, &decoder_, nullptr, 0, callbacks);
    if (opened != 0) {
        logPrintf("CFileOGG::Open: %s: the Vorbis decoder refuses the stream (error %d)", path_.c_str(),
                  opened);
        return false;
    }
    decoderOpen_ = true;
    const vorbis_info* info = ov_info(&decoder_, 0);
    const ogg_int64_t samples = ov_pcm_total(&decoder_, 0);
    if (!info || info->channels <= 0 || info->rate <= 0 || samples < 0) return false;
    const auto bytes = static_cast<uint64_t>(samples) * 16 * static_cast<uint64_t>(info->channels) / 8;
    if (bytes > std::numeric_limits<uint32_t>::max() || info->channels > 0xFFFF || info->rate > 0x7FFFFFFF) {
        logPrintf("CFileOGG::Open: %s: stream too large", path_.c_str());
        return false;
    }
    waveFormat = {};
    waveFormat.formatTag = platform::audio::kFormatPcm;
    waveFormat.channels = static_cast<uint16_t>(info->channels);
    waveFormat.samplesPerSec = static_cast<uint32_t>(info->rate);
    waveFormat.bitsPerSample = 16;
    waveFormat.blockAlign = static_cast<uint16_t>(2 * info->channels);
    waveFormat.avgBytesPerSec = waveFormat.samplesPerSec * waveFormat.blockAlign;
    dataSize = static_cast<uint32_t>(bytes);

    // A stream of no length has no rate to compare.
    const double duration = ov_time_total(&decoder_, 0);
    if (duration > 0) {
        const double computed = std::round(dataSize / duration);
        if (computed != waveFormat.avgBytesPerSec && computed <= std::numeric_limits<uint32_t>::max()) {
            logPrintf("CFileOGG::Open Warning: 2 different values of AvgBytesPerSec detected! %d %d",
                      static_cast<int>(computed), static_cast<int>(waveFormat.avgBytesPerSec));
            waveFormat.avgBytesPerSec = static_cast<uint32_t>(computed);
        }
    }
    return true;
}

void CFileOGG::Rewind() {
    if (decoderOpen_) ov_pcm_seek(&decoder_, 0);
    readPosition = 0;
}

void CFileOGG::Close() {
    if (decoderOpen_) ov_clear(&decoder_);
    decoderOpen_ = false;
    CFileSND::Close();
}

uint32_t CFileOGG::TakeFromSource(uint8_t* buffer, uint32_t count) {
    if (!decoderOpen_) return 0;
    int section = 0;
    const long got =
        ov_read(&decoder_, reinterpret_cast<char*>(buffer), static_cast<int>(count), 0, 2, 1, &section);
    // A decoder error, or a step into a following logical stream, ends the data.
    return got > 0 && section == 0 ? static_cast<uint32_t>(got) : 0;
}
