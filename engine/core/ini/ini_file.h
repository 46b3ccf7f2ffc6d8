#pragma once
// One loaded ini file: its sections in order of first appearance, each with its keys.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Section and key names match ignoring ASCII case (strToLower; bytes 0x80 and above stay).
constexpr const char* kIniDefaultSection = "qzengine_default_section";

class gIniKey final {
public:
    gIniKey(std::string name, std::string value);
    gIniKey(std::string name, std::u16string value);

    virtual const std::string& GetName() const { return name_; }
    // The value in UTF-8 or UTF-16; the form the key lacks is converted once and kept.
    virtual const std::string& GetValue();
    virtual const std::u16string& GetValueW();
    // Appends "name=value" and CR LF (the UTF-8 value).
    virtual void Write(std::string& out);

    void Set(std::string name, std::string value);
    void Set(std::string name, std::u16string value);

private:
    std::string name_;
    std::string narrow_;
    std::u16string wide_;
    bool hasNarrow_;
    bool hasWide_;
};

class gIniSection final {
public:
    explicit gIniSection(std::string name) : name_(std::move(name)) {}

    virtual const std::string& GetName() const { return name_; }
    // Appends "[name]" and CR LF, then each key.
    virtual void Write(std::string& out);

    gIniKey* FindKey(const std::string& name);
    // Adds the key, or replaces the value and the letter case of the name of the key
    // with the same lower-cased name.
    template <class Value>
    void SetKey(std::string name, Value value);
    bool DeleteKey(const std::string& name);
    // The key names in order of addition.
    std::vector<std::string> GetKeyNames() const;

private:
    std::string name_;
    std::vector<std::unique_ptr<gIniKey>> keys_;  // in order of addition
    std::unordered_map<std::string, size_t> index_;
};

class gINI {
public:
    // Loads the file; the object exists whatever the outcome (a missing file reads as empty).
    explicit gINI(std::string fileName);

    const std::string& GetFileName() const { return fileName_; }
    // A null or empty name means the default section.
    gIniSection* FindSection(const char* name);
    gIniSection* GetOrAddSection(const char* name);
    bool DeleteSection(const char* name);
    const std::vector<gIniSection*>& GetSections() const { return order_; }

    bool IsModified() const { return modified_; }
    void SetModified() { modified_ = true; }
    // Writes the file (UTF-8 with signature, CR LF) when modified or forced; the byte count,
    // 0 when nothing was written or the write failed (the old file then stays as it was).
    size_t Save(bool force);

private:
    void Load();
    template <class Char>
    void ParseQZBuffer(const Char* text, size_t length);

    std::string fileName_;
    std::unordered_map<std::string, std::unique_ptr<gIniSection>> sections_;
    std::vector<gIniSection*> order_;
    // The text from an invalid section header on, which the parse did not read: a save writes
    // it back unchanged behind the sections, so the file is never cut short.
    std::string unreadRest_;
    bool modified_ = false;
};
