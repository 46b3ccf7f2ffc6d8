/*
 * Exercises the WAV and Ogg readers on files alone, with no sound device. Open fills in the format
 * and the data size, or returns non-zero when it refuses the file. Read then hands out PCM bytes,
 * goes back to the start when looping or pads with zeros at the end, and returns how many bytes
 * came from the data. Rewind is needed between two reads that should both begin at the first byte.
 */
#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/media/sound/file_ogg.h"
#include "engine/media/sound/file_wav.h"
#include "tests/support/headless.h"

namespace {

std::string Fixture(const char* name) {
    return std::string(WAYFORGE_FIXTURES_DIR) + "/sound/" + name;
}

// The buffer starts as 0xAA, so bytes that the reader fails to fill or pad stand out from real
// zeros. The count of data bytes goes to taken.
std::vector<uint8_t> Read(CFileSND& reader, int count, bool loop, int* taken) {
    std::vector<uint8_t> bytes(count, 0xAA);
    *taken = reader.Read(bytes.data(), count, loop);
    return bytes;
}

// The file with its Vorbis identification header damaged and its first page's checksum mended,
// so that the page itself still reaches the decoder.
std::string WithDamagedIdentification(std::string bytes) {
    // The first match lies in the identification header, and the replacement has the same length,
    // so no offset in the page moves.
    bytes.replace(bytes.find("vorbis"), 6, "VORBIS");
    auto* data = reinterpret_cast<unsigned char*>(bytes.data());
    // An Ogg page header has 27 fixed bytes, the last of which counts the segments. One length
    // byte per segment follows, and their sum is the size of the body.
    const int segments = data[26];
    ogg_page page{data, 27 + segments, data + 27 + segments, 0};
    for (int i = 0; i < segments; ++i) page.body_len += data[27 + i];
    // libogg drops a page whose checksum does not match, and then the damaged header would never
    // get as far as the decoder.
    ogg_page_checksum_set(&page);
    return bytes;
}

}  // namespace

TEST(SoundReaderFactory, ChoosesByExtensionInAnyCase) {
    struct Case {
        const char* path;
        bool wav, ogg;
    };
    // What counts is the extension of the last path component, so a bare "wav" and a folder named
    // "folder.ogg" select no reader.
    const Case cases[] = {{"a.wav", true, false},       {"res\\B.WAV", true, false},
                          {"x.Ogg", false, true},       {"x.mp3", false, false},
                          {"wav", false, false},        {"folder.ogg/x", false, false},
                          {"noextension", false, false}};
    for (const auto& c : cases) {
        auto reader = CFileSND::CreateByName(c.path);
        EXPECT_EQ(dynamic_cast<CFileWAV*>(reader.get()) != nullptr, c.wav) << c.path;
        EXPECT_EQ(dynamic_cast<CFileOGG*>(reader.get()) != nullptr, c.ogg) << c.path;
    }
    EXPECT_FALSE(CFileSND::CreateByName(nullptr));
}

TEST(WavReader, ReadsPastTheEndWithPaddingOrLooping) {
    // Both files hold the same 600 data bytes, where byte i is i % 251.
    for (const char* name : {"pcm600.wav", "list_odd.wav"}) {
        CFileWAV reader;
        ASSERT_EQ(reader.Open(Fixture(name).c_str()), 0) << name;
        EXPECT_EQ(reader.dataSize, 600u);
        EXPECT_EQ(reader.waveFormat.channels, 1);
        EXPECT_EQ(reader.waveFormat.samplesPerSec, 44100u);
        EXPECT_EQ(reader.waveFormat.avgBytesPerSec, 88200u);

        int taken = 0;
        auto padded = Read(reader, 1000, false, &taken);
        EXPECT_EQ(taken, 600) << name;
        for (int i = 0; i < 600; ++i) ASSERT_EQ(padded[i], i % 251) << name << " byte " << i;
        for (int i = 600; i < 1000; ++i) ASSERT_EQ(padded[i], 0) << name << " byte " << i;

        // The padded read left the position at the end of the data.
        reader.Rewind();
        auto looped = Read(reader, 1000, true, &taken);
        EXPECT_EQ(taken, 1000) << name;
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(looped[i], (i % 600) % 251) << name << " byte " << i;
        // 1000 bytes are one pass of 600 and 400 of the next, which is where the reader now
        // stands.
        EXPECT_EQ(reader.readPosition, 400u);
    }
}

