#pragma once
// Helpers of the image tests: PNG files written by libpng with any colour type and depth,
// reference decodes by stb_image and ImageMagick, and the real files of the machine.
#include <png.h>
#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/image/file_image.h"

namespace imgtest {

using Bytes = std::vector<uint8_t>;

struct PngLayout {
    int width = 1;
    int height = 1;
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    std::vector<Bytes> rows;         // packed as the file stores them
    std::vector<png_color> palette;  // PLTE
    Bytes paletteAlpha;              // tRNS of a palette image
    int transparentGrey = -1;        // tRNS of a grey image
    bool interlaced = false;         // Adam7
    int filters = 0;                 // PNG_FILTER_* bits to choose from; 0: libpng's default
};

inline Bytes WritePng(const PngLayout& spec) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* bytes = static_cast<Bytes*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colourType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (spec.filters != 0) png_set_filter(png, PNG_FILTER_TYPE_BASE, spec.filters);
    if (!spec.palette.empty())
        png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
    if (!spec.paletteAlpha.empty()) {
        png_set_tRNS(png, info, spec.paletteAlpha.data(), static_cast<int>(spec.paletteAlpha.size()),
                     nullptr);
    }
    if (spec.transparentGrey >= 0) {
        png_color_16 grey{};
        grey.gray = static_cast<png_uint_16>(spec.transparentGrey);
        png_set_tRNS(png, info, nullptr, 0, &grey);
    }
    png_write_info(png, info);
    const int passes = spec.interlaced ? png_set_interlace_handling(png) : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (const Bytes& row : spec.rows) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The standard output of a command (binary).
inline Bytes CommandOutput(const std::string& command) {
    Bytes out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    uint8_t buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.insert(out.end(), buffer, buffer + n);
    pclose(pipe);
    return out;
}

inline std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// ImageMagick's decode of a file as 8-bit samples ("rgb" or "rgba" or "gray").
inline Bytes MagickPixels(const std::filesystem::path& path, const std::string& layout) {
    return CommandOutput("/usr/bin/convert " + Quoted(path) + " -depth 8 " + layout + ":-");
}

// stb_image's decode of a file as 8-bit red, green, blue, alpha.
inline Bytes StbPixels(const std::filesystem::path& path) {
    int width = 0, height = 0, components = 0;
    uint8_t* pixels = stbi_load(path.c_str(), &width, &height, &components, 4);
    if (pixels == nullptr) return {};
    Bytes out(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return out;
}

inline bool RunMagick(const std::string& arguments) {
    return std::system(("/usr/bin/convert " + arguments + " 2>/dev/null").c_str()) == 0;
}

inline std::unique_ptr<cFileImage> Decode(const char* kindName, const Bytes& data, int* result) {
    std::unique_ptr<cFileImage> image(cFileImage::CreateByExtension(kindName));
    *result = image ? image->LoadFromMemory(data.data(), static_cast<int>(data.size())) : -2;
    return image;
}

// The image copied into 32-bit bytes red, green, blue, alpha.
inline Bytes AsRgba(cFileImage& image, int* result) {
    Bytes out(static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 4, 0xEE);
    *result = image.Blt(0, 0, image.GetWidth(), image.GetHeight(), out.data(), 0, 0, 4, image.GetWidth() * 4,
                        8, 8, 8, 8, 0, 8, 16, 24);
    return out;
}

inline Bytes ReadBytes(const std::filesystem::path& path) {
    Bytes out;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return out;
    uint8_t buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) out.insert(out.end(), buffer, buffer + n);
    fclose(f);
    return out;
}

// The largest difference of two equally long sample arrays (256 when the lengths differ).
inline int MaxDifference(const Bytes& a, const Bytes& b) {
    if (a.size() != b.size()) return 256;
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int{a[i]} - int{b[i]}));
    return worst;
}

}  // namespace imgtest
