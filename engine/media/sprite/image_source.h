#pragma once
// The images behind one texture or sprite: the main image with its mask and the extra parts
// ("name#1.png" ...), part i being level i of a texture. An image below 32 bits per pixel
// without a named mask takes the implicit one beside it ("_name.tga", else "_name.jpg").
#include <string>
#include <utility>
#include <vector>

class cFileImage;

struct sImageSource {
    sImageSource(const std::string& name, const std::string& alphaName);
    ~sImageSource();
    sImageSource(const sImageSource&) = delete;
    sImageSource& operator=(const sImageSource&) = delete;

    // Reads the images once; 0 when the main image cannot be read (a file that is there but
    // empty or undecodable is reported and not read again).
    int LoadParts();
    bool IsLoaded() const { return !parts.empty(); }
    cFileImage* GetImage(size_t i) const { return i < parts.size() ? parts[i].first : nullptr; }
    cFileImage* GetAlpha(size_t i) const { return i < parts.size() ? parts[i].second : nullptr; }
    // Takes ownership of an image pair as the next part.
    void AddPart(cFileImage* image, cFileImage* alpha) { parts.emplace_back(image, alpha); }

    // The n of an "@nx" suffix in the name (n from 1 to 9), else 1.
    static int ScaleOf(const std::string& name);

    std::string name;
    std::string alphaName;
    int scale = 1;
    std::vector<std::pair<cFileImage*, cFileImage*>> parts;
    // Why the main image could not be read although its file is there (already reported).
    enum class eFailure { None, Empty, Undecodable };
    eFailure failure = eFailure::None;
};
