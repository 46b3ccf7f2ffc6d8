#pragma once
// Image files: an image object chosen by the file's extension, decoded from memory and
// converted into a caller's pixel buffer.
// Interim: no codecs yet, so CreateByExtension finds none and answers null.

class cFileImage {
public:
    virtual ~cFileImage() = default;

    // An image object for ".tga", ".jpg", ".png" or ".xpm" (letter case ignored), else null.
    static cFileImage* CreateByExtension(const char* path);

    // Decodes the bytes; 0 on success.
    virtual int LoadFromMemory(const void* bytes, unsigned size) = 0;
    // Width and height may be negative for images stored bottom-up.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // Converts the rectangle into the destination with the given layout; 0 on success.
    virtual int Blt(int x, int y, int width, int height, void* destination, int destinationX,
                    int destinationY, int bytesPerPixel, int pitch, int redBits, int greenBits, int blueBits,
                    int alphaBits, int redShift, int greenShift, int blueShift, int alphaShift) = 0;
};
