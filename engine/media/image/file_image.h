#pragma once
// An image decoded into memory: 8-bit (palette indices or greys), 16-, 24- or 32-bit pixels,
// top row first, 24- and 32-bit pixels in the byte order red, green, blue (, alpha), with an
// optional palette and colour key. The codec is chosen by the file name (CreateByExtension).
// Results: 0 success, 1 a failure of the file or the coder, -1 an operation the codec lacks.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// Image flags.
enum : unsigned {
    kImageIndexed = 2,       // a greyscale PNG, or a TGA with a colour map
    kImageFormatInfo = 4,    // set by no codec
    kImageTransparency = 8,  // the file carried transparency (a PNG tRNS chunk)
};

// Images wider or higher than this are refused: no texture can hold them, and a forged header
// must not make the decoder allocate gigabytes.
constexpr int kMaxImageSide = 8192;

// An allocator whose resize leaves new bytes unset, for a decoder that writes every pixel.
template <class T>
struct UnsetOnResize : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnsetOnResize<U>;
    };
    template <class U>
    void construct(U* at) {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

class cFileImage {
public:
    cFileImage() = default;
    cFileImage(const cFileImage&) = delete;
    cFileImage& operator=(const cFileImage&) = delete;
    virtual ~cFileImage();

    // The factory: TGA, JPG and PNG by the first of ".tga", ".jpg", ".png", ".xpm" found
    // anywhere in the path (letter case ignored), the built-in XPM image for its own name.
    // Null otherwise; the caller owns the result.
    static cFileImage* CreateByExtension(const char* path);

    // Reads the whole file through the file manager and decodes it; 1 when missing or empty.
    virtual int LoadFile(const char* path);
    virtual int LoadFromMemory(const void* data, int size);
    // Non-zero when the size was read (width and height set) without decoding the pixels.
    virtual int ReadInfo(const char* path);
    virtual int save(std::ostream& stream);
    // Writes the file (replacing it only when complete); -1 when it cannot be written.
    virtual int save(const char* path);
    virtual void Reset();

    // Writes the given alpha bits of the destination from the image's red channel.
    virtual int BltAlpha(int srcX, int srcY, int width, int height, void* dst, int dstX, int dstY,
                         int dstBytesPerPixel, int dstPitch, int alphaBits, int alphaShift);
    // Copies a rectangle into a destination of the given layout; a negative width or height
    // mirrors the source along that axis.
    virtual int Blt(int srcX, int srcY, int width, int height, void* dst, int dstX, int dstY,
                    int dstBytesPerPixel, int dstPitch, int redBits, int greenBits, int blueBits,
                    int alphaBits, int redShift, int greenShift, int blueShift, int alphaShift);
    // Builds a |width| x |height| image of 24 or 32 bits from raw pixels of 3 or 4 bytes.
    virtual int Create(int width, int height, const void* src, int srcBytesPerPixel, int srcPitch,
                       int redBits, int redShift, int greenBits, int greenShift, int blueBits, int blueShift,
                       int alphaBits, int alphaShift);
    // Error-diffusion dithering of 24- and 32-bit images towards narrower colour channels.
    virtual void Dither(int redBits, int greenBits, int blueBits);
    virtual unsigned HasFlags(unsigned mask) const { return flags_ & mask; }
    virtual const void* GetFormatInfo() const { return nullptr; }
    // 256 entries (red in the lowest byte): the palette, or the grey ramp when it is empty.
    virtual const uint32_t* GetPalette() const;

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    int GetBitsPerPixel() const { return bitsPerPixel_; }
    int GetPitch() const { return pitch_; }
    unsigned GetFlags() const { return flags_; }
    const uint8_t* GetPixels() const { return pixels_.data(); }
    uint8_t* GetPixels() { return pixels_.data(); }
    size_t GetPaletteSize() const { return palette_.size(); }
    bool HasColorKey() const { return hasColorKey_; }
    uint8_t GetKeyIndex() const { return keyIndex_; }
    uint8_t GetKeyAlpha() const { return keyAlpha_; }

protected:
    // Sets the size and depth and allocates the pixels, zeroed unless the caller writes every
    // byte; false (image reset) for a size outside 1..kMaxImageSide or a depth other than 8,
    // 16, 24 or 32.
    bool Allocate(int width, int height, int bitsPerPixel, bool zeroed = true);
    // Palette entries as read; the palette is padded to 256 opaque black entries so that any
    // 8-bit index stays inside it.
    void SetPalette(std::vector<uint32_t> entries);

    int width_ = 0;
    int height_ = 0;
    int bitsPerPixel_ = 0;
    int pitch_ = 0;
    unsigned flags_ = 0;
    std::vector<uint8_t, UnsetOnResize<uint8_t>> pixels_;
    std::vector<uint32_t> palette_;  // red, green, blue, alpha from the lowest byte up
    bool hasColorKey_ = false;
    uint8_t keyIndex_ = 0;
    uint8_t keyAlpha_ = 0;
};

// A palette entry from its channels.
constexpr uint32_t imgPaletteEntry(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    return uint32_t{red} | uint32_t{green} << 8 | uint32_t{blue} << 16 | uint32_t{alpha} << 24;
}
