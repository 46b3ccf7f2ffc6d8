// The asset updater's steps after a download: the version list, the archives, the install
// into the installed folder and the mounting of the archives.
#include <algorithm>

#include "engine/core/fs/file_api.h"
#include "engine/core/fs/file_manager.h"
#include "engine/core/fs/fs_object.h"
#include "engine/core/log/log.h"
#include "engine/core/str/md5.h"
#include "engine/core/str/path.h"
#include "engine/core/updater/assets_updater.h"
#include "engine/core/updater/assets_updater_event.h"
#include "engine/platform/crypto/digest.h"
#include "engine/platform/system/native_path.h"
#include "engine/platform/system/replace_file.h"

namespace {

constexpr const char* kVersionFile = "version.json";

// A version list is an array; anything else counts as no list.
Json::Value LoadVersionList(const std::string& path) {
    Json::Value list = AssetsUpdater::LoadJson(path);
    return list.isArray() ? list : Json::Value();
}

}  // namespace

// Moves the downloaded list into the staging folder, compares it with the installed list and
// queues one archive request for each entry that differs. The staged list stays there, because
// Install reads it again once the archives have arrived.
void AssetsUpdater::OnVersionFile(const std::string& path) {
    if (path.empty()) return;
    const std::string staged = settings_.stagingFolder + kVersionFile;
    if (!MoveFile(path, staged)) return Fail("AssetsUpdater: can't move version file!");
    const Json::Value latest = LoadVersionList(staged);
    if (latest.isNull()) {
        // The same steps as Fail, with the unreadable staged list deleted as well.
        Notify(kAssetsUpdaterError);
        logPuts("AssetsUpdater: can't load latest version file!");
        RemoveFile(staged);
        ClearRequests();
        return;
    }
    const Json::Value installed = LoadVersionList(settings_.installedFolder + kVersionFile);
    const Json::Value diff = DiffVersions(installed, latest);
    if (diff.isNull()) {
        Notify(kAssetsUpdaterNoUpdates);
        logPuts("AssetsUpdater: no updates found!");
        ClearRequests();
        return;
    }
    // Both counters are set before any archive is requested, as OnArchive raises archivesFetched_
    // up to this limit.
    archivesToFetch_ = static_cast<int>(diff.size());
    archivesFetched_ = 0;
    for (const Json::Value& entry : diff) {
        std::string hash, archive;
        // One malformed entry stops the whole update. No archive request has been sent by then, as
        // the version request is still current, so Fail only has to empty the queue.
        if (!ReadArchiveInfo(entry, hash, archive))
            return Fail("AssetsUpdater: read archive info from diff failed!");
        // The hash and name travel with the request, so OnArchive can check the download without
        // going back to the list.
        AddRequest(archive + "?" + hash, kArchiveFileType, {{"hash", hash}, {"archive", archive}});
    }
    // The version request is still current at this point; the first archive goes out when
    // OnHttpResult frees it and runs the queue again.
    RunQueue();
}

// Checks one downloaded archive against the hash its request carries and moves it into the staging
// folder under its listed name. Nothing reaches the installed folder until the last archive is
// staged.
void AssetsUpdater::OnArchive(const std::string& path) {
    archivesFetched_ = std::min(archivesFetched_ + 1, archivesToFetch_);
    if (current_->url.empty()) return Fail("AssetsUpdater: error: request url is empty!");
    const auto archive = current_->parameters.find("archive");
    if (archive == current_->parameters.end()) return Fail("AssetsUpdater: error: name param not found!");
    const auto hash = current_->parameters.find("hash");
    if (hash == current_->parameters.end()) return Fail("AssetsUpdater: error: hash param not found!");
    // A download that is not the archive the list names never reaches the updater's folders.
    if (!VerifyArchive(path, hash->second, archive->second)) {
        RemoveFile(path);
        return Fail("AssetsUpdater: error: archive does not match its hash!");
    }
    if (!MoveFile(path, settings_.stagingFolder + archive->second))
        return Fail("AssetsUpdater: error: can't move archive file!");
    // The current request has already left the queue, so an empty queue means this was the last
    // archive. The move above must come first, because Install takes its files from the staging
    // folder.
    if (queue_.empty()) Install();
}

