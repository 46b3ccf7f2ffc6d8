/*
 * Asks the file manager about the candidates in the order given, passes over empty names and stops
 * at the first hit.
 */
#include "src/engine/utils/data_file.h"

#include "engine/core/fs/file_api.h"

namespace Engine::Utils {

std::string FirstExistingFile(std::initializer_list<std::string> names) {
    for (const std::string& name : names) {
        if (!name.empty() && fileExists(name.c_str())) return name;
    }
    return std::string();
}

}  // namespace Engine::Utils
