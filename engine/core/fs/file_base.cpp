/*
 * Implements the two kinds of open file behind one interface: a disk file that owns its platform
 * handle, and a pack member that shares the pack's handle and keeps its own position. A disk file
 * whose handle is gone answers every call with false or zero, except that it reports the end of
 * the file. Failed saves end in one shared reporting function.
 */
#include "engine/core/fs/file_base.h"

#include <algorithm>
#include <system_error>

#include "engine/core/fs/fs_container.h"
#include "engine/core/log/log.h"
#include "engine/platform/system/file.h"
#include "engine/platform/system/native_path.h"

// The sum is signed so that a step before the start shows: at position 10, a delta of -12 gives -2
// and fails without moving.
bool cFileBaseImpl::Skip(int64_t delta) {
    const int64_t target = static_cast<int64_t>(Tell()) + delta;
    return target >= 0 && Seek(static_cast<uint64_t>(target));
}

void cFileBaseImpl::Release() {
    // The manager has normally closed the file by now; this second Close then finds no handle and
    // changes nothing.
    Close();
    delete this;
}

void fileReportSaveFailure(const std::string& path, int error) {
    const std::string file = platform::NativePath(path);
    const std::string reason = std::generic_category().message(error);
    gerrPrintf("Cannot save %s: %s\n", file.c_str(), reason.c_str());
    logPrintfLevel(5, "Cannot save %s: %s", file.c_str(), reason.c_str());
}

cFileUsual::cFileUsual(std::unique_ptr<platform::File> file, std::string savePath)
    : file_(std::move(file)), savePath_(std::move(savePath)) {}
cFileUsual::~cFileUsual() = default;

bool cFileUsual::Close() {
    if (!file_) return false;
    const bool closed = file_->Close();
    // The error is read before the handle is dropped below, since it lives in the platform file.
    if (!closed && !savePath_.empty()) fileReportSaveFailure(savePath_, file_->Error());
    file_.reset();
    return closed;
}

size_t cFileUsual::Read(void* buffer, size_t count) {
    return file_ && buffer ? file_->Read(buffer, count) : 0;
}

size_t cFileUsual::Write(const void* data, size_t count) {
    if (!file_ || !data) return 0;
    const size_t written = file_->Write(data, count);
    file_->Flush();
    return written;
}

uint64_t cFileUsual::GetSize() {
    return file_ ? file_->Size() : 0;
}
bool cFileUsual::Seek(uint64_t position) {
    return file_ && file_->Seek(position);
}
uint64_t cFileUsual::Tell() {
    return file_ ? file_->Tell() : 0;
}
bool cFileUsual::IsEOF() {
    return !file_ || file_->IsEOF();
}
bool cFileUsual::Flush() {
    return file_ && file_->Flush();
}

cFileArchive::cFileArchive(std::shared_ptr<QZEngine::FS::CFSContainer> container,
                           std::shared_ptr<platform::File> handle, uint64_t dataOffset, uint64_t size)
    : container_(std::move(container)), handle_(std::move(handle)), dataOffset_(dataOffset), size_(size) {}

cFileArchive::~cFileArchive() = default;

size_t cFileArchive::Read(void* buffer, size_t count) {
    if (!handle_ || !buffer || position_ >= size_) return 0;
    // Stops at the member's end so that a read can't run into the next data of the pack: at
    // position 90 of 100, a request for 64 bytes becomes 10.
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(count, size_ - position_));
    const size_t got = handle_->ReadAt(dataOffset_ + position_, buffer, wanted);
    position_ += got;
    return got;
}

bool cFileArchive::Seek(uint64_t position) {
    if (!handle_) return false;
    // A position past the end is accepted; Read then returns 0 and IsEOF is true.
    position_ = position;
    return true;
}
