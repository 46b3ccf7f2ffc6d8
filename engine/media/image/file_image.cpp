#include "engine/media/image/file_image.h"

cFileImage* cFileImage::CreateByExtension(const char* path) {
    return nullptr;
}
