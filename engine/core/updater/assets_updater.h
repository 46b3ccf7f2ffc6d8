#pragma once
// The asset updater: keeps a folder of downloadable asset archives in step with an update
// server and mounts them over the asset folders. It reports through notification events
// (assets_updater_event.h). Nothing in the game starts it.
#include <json/value.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/events/event.h"
#include "engine/core/singleton/singleton.h"
#include "engine/core/updater/assets_updater_request.h"

// The updater's settings. The game sets none of them; tests give them through Configure.
struct AssetsUpdaterSettings {
    std::string stagingFolder;    // downloads land here first ("latest_tmp"); ends with a separator
    std::string installedFolder;  // installed archives and list ("assets_updater"); ends with a separator
    std::string baseUrl;          // the update server, ending with '/'
    std::string sign;
    std::vector<std::string> assetFolders;
    bool checkOnActivation = false;
};

class AssetsUpdater : public cSingleton<AssetsUpdater> {
public:
    AssetsUpdater();
    ~AssetsUpdater() override;

    // Empties the list, creates the updater on first use and appends its asset folders.
    static void GetAssetDirectories(std::vector<std::string>& folders);

    // No caller in the game: the settings have no setter of their own.
    void Configure(const AssetsUpdaterSettings& settings);

    // Starts a check when no request is current and the queue is empty.
    void StartCheck();
    bool OnActivated(QZEngine::CEvent& event);
    bool OnHttpResult(QZEngine::CEvent& event);
    void Notify(int code);

    // Exposed for the tests of the update steps.
    static Json::Value LoadJson(const std::string& path);
    // The document, or null (and the reader's complaint in errors) when it does not parse.
    static Json::Value ParseJson(const char* text, size_t size, std::string& errors);
    // The entries of the latest list that the installed list lacks (same archive and hash), or null.
    static Json::Value DiffVersions(const Json::Value& installed, const Json::Value& latest);
    // Both members as strings, in the form this updater accepts; false (logged when only the
    // form is wrong) otherwise.
    static bool ReadArchiveInfo(const Json::Value& entry, std::string& hash, std::string& archive);
    bool IsIdle() const { return !current_ && queue_.empty(); }

private:
    std::string NextToken();
    void AddRequest(const std::string& tail, const char* type, std::map<std::string, std::string> parameters);
    void RunQueue();
    void ClearRequests();
    void Fail(const char* message);

    void onRequestFinished(const std::string& path);
    void onRequestFailed();
    void OnVersionFile(const std::string& path);
    void OnArchive(const std::string& path);
    void Install();
    void MountArchives();
    bool RemoveFile(const std::string& path);
    bool MoveFile(const std::string& from, const std::string& to);
    bool VerifyArchive(const std::string& path, const std::string& hash, const std::string& archive);

    bool enabled_ = true;
    uint32_t generatorState_;
    int archivesToFetch_ = -1;
    int archivesFetched_ = -1;
    AssetsUpdaterSettings settings_;
    std::string checkId_;
    std::deque<std::unique_ptr<AssetsUpdaterRequest>> queue_;
    std::unique_ptr<AssetsUpdaterRequest> current_;
};
