/*
 * Passes the text to the platform layer's digest function.
 */
#include "engine/core/str/md5.h"

#include "engine/platform/crypto/digest.h"

std::string strMD5Hex(const std::string& text) {
    return platform::Md5Hex(text);
}
