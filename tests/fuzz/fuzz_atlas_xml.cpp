// The atlas description reader on arbitrary bytes: parse, fill and list.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/sprite/atlas_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QZEngine::Formats::CAtlasXML reader("res/gfx/fuzz.xml");
    // Refusing the input is a valid outcome.
    if (!reader.ParseBuffer(data, size)) return 0;
    QZEngine::Atlas::sAtlasDescription description;
    reader.Fill(description);
    for (const auto& [key, sprite] : description.sprites) {
        for (const auto& frame : sprite.frames) {
            for (const auto& tile : frame) {
                // With two page names, page 2 traps while a negative page passes. The size is cast
                // to int because an unsigned comparison would turn a negative page into a huge
                // one.
                if (tile.page >= static_cast<int>(description.pageNames.size()) || tile.width < 0 ||
                    tile.height < 0)
                    __builtin_trap();
            }
        }
    }
    std::vector<std::string> names;
    reader.ListAnimations(names);
    return 0;
}
