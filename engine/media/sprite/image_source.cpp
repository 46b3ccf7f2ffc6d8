/*
 * Loads the decoded images behind a texture or sprite: a main image, a mask for it if it needs
 * one, and numbered extra parts. LoadParts drives it, reading each file through LoadImage and
 * storing the results in parts, whose images the source owns and deletes. The first stored part
 * marks the source as loaded. A kept failure stops further attempts, while a missing file leaves
 * no failure and is looked for again at the next call.
 */
#include "engine/media/sprite/image_source.h"

#include "engine/core/app/app.h"
#include "engine/core/fs/file_api.h"
#include "engine/core/fs/file_manager.h"
#include "engine/core/log/log.h"
#include "engine/core/memory/mem.h"
#include "engine/core/str/path.h"
#include "engine/media/image/file_image.h"
#include "engine/platform/system/native_path.h"

namespace {

constexpr int kMaxExtraParts = 9;

// Masks and extra parts pass a null failure pointer, so their problems are shown without marking
// the whole source as failed.
void Report(const std::string& path, const char* problem, sImageSource::eFailure kind,
            sImageSource::eFailure* failure) {
    const std::string shownPath = platform::NativePath(path);
    logPrintf("%s: %s", problem, shownPath.c_str());
    appShowMessageBox(shownPath.c_str(), problem, 0);
    if (failure) *failure = kind;
}

// A decoded image, or null when the file is missing, empty or does not decode; a file that is
// there but empty or undecodable is reported and its failure kept.
cFileImage* LoadImage(const std::string& path, sImageSource::eFailure* failure) {
    void* buffer = nullptr;
    const size_t size = fileLoad(path.c_str(), &buffer);
    // A path containing ".xpm" goes to the decoder even when no bytes were loaded.
    const bool builtIn = path.find(".xpm") != std::string::npos;
    if (size == 0 && !builtIn) {
        // Tells an empty file from a missing one: the missing one returns null without a message.
        cFileManager* files = cFileManagerImpl::GetInstance();
        if (files->IsFileExist(path.c_str()) && files->GetFileSize(path.c_str()) == 0)
            Report(path, "Image file is empty", sImageSource::eFailure::Empty, failure);
        return nullptr;
    }
    cFileImage* image = cFileImage::CreateByExtension(path.c_str());
    // LoadFromMemory answers 0 on success. An image with no width or height counts as undecodable.
    const bool decoded = image != nullptr && image->LoadFromMemory(buffer, static_cast<int>(size)) == 0 &&
                         image->GetWidth() != 0 && image->GetHeight() != 0;
    memFree(buffer);
    if (decoded) return image;
    delete image;
    Report(path, "Image file could not be decoded", sImageSource::eFailure::Undecodable, failure);
    return nullptr;
}

// The mask beside an image: the folder + "/_" + the base name, ".tga" before ".jpg".
std::string ImplicitMask(const std::string& name) {
    const std::string stem = pathGetDir(name) + "/_" + pathGetBaseName(name);
    const std::string tga = stem + ".tga";
    if (cFileManagerImpl::GetInstance()->IsFileExistAbsolute(tga.c_str())) return tga;
    const std::string jpg = stem + ".jpg";
    if (cFileManagerImpl::GetInstance()->IsFileExistAbsolute(jpg.c_str())) return jpg;
    return "";
}

// 0 with the image (and its mask when it needs one), 1 when the image cannot be read.
int LoadImagePair(const std::string& name, const std::string& alphaName, cFileImage** image,
                  cFileImage** alpha, sImageSource::eFailure* failure) {
    *alpha = nullptr;
    *image = LoadImage(name, failure);
    if (*image == nullptr) return 1;
    // A mask that is missing or unreadable does not fail the pair; the image is then used without
    // one.
    if ((*image)->GetBitsPerPixel() < 32 && !(*image)->HasFlags(kImageFormatInfo)) {
        const std::string mask = alphaName.empty() ? ImplicitMask(name) : alphaName;
        if (!mask.empty()) *alpha = LoadImage(mask, nullptr);
    }
    return 0;
}

}  // namespace

sImageSource::sImageSource(const std::string& imageName, const std::string& alpha)
    : name(imageName), alphaName(alpha), scale(ScaleOf(imageName)) {}

sImageSource::~sImageSource() {
    for (auto& [image, alpha] : parts) {
        delete image;
        delete alpha;
    }
}

int sImageSource::ScaleOf(const std::string& name) {
    const size_t at = name.find('@');
    if (at == std::string::npos || at + 2 >= name.size() || name[at + 2] != 'x') return 1;
    const char digit = name[at + 1];
    return digit >= '1' && digit <= '9' ? digit - '0' : 1;
}

int sImageSource::LoadParts() {
    if (IsLoaded()) return 1;
    if (failure != eFailure::None) return 0;  // reported once, not read again
    cFileImage* image = nullptr;
    cFileImage* alpha = nullptr;
    if (LoadImagePair(name, alphaName, &image, &alpha, &failure) != 0) return 0;
    AddPart(image, alpha);
    // A source with a named mask has no extra parts.
    if (!alphaName.empty()) return 1;
    const std::string stem = pathRemoveExtension(name), extension = pathGetExtension(name);
    // Stops at the first gap, so a part's index equals the number in its file name: with #1 and #3
    // present, just #1 is taken. On a failed read both pointers are null and nothing is left to
    // delete.
    for (int i = 1; i <= kMaxExtraParts; ++i) {
        const std::string partName = stem + "#" + std::to_string(i) + "." + extension;
        if (!cFileManagerImpl::GetInstance()->IsFileExist(partName.c_str())) break;
        if (LoadImagePair(partName, "", &image, &alpha, nullptr) != 0) break;
        delete alpha;  // extra parts keep no mask
        AddPart(image, nullptr);
    }
    return 1;
}
