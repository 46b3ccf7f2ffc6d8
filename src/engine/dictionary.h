#pragma once
// One language's texts for the game's screens: a JSON object whose members map a key to a text.
#include <cstddef>
#include <map>
#include <string>

class Dictionary {
public:
    // Fills the dictionary from a JSON file found through the file manager; false, with a log
    // line naming the file and the dictionary left empty, for a file that is missing (a folder
    // in its place is), empty, does not parse or whose root is no object. A member that is no
    // string and a repeated key are left out with a log line.
    bool Load(const std::string& path);
    // The same from the file's bytes; `path` names the file in messages.
    bool LoadFromMemory(const char* bytes, size_t size, const std::string& path);

    // The text of a key (compared byte-wise), or null.
    const std::string* Find(const std::string& key) const;
    size_t GetSize() const { return dictionary_.size(); }

private:
    std::map<std::string, std::string> dictionary_;
};
