#pragma once
// The one XPM image of the program: the page of the built-in font, built into the program.
// No other XPM file is read.
#include "engine/media/image/file_image.h"

class cXPMImage : public cFileImage {
public:
    // Reads the given XPM lines, which the image does not own.
    explicit cXPMImage(const char* const* lines, int lineCount) : lines_(lines), lineCount_(lineCount) {}
    ~cXPMImage() override;

    // The built-in image's name: the base folder joined with "qzengine0$xpm.xpm".
    static std::string BuiltInName();
    static bool IsBuiltIn(const char* path);
    // The built-in image for its own name, null for any other path.
    static cXPMImage* CreateBuiltIn(const char* path);

    // Decodes the image's own lines; the arguments are not read.
    int LoadFromMemory(const void* data, int size) override;
    int ReadInfo(const char* path) override;

private:
    const char* const* lines_;
    int lineCount_;
};
