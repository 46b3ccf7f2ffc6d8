// Error-diffusion dithering before a reduction to a 16-bit texture format.
#include <cstdlib>

#include "engine/media/image/file_image.h"

namespace {

// One channel's quantiser: the error carried over from earlier pixels decays by one unit per
// pixel and is added before rounding down to the channel's step.
class ChannelDither {
public:
    explicit ChannelDither(int bits) : active_(bits < 8) {
        if (bits < 1) bits = 1;
        step_ = 1 << (8 - bits);
        half_ = step_ / 2;
        mask_ = ~(step_ - 1);
    }

    void Apply(uint8_t& channel) {
        if (!active_) return;
        if (error_ > 0) --error_;
        if (error_ < 0) ++error_;
        const int value = channel;
        const int quantised = (value + half_ + error_) & mask_;
        if (quantised >= 256) {
            channel = static_cast<uint8_t>(256 - step_);
            error_ += value - 255;
        } else if (quantised < 0) {
            channel = 0;
            error_ += value;
        } else {
            channel = static_cast<uint8_t>(quantised);
            error_ += value - quantised;
        }
    }

private:
    bool active_;
    int step_ = 1, half_ = 0, mask_ = -1;
    int error_ = 0;  // kept across the whole image
};

}  // namespace

void cFileImage::Dither(int redBits, int greenBits, int blueBits) {
    if (bitsPerPixel_ < 24 || (redBits >= 8 && greenBits >= 8 && blueBits >= 8)) return;
    ChannelDither red(redBits), green(greenBits), blue(blueBits);
    const int bytesPerPixel = bitsPerPixel_ / 8;
    for (int y = 0; y < height_; ++y) {
        uint8_t* row = pixels_.data() + static_cast<size_t>(y) * pitch_;
        // Serpentine: even rows from their last pixel to their first, odd rows forwards.
        const bool backwards = (y % 2) == 0;
        for (int i = 0; i < width_; ++i) {
            uint8_t* pixel = row + static_cast<size_t>(backwards ? width_ - 1 - i : i) * bytesPerPixel;
            red.Apply(pixel[0]);
            green.Apply(pixel[1]);
            blue.Apply(pixel[2]);
        }
    }
}
