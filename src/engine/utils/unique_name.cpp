/*
 * Numbers the names from a counter that lives as long as the program.
 */
#include "src/engine/utils/unique_name.h"

namespace Engine::Utils {

std::string MakeUniqueButtonName() {
    static int counter = 0;
    return "Btn" + std::to_string(counter++);
}

}  // namespace Engine::Utils
