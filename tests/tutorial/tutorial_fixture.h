#pragma once
// The one tutorial manager loaded from a tutorial file written by the test, with a show
// handler that records the steps it gets and may complete them, and a profile whose progress
// file lies in the test's user data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/config/user_folders.h"
#include "src/shell/profile.h"
#include "src/shell/tutorial_manager.h"
#include "tests/support/headless.h"

namespace test {

class TutorialTest : public ::testing::Test {
public:
    static constexpr const char* kProfile = "TESTER";

    // The user data folder as the system names it (the engine keeps it with backslashes).
    static std::filesystem::path UserData() {
        std::string folder = appGetUserDataPath().c_str();
        std::replace(folder.begin(), folder.end(), '\\', '/');
        return folder;
    }
    static std::filesystem::path ProgressPath() {
        return UserData() / "tutorials" / (std::string(kProfile) + ".tss");
    }
    // A step that shows on the event "go" with its id as the value.
    static std::string Step(int id, const std::string& attributes = "") {
        return "<step id=\"" + std::to_string(id) + "\" " + attributes +
               "><Conditions><condition type=\"go\" value=\"" + std::to_string(id) +
               "\"/></Conditions></step>";
    }

protected:
    void SetUp() override {
        *GetCurrentProfile() = Profile{};
        GetCurrentProfile()->id_ = kProfile;
        std::filesystem::remove(ProgressPath());
        RemoveKeptCopies();
        manager().SetShowStepHandler([this](const TutorialRecord& step) {
            shown.push_back(step.id);
            if (completeOnShow) manager().CompleteStep(manager().currentLevel_, step.id);
        });
        manager().SetUnitActingFinishedHandler({});
        manager().currentLevel_ = 0;
        tutorialEnabled = true;
    }
    void TearDown() override {
        manager().SetShowStepHandler({});
        manager().Load("");
        *GetCurrentProfile() = Profile{};
        tutorialEnabled = true;
        RemoveKeptCopies();
    }
    // The copies of a progress file read in part, "<file>.unread" and numbered after it.
    static void RemoveKeptCopies() {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(ProgressPath().parent_path(), error))
            if (entry.path().filename().string().starts_with(ProgressPath().filename().string() + ".unread"))
                std::filesystem::remove(entry.path());
    }

    static TutorialManager& manager() { return TutorialManager::GetInstance(); }
    // Loads the levels' elements as the tutorial file's content.
    bool Load(const std::string& levels) {
        return manager().Load(folder_.Write("tutorial.xml", "<tutorial>" + levels + "</tutorial>").string());
    }
    static void Event(const std::string& name, const std::string& value = "") {
        manager().OnEvent({name, value});
    }
    static std::string Progress() { return ReadFile(ProgressPath()); }

    std::vector<int> shown;
    bool completeOnShow = false;

private:
    TempFolder folder_;
};

}  // namespace test
