#pragma once
// A pack mounted into the virtual file system.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace platform {
class File;
}

namespace QZEngine::FS {

class CFSContainer : public std::enable_shared_from_this<CFSContainer> {
public:
    virtual ~CFSContainer() = default;

    // The read handle of the pack file, opened on first demand and kept for member reads.
    // Members hold their own reference, so closing or re-initialising the pack never pulls
    // the handle from under an open member. Safe from several threads.
    virtual std::shared_ptr<platform::File> Open();
    virtual void Close();
    // Enters the pack's members into the virtual file system.
    virtual void Init() = 0;

    // The zip data lies in [offset, offset + length) of the file; length 0 means up to its end.
    void SetSource(const std::string& fullPath, uint64_t windowOffset, uint64_t windowLength,
                   const std::string& mountPoint);
    const std::string& GetFullPath() const { return fullPath_; }

protected:
    std::string fullPath_;
    std::string mountPoint_;
    uint64_t windowOffset_ = 0;
    uint64_t windowLength_ = 0;

private:
    std::mutex handleMutex_;
    std::shared_ptr<platform::File> handle_;
};

// A zip pack whose members are stored without compression.
class CFSContainerZip : public CFSContainer {
public:
    void Init() override;
};

}  // namespace QZEngine::FS
