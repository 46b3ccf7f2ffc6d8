/*
 * Decodes JPEG bytes into the image's pixels and encodes them back, turning libjpeg's fatal errors
 * into return codes. Both directions install an ErrorManager and call setjmp before the first
 * codec call; a failure in any later call jumps back to that branch, which destroys the codec and
 * returns 1. The jump is valid only while the function that called setjmp is still running.
 */
#include "engine/media/image/jpg_image.h"

// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace {

// libjpeg's standard error manager, whose error exit prints the message and comes back to
// the coder instead of ending the program.
struct ErrorManager {
    // Must stay the first member: libjpeg knows only this part, and the handlers cast its address
    // back to the whole ErrorManager.
    jpeg_error_mgr standard;
    void (*standardEmit)(j_common_ptr codec, int level);
    std::jmp_buf jump;
};

void ReturnToCoder(j_common_ptr codec) {
    auto* errors = reinterpret_cast<ErrorManager*>(codec->err);
    (*codec->err->output_message)(codec);
    // The jump runs no destructors, so objects that need one must not be created between setjmp
    // and the codec calls.
    std::longjmp(errors->jump, 1);
}

// A file cut short would come back padded with grey: that warning is treated as an error.
void EmitMessage(j_common_ptr codec, int level) {
    auto* errors = reinterpret_cast<ErrorManager*>(codec->err);
    // A negative level marks a warning, zero and above a trace message. Other warnings pass on to
    // the standard handler and decoding continues.
    if (level < 0 && codec->err->msg_code == JWRN_JPEG_EOF) ReturnToCoder(codec);
    errors->standardEmit(codec, level);
}

void InstallErrors(ErrorManager& errors) {
    jpeg_std_error(&errors.standard);
    // Must be taken after jpeg_std_error has filled it in and before it is replaced below;
    // otherwise EmitMessage would end up calling itself.
    errors.standardEmit = errors.standard.emit_message;
    errors.standard.error_exit = ReturnToCoder;
    errors.standard.emit_message = EmitMessage;
}

}  // namespace

cJPGImage::~cJPGImage() {
    Reset();
}

int cJPGImage::LoadFromMemory(const void* data, int size) {
    Reset();
    if (data == nullptr || size <= 0) return 1;
    jpeg_decompress_struct decoder;
    ErrorManager errors;
    InstallErrors(errors);
    decoder.err = &errors.standard;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&decoder);
        Reset();
        return 1;
    }
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, static_cast<const unsigned char*>(data), static_cast<unsigned long>(size));
    jpeg_read_header(&decoder, TRUE);
    // Four-component files would be taken for RGBA with wrong colours.
    const bool supported = decoder.jpeg_color_space != JCS_CMYK && decoder.jpeg_color_space != JCS_YCCK &&
                           (decoder.num_components == 1 || decoder.num_components == 3);
    if (!supported || decoder.image_width > kMaxImageSide || decoder.image_height > kMaxImageSide) {
        jpeg_destroy_decompress(&decoder);
        return 1;
    }
    jpeg_start_decompress(&decoder);
    // Known only once decompression has started. One component gives an 8-bit image, three give 24
    // bits.
    const int components = decoder.output_components;
    if ((components != 1 && components != 3) ||
        !Allocate(static_cast<int>(decoder.output_width), static_cast<int>(decoder.output_height),
                  8 * components)) {
        jpeg_destroy_decompress(&decoder);
        Reset();
        return 1;
    }
    while (decoder.output_scanline < decoder.output_height) {
        // Each row is decoded straight into its final place; libjpeg advances output_scanline,
        // which ends the loop.
        JSAMPROW row = pixels_.data() + static_cast<size_t>(decoder.output_scanline) * pitch_;
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return 0;
}

int cJPGImage::save(std::ostream& stream) {
    // An image that was never loaded has depth 0 and is turned away here too.
    if (bitsPerPixel_ != 24 && bitsPerPixel_ != 32) return -1;
    jpeg_compress_struct encoder;
    ErrorManager errors;
    InstallErrors(errors);
    encoder.err = &errors.standard;
    // Null and zero make jpeg_mem_dest allocate and grow a buffer of its own, which the caller has
    // to free.
    unsigned char* compressed = nullptr;
    unsigned long compressedSize = 0;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&encoder);
        std::free(compressed);
        return 1;
    }
    jpeg_create_compress(&encoder);
    jpeg_mem_dest(&encoder, &compressed, &compressedSize);
    encoder.image_width = static_cast<JDIMENSION>(width_);
    encoder.image_height = static_cast<JDIMENSION>(height_);
    encoder.input_components = bitsPerPixel_ / 8;
    // 32-bit rows are read as red, green, blue with the fourth byte ignored.
    encoder.in_color_space = bitsPerPixel_ == 32 ? JCS_EXT_RGBA : JCS_RGB;
    // The defaults depend on the input colour space, so that must be set before this call.
    jpeg_set_defaults(&encoder);
    jpeg_start_compress(&encoder, TRUE);
    while (encoder.next_scanline < encoder.image_height) {
        JSAMPROW row = pixels_.data() + static_cast<size_t>(encoder.next_scanline) * pitch_;
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    // Flushes the last bytes and sets the final pointer and size, so neither may be read earlier.
    // Destroying the encoder does not free the buffer.
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    stream.write(reinterpret_cast<const char*>(compressed), static_cast<std::streamsize>(compressedSize));
    std::free(compressed);
    return stream ? 0 : 1;
}
