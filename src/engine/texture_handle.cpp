#include "src/engine/texture_handle.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace Engine {

namespace {

std::shared_ptr<const void> LoadExistingFile(const std::string& fileName) {
    std::error_code error;
    if (fileName.empty() || !std::filesystem::is_regular_file(fileName, error)) return nullptr;
    return std::make_shared<const std::string>(fileName);
}

TextureHandle::Loader& CurrentLoader() {
    static TextureHandle::Loader loader = LoadExistingFile;
    return loader;
}

}  // namespace

TextureHandle::TextureHandle(const std::string& fileName)
    : sprite_(CurrentLoader()(fileName)), fileName_(fileName) {}

TextureHandle::Loader TextureHandle::SetLoader(Loader loader) {
    return std::exchange(CurrentLoader(), std::move(loader));
}

}  // namespace Engine
