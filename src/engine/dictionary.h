#pragma once
// One language's texts for the game's screens: a JSON object whose members map a key to a text.
#include <cstddef>
#include <map>
#include <string>

class Dictionary {
public:
    // Fills the dictionary from a JSON file found through the file manager. A missing or empty
    // file, a member that is no string and a repeated key are fatal errors; a document that
    // does not parse, or whose root is no object, is logged and leaves the dictionary empty.
    void Load(const std::string& path);
    // The same from the file's bytes; `path` names the file in messages.
    void LoadFromMemory(const char* bytes, size_t size, const std::string& path);

    // The text of a key (compared byte-wise), or null.
    const std::string* Find(const std::string& key) const;
    size_t GetSize() const { return dictionary_.size(); }

private:
    std::map<std::string, std::string> dictionary_;
};
