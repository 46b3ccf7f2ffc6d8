/*
 * Copies images of a few pixels between layouts and compares the destination with values worked
 * out by hand. The helpers describe a layout by the bit count and shift of each channel. The three
 * copies take the destination's position, format and memory first, then the source's position, the
 * size, and the source's format and memory, with a palette where one is used. A copy returns false
 * for a layout it refuses, and the tests fill the output with a marker beforehand to show that
 * nothing was written.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/media/pixel/blit.h"

using namespace QZEngine::Image;

namespace {

// Shifts count from the pixel's lowest bit. The pitch is in bytes with no padding between rows, so
// five 24-bit pixels give 15. Colour key and palette flag keep the defaults of sPixelFormat.
sPixelFormat Layout(int bpp, int r, int g, int b, int a, int rs, int gs, int bs, int as, int width) {
    sPixelFormat f;
    f.bitsPerPixel = bpp;
    f.redBits = r, f.greenBits = g, f.blueBits = b, f.alphaBits = a;
    f.redShift = rs, f.greenShift = gs, f.blueShift = bs, f.alphaShift = as;
    f.pitch = width * bpp / 8;
    return f;
}

sPixelFormat Argb32(int width) {
    return Layout(32, 8, 8, 8, 8, 16, 8, 0, 24, width);
}
sPixelFormat Rgb24(int width) {
    return Layout(24, 8, 8, 8, 0, 16, 8, 0, 0, width);
}
sPixelFormat Rgb565(int width) {
    return Layout(16, 5, 6, 5, 0, 11, 5, 0, 0, width);
}
sPixelFormat Argb1555(int width) {
    return Layout(16, 5, 5, 5, 1, 10, 5, 0, 15, width);
}
sPixelFormat Argb4444(int width) {
    return Layout(16, 4, 4, 4, 4, 8, 4, 0, 12, width);
}
// Palette entries and 8-bit indices: red in the lowest byte.
sPixelFormat Indexed8(int width) {
    // The 8 bits per pixel are the size of an index and set the pitch, while the channel shifts
    // describe the 32-bit palette entries, which is why they go past bit 8.
    sPixelFormat f = Layout(8, 8, 8, 8, 0, 0, 8, 16, 0, width);
    f.indexed = true;
    return f;
}

}  // namespace

TEST(PixelBlit, SixteenBitDestinationsAcceptOnlyTheirThreeLayouts) {
    // Each channel keeps its top bits. For 1555 that is 0xFF >> 3 = 31, 0x80 >> 3 = 16, 0x40 >> 3
    // = 8 and an alpha bit of 1. The six green bits of 565 give 0x80 >> 2 = 32, and 4444 takes the
    // top hex digit of each: 8, F, 8, 4. Five bits a channel without the alpha bit is refused, so
    // the marker 0xBEEF stays.
    const uint32_t source = 0x80FF8040;  // a 0x80, r 0xFF, g 0x80, b 0x40
    struct Case {
        sPixelFormat destination;
        bool accepted;
        uint16_t expected;
    } cases[] = {
        {Layout(16, 5, 5, 5, 0, 10, 5, 0, 0, 1), false, 0xBEEF},
        {Argb1555(1), true, 0x8000 | (31 << 10) | (16 << 5) | 8},
        {Rgb565(1), true, (31 << 11) | (32 << 5) | 8},
        {Argb4444(1), true, 0x8F84},
        {Layout(16, 8, 8, 0, 0, 8, 0, 0, 0, 1), false, 0xBEEF},
    };
    for (const Case& c : cases) {
        uint16_t out = 0xBEEF;
        EXPECT_EQ(Blit_RGBAToRGBA(0, 0, c.destination, &out, 0, 0, 1, 1, Argb32(1), &source), c.accepted);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(PixelBlit, NegativeSizesMirrorTheSource) {
    // The numbers sit in the lowest byte, so each pixel can be followed by that byte alone. A
    // negative width reverses every row and a negative height the order of the rows. The source
    // position stays at 0, 0 in all four cases.
    const uint32_t source[6] = {1, 2, 3, 4, 5, 6};  // two rows of three
    struct Case {
        int width, height;
        uint32_t expected[6];
    } cases[] = {
        {3, 2, {1, 2, 3, 4, 5, 6}},
        {-3, 2, {3, 2, 1, 6, 5, 4}},
        {3, -2, {4, 5, 6, 1, 2, 3}},
        {-3, -2, {6, 5, 4, 3, 2, 1}},
    };
    const sPixelFormat f = Argb32(3);
    for (const Case& c : cases) {
        uint32_t out[6] = {};
        ASSERT_TRUE(Blit_RGBAToRGBA(0, 0, f, out, 0, 0, c.width, c.height, f, source));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(out[i] & 0xFF, c.expected[i]) << c.width << "x" << c.height << " @" << i;
    }
}

// Whole-byte layouts move bytes; the results are those of the channel arithmetic.
TEST(PixelBlit, WholeByteLayoutsReorderChannelsFillMissingAlphaAndClearUnusedBytes) {
    // Read through abgr32, whose red is the lowest byte, the same word gives 0x80102030 in ARGB
    // order.
    const uint32_t rgba = 0x80302010;  // bytes r=0x10 g=0x20 b=0x30 a=0x80
    const sPixelFormat abgr32 = Layout(32, 8, 8, 8, 8, 0, 8, 16, 24, 1);
    const sPixelFormat xrgb32 = Layout(32, 8, 8, 8, 0, 16, 8, 0, 0, 1);
    struct Case {
        const char* name;
        sPixelFormat destination, source;
        uint32_t expected;
    } cases[] = {
        {"to ARGB", Argb32(1), abgr32, 0x80102030u},
        {"alpha dropped, its byte cleared", xrgb32, abgr32, 0x00102030u},
        {"no source alpha: opaque", Argb32(1), xrgb32, 0xFF102030u},
    };
    for (const Case& c : cases) {
        // The 0xEE filling shows that the byte of a dropped alpha is written as zero and not
        // skipped.
        uint32_t out = 0xEEEEEEEE;
        const uint32_t in = c.source.alphaBits == 0 ? 0x55102030u : rgba;  // the unused byte is ignored
        ASSERT_TRUE(Blit_RGBAToRGBA(0, 0, c.destination, &out, 0, 0, 1, 1, c.source, &in)) << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

// Rows of whole-byte pixels move two pixels a word: every pixel of an odd row, mirrored or not,
// from 4- and 3-byte sources, lands where the one-pixel moves put it.
TEST(PixelBlit, WholeByteRowsMoveEveryPixel) {
    // An odd width leaves one pixel over after two pairs, which is where a loop over pairs could
    // miss one.
    constexpr int kWidth = 5;
    const sPixelFormat abgr32 = Layout(32, 8, 8, 8, 8, 0, 8, 16, 24, kWidth);
    std::vector<uint8_t> rgba(kWidth * 4), bgr(kWidth * 3);
    // Within each buffer no byte value occurs twice, even where the product wraps past 255, so a
    // byte taken from the wrong place shows up.
    for (int i = 0; i < kWidth * 4; ++i) rgba[i] = static_cast<uint8_t>(0x11 * (i + 1));
    for (int i = 0; i < kWidth * 3; ++i) bgr[i] = static_cast<uint8_t>(0x0F * (i + 1));
    for (const int width : {kWidth, -kWidth}) {
        std::vector<uint32_t> fromRgba(kWidth), fromBgr(kWidth);
        ASSERT_TRUE(
            Blit_RGBAToRGBA(0, 0, Argb32(kWidth), fromRgba.data(), 0, 0, width, 1, abgr32, rgba.data()));
        ASSERT_TRUE(
            Blit_RGBAToRGBA(0, 0, Argb32(kWidth), fromBgr.data(), 0, 0, width, 1, Rgb24(kWidth), bgr.data()));
        for (int x = 0; x < kWidth; ++x) {
            // A mirrored row takes pixel 4 - x of the source, so the first output pixel comes from
            // the last one.
            const int from = width < 0 ? kWidth - 1 - x : x;
            const uint8_t* p = &rgba[from * 4];
            const uint8_t* q = &bgr[from * 3];
            EXPECT_EQ(fromRgba[x], uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2])
                << width << " " << x;
            EXPECT_EQ(fromBgr[x], 0xFF000000u | uint32_t{q[2]} << 16 | uint32_t{q[1]} << 8 | q[0])
                << width << " " << x;
        }
    }
}

TEST(PixelBlit, DestinationPositionAndPitchPlaceTheRectangle) {
    const uint8_t source[3] = {0x30, 0x20, 0x10};  // one 24-bit pixel: b, g, r
    uint32_t out[3 * 2] = {};
    ASSERT_TRUE(Blit_RGBAToRGBA(2, 1, Argb32(3), out, 0, 0, 1, 1, Rgb24(1), source));
    // Row 1 and column 2 of an image three pixels wide is index 1 * 3 + 2 = 5. The other five
    // pixels must stay zero.
    EXPECT_EQ(out[5], 0xFF102030u);  // no source alpha: every alpha bit set
    for (int i = 0; i < 5; ++i) EXPECT_EQ(out[i], 0u);
}

TEST(PixelBlit, NarrowingKeepsTopBitsAndWideningLeavesLowBitsZero) {
    const uint32_t argb = 0xFFFFFFFF;
    uint16_t narrow = 0;
    ASSERT_TRUE(Blit_RGBAToRGBA(0, 0, Rgb565(1), &narrow, 0, 0, 1, 1, Argb32(1), &argb));
    EXPECT_EQ(narrow, 0xFFFF);
    const uint16_t wide565 = 0xFFFF;
    uint32_t wide = 0;
    ASSERT_TRUE(Blit_RGBAToRGBA(0, 0, Argb32(1), &wide, 0, 0, 1, 1, Rgb565(1), &wide565));
    // Widening shifts without filling the low bits: 31 << 3 is 0xF8 and 63 << 2 is 0xFC. White
    // therefore does not come back as full white, while alpha is 0xFF because the source has none.
    EXPECT_EQ(wide, 0xFFF8FCF8u);
}

TEST(PixelBlit, TwentyFourBitDestinationDropsAlphaAndIgnoresTheKey) {
    sPixelFormat source = Argb32(1);
    source.hasColorKey = true;
    source.colorKey = 0x00112233;
    // Its colour equals the key, yet it is written like any other pixel: a 24-bit destination has
    // no alpha for the key to set.
    const uint32_t pixel = 0x7F112233;
    uint8_t out[4] = {0, 0, 0, 0xEE};
    ASSERT_TRUE(Blit_RGBAToRGBA(0, 0, Rgb24(1), out, 0, 0, 1, 1, source, &pixel));
    EXPECT_EQ(out[0], 0x33);
    EXPECT_EQ(out[1], 0x22);
    EXPECT_EQ(out[2], 0x11);
    EXPECT_EQ(out[3], 0xEE);  // only three bytes are written
}

TEST(PixelBlit, ColourKeyGivesKeyedPixelsTheKeyAlphaAndKeepsTheirColour) {
    // Entries keep red in the lowest byte, so 0x00204060 is red 0x60, green 0x40, blue 0x20 and
    // becomes 0xFF604020, opaque since the palette's layout has no alpha. The key is magenta and
    // reads the same in both orders.
    const uint32_t palette[2] = {0x00FF00FF, 0x00204060};  // magenta key, a colour
    const uint8_t indices[3] = {0, 1, 0};
    sPixelFormat source = Indexed8(3);
    source.hasColorKey = true;
    source.colorKey = 0x00FF00FF;
    source.keyAlpha = 0;
    uint32_t out[3] = {};
    ASSERT_TRUE(Blit_PaletteToRGBA(0, 0, Argb32(3), out, 0, 0, 3, 1, source, indices, palette));
    EXPECT_EQ(out[0], 0x00FF00FFu);
    EXPECT_EQ(out[1], 0xFF604020u);
    EXPECT_EQ(out[2], 0x00FF00FFu);

    uint16_t keyed4444 = 0;
    source.keyAlpha = 0x9F;  // only the top four bits land in a 4-bit alpha field
    ASSERT_TRUE(Blit_PaletteToRGBA(0, 0, Argb4444(1), &keyed4444, 0, 0, 1, 1, source, indices, palette));
    // The digits are the 9 from key alpha 0x9F, then red F, green 0 and blue F of the keyed
    // colour.
    EXPECT_EQ(keyed4444, 0x9F0F);
}

TEST(PixelBlit, PaletteCopyNeedsAPaletteAndEightBitIndices) {
    const uint8_t index = 0;
    uint32_t out = 0x12345678;
    // Two separate refusals: first a missing palette, then a palette with a source whose pixels
    // are 16 bits wide.
    EXPECT_FALSE(Blit_PaletteToRGBA(0, 0, Argb32(1), &out, 0, 0, 1, 1, Indexed8(1), &index, nullptr));
    const uint32_t palette[1] = {0};
    EXPECT_FALSE(Blit_PaletteToRGBA(0, 0, Argb32(1), &out, 0, 0, 1, 1, Rgb565(1), &index, palette));
    EXPECT_EQ(out, 0x12345678u);
}

TEST(PixelBlit, FormatsWhoseChannelsLeaveThePixelAreRefused) {
    const uint32_t pixel = 0;
    uint32_t out = 0xCAFE;
    sPixelFormat broken = Argb32(1);
    // Eight alpha bits from bit 30 would end at bit 38 of a 32-bit pixel. The check covers source
    // and destination alike.
    broken.alphaShift = 30;
    EXPECT_FALSE(Blit_RGBAToRGBA(0, 0, Argb32(1), &out, 0, 0, 1, 1, broken, &pixel));
    EXPECT_FALSE(Blit_RGBAToRGBA(0, 0, broken, &out, 0, 0, 1, 1, Argb32(1), &pixel));
    sPixelFormat oddWidth = Argb32(1);
    // Twelve bits cannot hold four 8-bit channels at shifts up to 24.
    oddWidth.bitsPerPixel = 12;
    EXPECT_FALSE(Blit_RGBAToRGBA(0, 0, Argb32(1), &out, 0, 0, 1, 1, oddWidth, &pixel));
    EXPECT_EQ(out, 0xCAFEu);
}

TEST(PixelBlit, MaskIntoAlphaKeepsColourBits) {
    const uint8_t mask[3] = {0xA7, 0x00, 0xFF};  // one 24-bit pixel: the red channel is 0xA7
    uint16_t out4444 = 0x0123;
    ASSERT_TRUE(Blit_ChannelToAlpha(0, 0, Argb4444(1), &out4444, 0, 0, 1, 1, Rgb24(1), mask, nullptr));
    // The mask value is the lowest byte of the source pixel, 0xA7. Its top four bits, A, replace
    // the alpha digit, and the colour digits 123 stay.
    EXPECT_EQ(out4444, 0xA123);

    // With a palette the mask comes from the lowest byte of the entry, here 0x10 or 0xC8, and not
    // from the index.
    const uint32_t palette[2] = {0x00000010, 0x000000C8};
    const uint8_t indices[2] = {1, 0};
    uint32_t out32[2] = {0x11223344, 0x55667788};
    ASSERT_TRUE(Blit_ChannelToAlpha(0, 0, Argb32(2), out32, 0, 0, -2, 1, Indexed8(2), indices, palette));
    EXPECT_EQ(out32[0], 0x10223344u);  // mirrored: the second index comes first
    EXPECT_EQ(out32[1], 0xC8667788u);
}

TEST(PixelBlit, MaskCopyRefusesOtherLayouts) {
    const uint16_t source = 0xFFFF;
    uint32_t out = 0x01020304;
    EXPECT_FALSE(Blit_ChannelToAlpha(0, 0, Argb32(1), &out, 0, 0, 1, 1, Rgb565(1), &source, nullptr));
    uint16_t out16 = 0x0102;
    // A 1555 destination is refused as well, even with a source layout that the copy accepts
    // elsewhere.
    EXPECT_FALSE(Blit_ChannelToAlpha(0, 0, Argb1555(1), &out16, 0, 0, 1, 1, Rgb24(1), &source, nullptr));
    EXPECT_EQ(out, 0x01020304u);
    EXPECT_EQ(out16, 0x0102);
}