TEST(WavReader, RefusesWhatIsNotPcmWithData) {
    for (const char* name : {"float.wav", "list_first.wav", "no_data.wav", "missing.wav"}) {
        CFileWAV reader;
        EXPECT_NE(reader.Open(Fixture(name).c_str()), 0) << name;
        int taken = -1;
        // A reader whose Open failed must still fill the buffer with zeros and return 0, even when
        // asked to loop.
        auto bytes = Read(reader, 16, true, &taken);
        EXPECT_EQ(taken, 0) << name;
        EXPECT_EQ(bytes, std::vector<uint8_t>(16, 0)) << name;
    }
}

TEST(WavReader, EmptyDataAndZeroFieldsOpenAndEndAtOnce) {
    CFileWAV empty;
    ASSERT_EQ(empty.Open(Fixture("empty.wav").c_str()), 0);
    EXPECT_EQ(empty.dataSize, 0u);
    int taken = -1;
    // Looping over no data could never fill the request, so the reader has to give up and pad.
    EXPECT_EQ(Read(empty, 8, true, &taken), std::vector<uint8_t>(8, 0));
    EXPECT_EQ(taken, 0);

    CFileWAV zero;
    ASSERT_EQ(zero.Open(Fixture("zero_fields.wav").c_str()), 0);
    EXPECT_EQ(zero.waveFormat.avgBytesPerSec, 0u);
    EXPECT_EQ(zero.waveFormat.blockAlign, 0);
    // The size comes out right although the rate and alignment fields are 0, so it cannot depend
    // on them.
    EXPECT_EQ(zero.dataSize, 600u);
}

TEST(WavReader, DataSizeIsBoundedByTheFile) {
    CFileWAV reader;
    ASSERT_EQ(reader.Open(Fixture("truncated.wav").c_str()), 0);
    // However much the header announces, the size stops at the bytes the file really has.
    EXPECT_EQ(reader.dataSize, 600u);
}

TEST(OggReader, SizeAndRateOfTheFirstStream) {
    struct Case {
        std::string path;
        uint16_t channels;
        uint32_t rate, dataSize;
    };
    // Sizes are in decoded bytes: 0.5 s x 22050 Hz x 2 bytes is 22050, and 0.25 s x 44100 Hz x 4
    // bytes is 44100.
    const Case cases[] = {
        {Fixture("tone22050.ogg"), 1, 22050, 22050},
        {Fixture("chained.ogg"), 2, 44100, 44100},  // 0.25 s of stereo, the mono link ignored
        // A real file from Debian's freedesktop sound theme: 0.139 s of 44100 Hz stereo.
        {"/usr/share/sounds/freedesktop/stereo/bell.oga", 2, 44100, 0},
    };
    for (const auto& c : cases) {
        CFileOGG reader;
        ASSERT_EQ(reader.Open(c.path.c_str()), 0) << c.path;
        EXPECT_EQ(reader.waveFormat.formatTag, 1);
        EXPECT_EQ(reader.waveFormat.channels, c.channels) << c.path;
        EXPECT_EQ(reader.waveFormat.samplesPerSec, c.rate) << c.path;
        EXPECT_EQ(reader.waveFormat.bitsPerSample, 16);
        EXPECT_EQ(reader.waveFormat.blockAlign, 2 * c.channels);
        EXPECT_EQ(reader.waveFormat.avgBytesPerSec, c.rate * 2 * c.channels) << c.path;
        // A 0 in the table leaves the size open; for the bell, the next test checks it as a length
        // in seconds.
        if (c.dataSize) {
            EXPECT_EQ(reader.dataSize, c.dataSize) << c.path;
        }
        EXPECT_EQ(reader.dataSize % reader.waveFormat.blockAlign, 0u);

        // The whole stream decodes to exactly its size; looping starts it again identically.
        std::vector<uint8_t> all(reader.dataSize + 64);
        // The buffer is 64 bytes longer than the stream, so the count must stop at the data size
        // and the rest must be padding.
        EXPECT_EQ(reader.Read(all.data(), static_cast<int>(all.size()), false),
                  static_cast<int>(reader.dataSize));
        EXPECT_EQ(std::vector<uint8_t>(all.end() - 64, all.end()), std::vector<uint8_t>(64, 0));
        reader.Rewind();
        std::vector<uint8_t> twice(2 * reader.dataSize);
        EXPECT_EQ(reader.Read(twice.data(), static_cast<int>(twice.size()), true),
                  static_cast<int>(twice.size()));
        EXPECT_TRUE(std::equal(twice.begin(), twice.begin() + reader.dataSize, all.begin()));
        EXPECT_TRUE(std::equal(twice.begin() + reader.dataSize, twice.end(), all.begin())) << c.path;
    }
}