// Walks the full staged list rather than the difference, checks each archive found in staging and
// moves it to the installed folder. Any failure ends the install, and archives moved before it
// stay where they are.
void AssetsUpdater::Install() {
    const std::string stagedList = settings_.stagingFolder + kVersionFile;
    const Json::Value list = LoadVersionList(stagedList);
    if (list.isNull()) return Fail("AssetsUpdater: can't load version file!");
    Notify(kAssetsUpdaterInstalling);
    for (const Json::Value& entry : list) {
        std::string hash, archive;
        if (!ReadArchiveInfo(entry, hash, archive))
            return Fail("AssetsUpdater: read archive info from new version file failed!");
        const std::string staged = settings_.stagingFolder + archive;
        // Entries that the installed list already had were not downloaded, so they normally have
        // no staged file.
        if (!fileExists(staged.c_str())) continue;
        // The staging folder may hold archives of an earlier check: each one is checked again.
        if (!VerifyArchive(staged, hash, archive))
            return Fail("AssetsUpdater: error: archive does not match its hash!");
        if (!MoveFile(staged, settings_.installedFolder + archive))
            return Fail("AssetsUpdater: can't move archive file!");
    }
    // The list moves only after the archives. If a step above fails, the old installed list
    // remains, and the next check finds the same differences again.
    if (fileExists(stagedList.c_str()) && !MoveFile(stagedList, settings_.installedFolder + kVersionFile))
        return Fail("AssetsUpdater: can't move version file!");
    MountArchives();
    Notify(kAssetsUpdaterUpdated);
    logPuts("AssetsUpdater: successfully updated!");
}

// Remounts the installed archive of each configured asset folder, skipping folders that have none.
// The archive name comes from the MD5 of the folder name's exact text, so another spelling or
// letter case leads to a different file.
void AssetsUpdater::MountArchives() {
    bool remounted = false;
    for (const std::string& name : settings_.assetFolders) {
        const std::string zipName = strMD5Hex(name) + ".zip";
        const std::string fullPath = pathJoin(settings_.installedFolder, zipName, '\\');
        if (!cFileManagerImpl::GetInstance()->IsFileExistAbsolute(fullPath.c_str())) continue;
        QZEngine::FS::CFSObject::GetInstance()->Remount(zipName.c_str(), fullPath.c_str(), 0, 0,
                                                        pathJoin("~", name, '\\').c_str());
        remounted = true;
    }
    // Called once after the loop, when all the new mounts are in place, and left out if nothing
    // was remounted.
    if (remounted) QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
}

// Compares the file's SHA-256 with the listed hash as exact text, which is why the list has to use
// lower-case digits. The archive name serves only the log message.
bool AssetsUpdater::VerifyArchive(const std::string& path, const std::string& hash,
                                  const std::string& archive) {
    const std::string nativePath = platform::NativePath(path);
    if (platform::Sha256HexOfFile(nativePath) == hash) return true;
    logPrintf("AssetsUpdater: '%s' does not match the hash of '%s'!", nativePath.c_str(), archive.c_str());
    return false;
}

// A file that does not exist counts as removed; the result is false only when an existing file
// could not be deleted.
bool AssetsUpdater::RemoveFile(const std::string& path) {
    cFileManager* files = cFileManagerImpl::GetInstance();
    if (files->IsFileExistAbsolute(path.c_str()) && !files->DeleteFile(pathToBackslashes(path).c_str())) {
        logPrintf("AssetsUpdater: '%s' deletion failed!", platform::NativePath(path).c_str());
        return false;
    }
    logPrintf("AssetsUpdater: '%s' successfully deleted!", platform::NativePath(path).c_str());
    return true;
}

bool AssetsUpdater::MoveFile(const std::string& from, const std::string& to) {
    // Renamed over the target, never deleted first: a failed move keeps the installed file.
    const std::string source = platform::NativePath(from);
    const std::string target = platform::NativePath(to);
    const bool moved = platform::ReplaceFile(source, target);
    // Both folders are forgotten before the result is examined, so this happens after a failed
    // move too.
    platform::ForgetFolderOf(source);
    platform::ForgetFolderOf(target);
    if (!moved) {
        logPrintf("AssetsUpdater: '%s' -> '%s' moving failed!", source.c_str(), target.c_str());
        return false;
    }
    logPrintf("AssetsUpdater: '%s' -> '%s' successfully moved!", source.c_str(), target.c_str());
    return true;
}
