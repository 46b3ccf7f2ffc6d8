#pragma once
// The entries of a folder merged from the mounted packs and the disk.
#include <string>
#include <vector>

struct sDirectoryEntry {
    std::string name;  // UTF-8
    bool isDirectory = false;
};

class cDirectoryListing {
public:
    virtual ~cDirectoryListing() = default;
    virtual std::vector<sDirectoryEntry>::const_iterator Begin() const = 0;
    virtual std::vector<sDirectoryEntry>::const_iterator End() const = 0;
};

class cDirectoryListingImpl final : public cDirectoryListing {
public:
    std::vector<sDirectoryEntry>::const_iterator Begin() const override { return entries_.begin(); }
    std::vector<sDirectoryEntry>::const_iterator End() const override { return entries_.end(); }
    // The entry of the name, appended when missing: names are unique in a listing.
    sDirectoryEntry& Add(const std::string& name);

private:
    std::vector<sDirectoryEntry> entries_;
};
