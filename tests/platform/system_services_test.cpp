// Message boxes answer at once when unattended, and the instance lock admits one holder.
#include <gtest/gtest.h>

#include "engine/platform/system/instance_lock.h"
#include "engine/platform/window/message_box.h"
#include "engine/platform/window/messages.h"
#include "tests/support/headless.h"

namespace {

TEST(MessageBox, UnattendedBoxAnswersItsFirstButton) {
    // Without headless mode the calls below would open real boxes and wait for someone to click.
    ASSERT_TRUE(platform::MessageBoxesHeadless());
    struct Case {
        unsigned type;
        int answer;
    };
    // The first button isn't always the agreeing one: cancel-try-continue answers IDCANCEL. Icon
    // bits mustn't disturb the choice, and type 9, which names no button set, is answered like a
    // plain OK box.
    for (const Case& c :
         {Case{MB_OK, IDOK}, Case{MB_OKCANCEL, IDOK}, Case{MB_ABORTRETRYIGNORE, IDABORT},
          Case{MB_YESNOCANCEL, IDYES}, Case{MB_YESNO, IDYES}, Case{MB_RETRYCANCEL, IDRETRY},
          Case{MB_CANCELTRYCONTINUE, IDCANCEL}, Case{MB_YESNO | MB_ICONERROR, IDYES}, Case{9, IDOK}})
        EXPECT_EQ(platform::ShowMessageBox("Caption", "Text", c.type), c.answer) << "type " << c.type;
}

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstReleases) {
    test::TempFolder folder;
    const std::string path = (folder.Path() / "run").string();
    platform::InstanceLock first, second;
    ASSERT_EQ(first.Acquire(path, "Wayforge.lock"), platform::InstanceLock::Result::Acquired);
    // Both holders live in one process, where POSIX record locks don't exclude each other, so the
    // lock can't rest on those alone.
    EXPECT_EQ(second.Acquire(path, "Wayforge.lock"), platform::InstanceLock::Result::HeldElsewhere);
    EXPECT_FALSE(second.Held());
    first.Release();
    EXPECT_EQ(second.Acquire(path, "Wayforge.lock"), platform::InstanceLock::Result::Acquired);
}

TEST(InstanceLock, TakesTheEngineBackslashFormOfItsFolder) {
    test::TempFolder folder;
    // The test creates neither "local" nor "Wayforge" itself; Acquire has to make both from the
    // backslash form.
    std::string engineForm = (folder.Path() / "local" / "Wayforge").string();
    for (char& c : engineForm)
        if (c == '/') c = '\\';
    platform::InstanceLock lock;
    ASSERT_EQ(lock.Acquire(engineForm, "Wayforge.lock"), platform::InstanceLock::Result::Acquired);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "local" / "Wayforge" / "Wayforge.lock"));
}

TEST(InstanceLock, UnwritableFolderFails) {
    platform::InstanceLock lock;
    // /proc takes no new folders even from root, so this fails under any user.
    EXPECT_EQ(lock.Acquire("/proc/no-such-folder", "x.lock"), platform::InstanceLock::Result::Failed);
}

}  // namespace
