#pragma once
// What the player and the log learn of a level the check refuses.
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Actor;
}

namespace Game {

// A refused level file and the check's findings, for the box that tells the player.
struct LevelRefusal {
    std::string path;
    std::vector<std::string> findings;
    // The file is not there: the player is told so in the player's language, not in the
    // check's words, which stay for the log.
    bool missing = false;

    bool Empty() const { return findings.empty(); }
    // The box's title and lines in the player's language: the file named, its first three
    // findings (the check's own words), and how many more the log holds.
    static std::string Title();
    std::vector<std::string> Lines() const;
    // The same lines apart: the paragraphs (the file named, the findings shown), the number of
    // findings left to the log, and the line that tells that number.
    std::vector<std::string> Paragraphs() const;
    size_t LeftToTheLog() const;
    static std::string MoreLine(size_t count);
};

// Runs the level check on the file and logs every refusal and warning under the level's name
// (its file name). True when the level may load; then level, when given, holds the tree read
// from the file, its references unresolved. A refused level's findings go to refusal, when
// given, for the caller's box.
bool AcceptLevelFile(const std::string& path, const std::string& name,
                     std::unique_ptr<Engine::Actor>* level = nullptr, LevelRefusal* refusal = nullptr);

}  // namespace Game
