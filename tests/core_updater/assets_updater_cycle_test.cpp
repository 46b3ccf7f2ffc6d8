/*
 * Runs whole update checks of AssetsUpdater against a local HTTP server and temporary folders. A
 * test puts a version list, and usually an archive, into the served folder, then Check starts the
 * updater and pumps the main loop until it is idle. The outcome is read from the notification
 * codes gathered through the event manager and from the files left in the staging and installed
 * folders. The updater is a singleton, so the fixture configures it before a test and destroys it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/app/app.h"
#include "engine/core/app/event_proxy.h"
#include "engine/core/app/game_context.h"
#include "engine/core/events/event_queue.h"
#include "engine/core/fs/file_api.h"
#include "engine/core/memory/mem.h"
#include "engine/core/singleton/singleton.h"
#include "engine/core/str/md5.h"
#include "engine/core/updater/assets_updater.h"
#include "engine/core/updater/assets_updater_event.h"
#include "engine/platform/crypto/digest.h"
#include "tests/support/headless.h"
#include "tests/support/http_main_loop.h"
#include "tests/support/http_server.h"

namespace {

namespace fs = std::filesystem;

// Records the notification codes in the order they arrive, so a test can compare the whole
// sequence and not just the last code.
class NotificationCollector {
public:
    bool OnNotification(QZEngine::CEvent& event) {
        // The cast relies on the fixture subscribing this method to
        // kEventAssetsUpdaterNotification alone.
        codes.push_back(static_cast<CAssetsUpdaterNotificationEvent&>(event).GetCode());
        return false;
    }
    std::vector<int> codes;
};

using Delegate = QZEngine::CDelegate1<NotificationCollector, QZEngine::CEvent>;

// What the event proxy hands the application: the notification codes and the codes of any HTTP
// result passed on.
class ListeningApplication : public IQZEngineGameContext {
public:
    bool OnMessage(int code, const void*, const void*) override {
        // The test takes in both ends of the range, so it depends on the HTTP result codes being
        // numbered without strangers between these two. Other messages are not recorded.
        if (code >= kAppMessageHttpFinishedPath && code <= kAppMessageHttpFailed) httpCodes.push_back(code);
        return true;
    }
    void OnAssetsUpdaterNotification(int code) override { notifications.push_back(code); }
    bool IsWeakDevice() override { return false; }
    std::vector<int> httpCodes;
    std::vector<int> notifications;
};

// Everything below a folder, as relative path -> content.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    // Keys are relative to the folder, so two snapshots can be compared directly. Folders
    // themselves are not recorded: one that holds no files gives an empty map.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = test::ReadFile(entry.path());
    return files;
}

std::string ReadThroughFileManager(const char* name) {
    void* buffer = nullptr;
    const size_t size = fileLoad(name, &buffer);
    // The text is built from the returned size, so it does not depend on a terminator in the
    // buffer, which the caller has to release with memFree.
    std::string text(static_cast<const char*>(buffer), size);
    memFree(buffer);
    return text;
}

class AssetsUpdaterCycleTest : public testing::Test {
protected:
    // Both folders exist and the settings are in place before a test can start a check, and the
    // collector is subscribed here so that it hears the codes from the first one on.
    AssetsUpdaterCycleTest() {
        fs::create_directories(root_.Path() / "latest_tmp");
        fs::create_directories(root_.Path() / "assets_updater");
        AssetsUpdaterSettings settings;
        settings.stagingFolder = (root_.Path() / "latest_tmp").string() + "/";
        settings.installedFolder = (root_.Path() / "assets_updater").string() + "/";
        settings.baseUrl = server_.Url("/files/");
        settings.sign = "test-sign";
        settings.assetFolders = {"levels"};
        updater_ = AssetsUpdater::GetInstance();
        updater_->Configure(settings);
        appGetEventManager()->Subscribe(
            std::make_unique<Delegate>(&notifications_, &NotificationCollector::OnNotification),
            kEventAssetsUpdaterNotification);
    }
    ~AssetsUpdaterCycleTest() override {
        // The subscription is named by a fresh delegate with the same object and method. This body
        // runs before the members are destroyed, so the collector still exists while it is being
        // unsubscribed.
        appGetEventManager()->Unsubscribe(Delegate(&notifications_, &NotificationCollector::OnNotification));
        singletonDestroyAll();
    }

    // Serves an archive of the asset folder "levels" holding extra/info.txt; answers its hash.
    std::string ServeArchive(const std::string& content) {
        const fs::path work = root_.Path() / "zipwork";
        // zip adds to an archive that already exists, so the work folder is emptied to start from
        // nothing.
        fs::remove_all(work);
        fs::create_directories(work / "extra");
        root_.Write("zipwork/extra/info.txt", content);
        // Changing into the work folder makes the entry name the relative "extra/info.txt". The
        // options store the file uncompressed and leave out extra file attributes.
        const std::string command = "cd '" + work.string() + "' && zip -q -0 -X archive.zip extra/info.txt";
        EXPECT_EQ(std::system(command.c_str()), 0);
        const std::string bytes = test::ReadFile(work / "archive.zip");
        files_.Write(ArchiveName(), bytes);
        // The hash is taken from the very bytes that were written to the served folder, so it
        // matches what the updater downloads.
        return platform::Sha256Hex(bytes);
    }
    // The name is the MD5 of the asset folder's name in hex plus ".zip", which is the form
    // IsArchiveName accepts.
    static std::string ArchiveName() { return strMD5Hex("levels") + ".zip"; }
    void ServeVersionList(const std::string& archive, const std::string& hash) {
        // Each call replaces the served list with a single entry. The arguments go into the JSON
        // unescaped, so they must hold no quotes or backslashes.
        files_.Write("version.json", "[ { \"hash\": \"" + hash + "\", \"archive\": \"" + archive + "\" } ]");
    }
    // Runs one check to its end.
    void Check() {
        updater_->StartCheck();
        // A failed ASSERT leaves only this function; the calling test carries on with its own
        // expectations.
        ASSERT_TRUE(loop_.PumpUntil([&] { return updater_->IsIdle(); }));
    }
    fs::path Installed() const { return root_.Path() / "assets_updater"; }
    fs::path Staging() const { return root_.Path() / "latest_tmp"; }

    test::TempFolder root_;
    // Declared before server_, whose initializer reads its path. Members are destroyed in reverse
    // order, so the server is gone before the folder it serves.
    test::TempFolder files_;
    test::HttpServer server_{files_.Path()};
    test::HttpMainLoop loop_;
    AssetsUpdater* updater_ = nullptr;
    NotificationCollector notifications_;
};

TEST_F(AssetsUpdaterCycleTest, FetchesVerifiesInstallsAndMountsTheArchive) {
    // An older install, which the update replaces.
    root_.Write("assets_updater/" + ArchiveName(), "old archive");
    // The installed list carries the true hash of the old archive, so the entry differs from the
    // served one by its hash alone and counts as changed.
    root_.Write("assets_updater/version.json", "[ { \"hash\": \"" + platform::Sha256Hex("old archive") +
                                                   "\", \"archive\": \"" + ArchiveName() + "\" } ]");
    const std::string hash = ServeArchive("fresh level data");
    ServeVersionList(ArchiveName(), hash);

    Check();
    EXPECT_EQ(notifications_.codes, (std::vector<int>{kAssetsUpdaterInstalling, kAssetsUpdaterUpdated}));
    EXPECT_EQ(platform::Sha256Hex(test::ReadFile(Installed() / ArchiveName())), hash);
    EXPECT_EQ(test::ReadFile(Installed() / "version.json"), test::ReadFile(files_.Path() / "version.json"));
    // After a successful update neither the archive nor the list stays behind in the staging
    // folder.
    EXPECT_TRUE(Snapshot(Staging()).empty());
    // The archive holds "extra/info.txt"; mounting puts it below the asset folder, hence the
    // "levels/" in front.
    EXPECT_EQ(ReadThroughFileManager("levels/extra/info.txt"), "fresh level data");

    // The same list again: nothing to fetch.
    notifications_.codes.clear();
    Check();
    EXPECT_EQ(notifications_.codes, (std::vector<int>{kAssetsUpdaterNoUpdates}));
}

TEST_F(AssetsUpdaterCycleTest, TheApplicationHearsTheProgressButNotTheUpdatersDownloads) {
    ListeningApplication application;
    appQZEngineInit(QZENGINE_VERSION, &application);
    // Declared after application and so destroyed before it: the game context pointer is cleared
    // while the object still exists, also when the ASSERT below leaves early.
    struct Unregister {
        ~Unregister() { appSetGameContext(nullptr); }
    } unregister;
    // The static makes the registration happen once per process, even if the test is repeated.
    static const bool registered = appRegisterEventProxies();
    ASSERT_TRUE(registered);
    // ServeArchive runs while the arguments are being evaluated, so the archive is in place before
    // the list that names its hash.
    ServeVersionList(ArchiveName(), ServeArchive("fresh level data"));

    Check();
    EXPECT_EQ(application.notifications, (std::vector<int>{kAssetsUpdaterInstalling, kAssetsUpdaterUpdated}));
    EXPECT_TRUE(application.httpCodes.empty());
}

TEST_F(AssetsUpdaterCycleTest, ATamperedArchiveIsRefused) {
    ServeArchive("fresh level data");
    // The archive itself is intact; the list gives the hash of a different text, so the comparison
    // after the download must fail.
    ServeVersionList(ArchiveName(), platform::Sha256Hex("what the list promised"));
    const auto before = Snapshot(Installed());

    Check();
    EXPECT_EQ(notifications_.codes, (std::vector<int>{kAssetsUpdaterError}));
    EXPECT_EQ(Snapshot(Installed()), before);
    // The rejected download must not remain in the staging folder either.
    EXPECT_EQ(Snapshot(Staging()).count(ArchiveName()), 0u);
    EXPECT_FALSE(fileExists("levels/extra/info.txt"));
}

TEST_F(AssetsUpdaterCycleTest, ArchiveNamesOfAnyOtherFormAreRefused) {
    const std::string hash = ServeArchive("fresh level data");
    // The names break the accepted form in different ways: a parent folder in front, an absolute
    // path, a stem that is not an MD5 in hex, and a path after a valid name.
    const std::vector<std::string> names = {"../" + ArchiveName(), "../../escape.zip",
                                            "/tmp/" + ArchiveName(), "LEVELS.zip",
                                            ArchiveName() + "/../x.zip"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        notifications_.codes.clear();
        ServeVersionList(name, hash);
        // Taken over the whole root and not just the two updater folders, so a file written next
        // to them would show up as well.
        const auto around = Snapshot(root_.Path());
        Check();
        // An entry with a refused name is passed over as if it were not listed, so the check ends
        // without updates and not with an error.
        EXPECT_EQ(notifications_.codes, (std::vector<int>{kAssetsUpdaterNoUpdates}));
        auto after = Snapshot(root_.Path());
        after.erase("latest_tmp/version.json");  // the list itself is kept in the staging folder
        auto expected = around;
        // Dropped on both sides: the first round starts without this file, while later rounds
        // start with the list left by the round before.
        expected.erase("latest_tmp/version.json");
        EXPECT_EQ(after, expected);
    }
}

TEST_F(AssetsUpdaterCycleTest, AVersionListThatDoesNotParseIsAFailure) {
    // The JSON breaks off in the middle of an entry.
    files_.Write("version.json", "[ { \"hash\": ");
    Check();
    EXPECT_EQ(notifications_.codes, (std::vector<int>{kAssetsUpdaterError}));
    // The unreadable list is not kept, unlike a list that parses but offers nothing to fetch.
    EXPECT_FALSE(fs::exists(Staging() / "version.json"));
}

TEST_F(AssetsUpdaterCycleTest, AFailedDownloadEndsTheUpdate) {
    ServeVersionList(ArchiveName(), platform::Sha256Hex("not served"));  // the archive is missing: 404
    Check();
    EXPECT_EQ(notifications_.codes, (std::vector<int>{kAssetsUpdaterError}));
    // The new list must not be installed when its archive never arrived, or a later check would
    // take the archive for present.
    EXPECT_TRUE(Snapshot(Installed()).empty());
}

}  // namespace
