#pragma once
// Level files for the level tests: a grid of free ground with placeholders and settings, and
// the templates of the kinds that the sample data has no template for.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/fs/fs_object.h"
#include "src/grid/grid_layer.h"

namespace test {

struct Placeholder {
    Placeholder(std::string name, std::string templateFile, int x = 0, int y = 0, std::string properties = {})
        : name(std::move(name)),
          templateFile(std::move(templateFile)),
          x(x),
          y(y),
          properties(std::move(properties)) {}

    std::string name;
    std::string templateFile;  // below res/json/Levels/templates/, with its child: "Camp.json>0"
    int x, y;
    std::string properties;  // more keys of the placeholder: R"(, "Level": "2")"
};

// settings: the keys of LevelSettings, such as R"("TimeGreenSec": "10")".
inline std::string LevelDocument(const std::string& settings, const std::vector<Placeholder>& children,
                                 const std::string& cells = std::string(Game::GridLayer::kCells, '1')) {
    std::string document = R"({"@type": "Grid", "Name": "Grid", "SpriteId": "IMG_LEVEL_01", "CellsData": ")" +
                           cells + R"(", "ShadowCellsData": ")" + std::string(Game::GridLayer::kCells, '0') +
                           R"(", "AirCellsData": ")" + cells + R"(", "LevelSettings": {)" + settings +
                           R"(}, "Children": [)";
    for (size_t i = 0; i < children.size(); ++i) {
        const Placeholder& child = children[i];
        document += std::string(i > 0 ? ", " : "") + R"({"@type": "GridObjectHolder", "Name": ")" +
                    child.name + R"(", "Position": {"X": ")" + std::to_string(child.x) + R"(", "Y": ")" +
                    std::to_string(child.y) + R"("}, "ExternalReference": "res/json/Levels/templates/)" +
                    child.templateFile + "\"" + child.properties + "}";
    }
    return document + "]}";
}

inline Placeholder CampAt(int x, int y) {
    return {"Camp_1", "Camp.json>0", x, y};
}

// Writes the file into the working folder's templates once per run and lets the file manager
// see it.
inline void WriteTemplate(const std::string& file, const std::string& document) {
    const std::filesystem::path path = std::filesystem::current_path() / "res/json/levels/templates" / file;
    if (std::filesystem::exists(path)) return;
    std::ofstream(path) << document;
    QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
}

// A template file of one variant of the kind on one cell.
inline void WriteKindTemplate(const std::string& file, const std::string& kind) {
    WriteTemplate(
        file,
        R"({"@type": "Actor", "Name": "T", "Children": [{"@type": ")" + kind +
            R"(", "Name": "V", "Grid": "0,0,1", "Children": [{"@type": "TransformActor", "Name": "Visual"}]}]})");
}

}  // namespace test