TEST(OggReader, BellFromTheSoundThemeHasItsLength) {
    CFileOGG reader;
    ASSERT_EQ(reader.Open("/usr/share/sounds/freedesktop/stereo/bell.oga"), 0)
        << "needs the Debian package sound-theme-freedesktop (scripts/install-deps)";
    const double seconds = static_cast<double>(reader.dataSize) / reader.waveFormat.avgBytesPerSec;
    // At 176400 bytes per second, 0.139 s is about 24520 bytes, and the tolerance is about 176.
    EXPECT_NEAR(seconds, 0.139, 0.001);
}

TEST(OggReader, EmptyStreamAndBrokenFiles) {
    // A stream with no samples is valid and opens with size 0, unlike the files below, which Open
    // must refuse.
    CFileOGG silence;
    ASSERT_EQ(silence.Open(Fixture("silence0.ogg").c_str()), 0);
    EXPECT_EQ(silence.dataSize, 0u);
    std::vector<uint8_t> bytes(32, 0xAA);
    EXPECT_EQ(silence.Read(bytes.data(), 32, true), 0);
    EXPECT_EQ(bytes, std::vector<uint8_t>(32, 0));

    test::TempFolder folder;
    const auto cut = test::ReadFile(Fixture("tone22050.ogg")).substr(0, 200);
    for (const auto& path :
         {folder.Write("cut.ogg", cut), folder.Write("text.ogg", "not an ogg file at all"),
          std::filesystem::path(Fixture("pcm600.wav")), std::filesystem::path(Fixture("interleaved.ogg"))}) {
        CFileOGG reader;
        // The content decides here and not the name: text.ogg has the right extension and is still
        // refused.
        EXPECT_NE(reader.Open(path.c_str()), 0) << path;
    }
    // Each refusal's log line says which file it is and why; the damaged identification header
    // is refused by the decoder itself.
    const std::string damaged = WithDamagedIdentification(test::ReadFile(Fixture("tone22050.ogg")));
    const struct {
        std::string path, reason;
    } refusals[] = {
        {Fixture("interleaved.ogg"), ": pages of another stream"},
        {folder.Write("damaged.ogg", damaged).string(), ": the Vorbis decoder refuses the stream"}};
    for (const auto& refusal : refusals) {
        CFileOGG reader;
        // Capturing has to begin before Open writes its log line, and fetching the text ends it,
        // so each file gets its own capture.
        testing::internal::CaptureStderr();
        EXPECT_NE(reader.Open(refusal.path.c_str()), 0);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(refusal.path + refusal.reason), std::string::npos) << log;
    }
}
