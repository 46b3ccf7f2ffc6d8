#pragma once
// The load-time check of a level file. Level files are hand-made and untrusted: before the
// level screen loads one, the check reads it, and the templates it names through the prototype
// cache, on no fatal path. It refuses what would end the program, read or write out of bounds
// or hang once the level runs; what the run time tolerates is a warning, and the level loads.
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class Actor;
}

namespace Game {

struct LevelCheckReport {
    // Each text begins with the placeholder's name where a placeholder carries the fault.
    std::vector<std::string> refusals;
    std::vector<std::string> warnings;
    // What the level uses: the template files its objects, their forms and slot options come
    // from, and the reflected kinds of those objects and forms.
    std::set<std::string> templateFiles;
    std::set<std::string> kinds;

    bool Refused() const { return !refusals.empty(); }
    void Refuse(const std::string& where, const std::string& text);
    void Warn(const std::string& where, const std::string& text);
};

// Reads the level file (a path the file manager resolves) and every template it names. With
// level given, a level that is not refused hands on its tree as read from the file (references
// unresolved), so that loading it parses the file no second time.
LevelCheckReport CheckLevelFile(const std::string& path, std::unique_ptr<Engine::Actor>* level = nullptr);

}  // namespace Game
