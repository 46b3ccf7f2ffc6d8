#pragma once
// The texture of a sprite frame, shared by the frame's copies.
// Interim: until the texture cache exists, a loader turns a file name into an opaque texture;
// the default loader accepts a file that exists on disk. Tests replace the loader.
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class TextureHandle {
public:
    // Gives the texture of a file, or null when nothing can be loaded.
    using Loader = std::function<std::shared_ptr<const void>(const std::string& fileName)>;

    explicit TextureHandle(const std::string& fileName);

    // The loaded texture, or null.
    const void* Get() const { return sprite_.get(); }
    const std::string& GetFileName() const { return fileName_; }

    // Replaces the loader and returns the previous one.
    static Loader SetLoader(Loader loader);

private:
    std::shared_ptr<const void> sprite_;
    std::string fileName_;
};

}  // namespace Engine
