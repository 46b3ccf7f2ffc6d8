#pragma once
// Message digests written as lower-case hexadecimal text (two digits per byte).
#include <string>
#include <string_view>

namespace platform {

std::string Md5Hex(std::string_view bytes);
std::string Sha256Hex(std::string_view bytes);
// The SHA-256 of a file's bytes; empty when the file cannot be read.
std::string Sha256HexOfFile(const std::string& path);

}  // namespace platform
