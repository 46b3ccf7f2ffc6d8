// The window tree: input through the entry points to the chain of active children, removal
// that keeps the active window, state 0 and the hit box.
#include "engine/app/ui/ui_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/ui/ui_entry.h"
#include "engine/app/ui/ui_flags.h"

namespace {

// Records what reaches it and answers with a fixed result.
class RecordingWnd : public UIWnd {
public:
    // A null log turns recording off, for tests that need only the answer or the change count.
    explicit RecordingWnd(std::vector<std::string>* log = nullptr, int answer = 0)
        : log_(log), answer_(answer) {}
    int OnKeyDown(uintptr_t key, intptr_t lParam) override { return Note("down", key, lParam); }
    int OnKeyUp(uintptr_t key, intptr_t lParam) override { return Note("up", key, lParam); }
    int OnChar(uintptr_t code, intptr_t lParam) override { return Note("char", code, lParam); }
    int OnMouseMove(uintptr_t wParam, intptr_t lParam) override { return Note("move", wParam, lParam); }
    // The sign is flipped before the cast because a negative float has no defined conversion to an
    // unsigned type: -2 notches are logged as 2.
    int OnMouseWheel(float notches, uintptr_t, intptr_t lParam) override {
        return Note("wheel", static_cast<uintptr_t>(notches * -1.0f), lParam);
    }
    // Packs two arguments into one number so that a swap would show: b = 2 and c = 3 are logged as
    // 2003.
    int OnInputEvent(uintptr_t a, uintptr_t b, intptr_t c) override {
        return Note("event", a, static_cast<intptr_t>(b) * 1000 + c);
    }
    int OnCommandParam(int code, intptr_t param) override {
        return Note("command", static_cast<uintptr_t>(code), param);
    }
    // Counts the notice, then still runs the base handler, so the window under test behaves as a
    // plain one.
    int OnActiveChildChanged() override {
        ++activeChanges;
        return UIWnd::OnActiveChildChanged();
    }
    int activeChanges = 0;

private:
    int Note(const char* what, uintptr_t first, intptr_t second) {
        if (log_ != nullptr)
            log_->push_back(std::string(what) + " " + std::to_string(first) + " " + std::to_string(second));
        return answer_;
    }
    std::vector<std::string>* log_;
    int answer_;
};

// The active window, the window list and both flags are globals shared by all tests, so each test
// starts from a known state whatever the one before it left.
class UIWndTest : public testing::Test {
protected:
    void SetUp() override {
        uiActiveWindow = nullptr;
        uiWindowList().clear();
        uiShowBounds = uiBroadcastInput = false;
    }
    // Tests point this at windows on their own stack, so the pointer must not outlive the test
    // body.
    void TearDown() override { uiActiveWindow = nullptr; }
};

TEST_F(UIWndTest, EveryEntryPointGivesZeroWithoutWindows) {
    EXPECT_EQ(uiOnKeyDown(1, 0), 0);
    EXPECT_EQ(uiOnKeyUp(1, 0), 0);
    EXPECT_EQ(uiOnChar('a', 0), 0);
    EXPECT_EQ(uiOnMouseMove(0, 0), 0);
    EXPECT_EQ(uiOnMouseWheel(1.0f, 0, 0), 0);
}

TEST_F(UIWndTest, InputReachesTheActiveChildUnchanged) {
    std::vector<std::string> log;
    UIWnd root;
    // The inactive child would answer 1 and the active one 7, so a 7 shows which of them was
    // asked.
    root.AddChild(new RecordingWnd(&log, 1), true);
    root.AddActiveChild(new RecordingWnd(&log, 7));
    uiActiveWindow = &root;
    // 300 in the high half and 200 in the low half make 19661000. The log must hold that same
    // number, which shows that no level of the tree splits or shifts it.
    const intptr_t position = (300 << 16) | 200;
    EXPECT_EQ(uiOnKeyDown(1, position), 7);
    EXPECT_EQ(uiOnKeyUp(1, position), 7);
    EXPECT_EQ(uiOnChar('a', 5), 7);
    EXPECT_EQ(uiOnMouseMove(0, position), 0);  // a move is passed on but never answered
    EXPECT_EQ(uiOnMouseWheel(-2.0f, 0, position), 7);
    const std::string at = std::to_string(position);
    EXPECT_EQ(log, (std::vector<std::string>{"down 1 " + at, "up 1 " + at, "char 97 5", "move 0 " + at,
                                             "wheel 2 " + at}));
}

TEST_F(UIWndTest, RegisteredWindowsAnswerBeforeTheActiveOne) {
    std::vector<std::string> log;
    RecordingWnd registered(&log, 3), active(&log, 9);
    // The list holds bare pointers and may contain null, which the dispatch has to step over.
    uiWindowList() = {&registered, nullptr};
    uiActiveWindow = &active;
    EXPECT_EQ(uiOnKeyDown(2, 0), 3);
    EXPECT_EQ(uiWindowList().size(), 1u);  // the null entry is erased after the dispatch
    // The list is looked at only after another dispatch, so this holds whether the entry goes at
    // once or is nulled and swept later.
    uiUnregisterWindow(&registered);
    EXPECT_EQ(uiOnKeyDown(2, 0), 9);
    EXPECT_TRUE(uiWindowList().empty());
}

TEST_F(UIWndTest, BroadcastKeyDownReachesEveryChild) {
    std::vector<std::string> log;
    UIWnd root;
    root.AddChild(new RecordingWnd(&log, 1), true);
    root.AddChild(new RecordingWnd(&log, 1), true);
    uiBroadcastInput = true;
    // Both children answer 1, yet a broadcast key down neither stops at the first answer nor
    // reports it: it returns 0 with two log lines. Key up is not broadcast this way. It stops at
    // the first child that answers, so the log grows by one, to three.
    EXPECT_EQ(root.OnKeyDown(1, 0), 0);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(root.OnKeyUp(1, 0), 1);
    EXPECT_EQ(log.size(), 3u);  // from the last child, which answers
}

TEST_F(UIWndTest, RemovingTheOnlyActiveChildLeavesNoneActive) {
    RecordingWnd root;
    UIWnd* child = root.AddActiveChild(new UIWnd);
    root.RemoveChild(child);
    // -1 means that no child is active. With no child left to take over, OnActiveChildChanged is
    // not called, and adding the first active child did not call it either.
    EXPECT_EQ(root.GetActiveIndex(), -1);
    EXPECT_EQ(root.GetChildCount(), 0);
    EXPECT_EQ(root.activeChanges, 0);
}

// Three children, one active: an earlier or later child's removal keeps the same window active;
// the active last one's removal makes the new last one active and says so.
TEST_F(UIWndTest, RemovalKeepsTheActiveWindowOrMovesToTheNewLast) {
    struct Case {
        int active, removed, activeAfter;
        int changes;
    };
    // In the first case the active index has to drop from 1 to 0 for the same window to stay
    // active. In the last one the active window itself goes, child 1 takes over and exactly one
    // notice is sent.
    for (Case c : {Case{1, 0, 1, 0}, Case{2, 0, 2, 0}, Case{1, 2, 1, 0}, Case{2, 2, 1, 1}}) {
        RecordingWnd root;
        UIWnd* children[3];
        for (int i = 0; i < 3; ++i)
            children[i] = i == c.active ? root.AddActiveChild(new UIWnd) : root.AddChild(new UIWnd, true);
        root.RemoveChild(children[c.removed]);
        EXPECT_EQ(root.GetActiveChild(), children[c.activeAfter]) << c.active << " " << c.removed;
        EXPECT_EQ(root.activeChanges, c.changes) << c.active << " " << c.removed;
    }
}

TEST_F(UIWndTest, AnInputEventGoesDownTheActiveChainAndACommandWithItsParameterUp) {
    std::vector<std::string> log;
    RecordingWnd top(&log, 4);
    auto* middle = top.AddActiveChild(new UIWnd);
    auto* leaf = middle->AddActiveChild(new RecordingWnd(&log, 6));
    // The qualified call skips the recorder's override in top and runs the base forwarding, so the
    // event passes through middle and is logged once, by leaf, whose 6 comes back.
    EXPECT_EQ(top.UIWnd::OnInputEvent(1, 2, 3), 6);
    // The command climbs the other way: leaf's base handler hands it to its parent, the plain
    // middle hands it on, and top answers 4. A window without a parent has nobody to ask and gives
    // 0, as the next line checks.
    EXPECT_EQ(leaf->UIWnd::OnCommandParam(7, 8), 4);
    EXPECT_EQ(UIWnd().OnCommandParam(7, 8), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"event 1 2003", "command 7 8"}));
    UIWnd::Effect blocking;
    // Type 0 is even, the kind that refuses input once it has run out. Here middle refuses without
    // an Update in between and answers 1 itself.
    blocking.type = 0;
    middle->SetEffect(blocking);
    EXPECT_EQ(top.UIWnd::OnInputEvent(1, 2, 3), 1);  // refused, and the leaf hears nothing
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(UIWndTest, StateZeroOfTheActiveChildEndsItsTurn) {
    UIWnd root;
    UIWnd* child = root.AddActiveChild(new UIWnd);
    // The change is made on the child, yet it is the parent's active index that falls to -1. The
    // child stays in the tree and can still be read.
    child->SetState(0);
    EXPECT_EQ(root.GetActiveIndex(), -1);
    EXPECT_EQ(child->GetState(), 0);
}

TEST_F(UIWndTest, ContainsUsesTheAbsoluteSize) {
    struct Case {
        int x, y;
        bool inside;
    };
    UIWnd window;
    window.SetPosition({10, 20});
    // A negative size counts by its magnitude: x runs from 10 up to but not including 40, and y
    // from 20 up to 60. The point (-5, 0) would be a hit if the box grew left and up from its
    // position instead, so it guards against that reading.
    window.SetSize(-30, -40);
    for (Case c : {Case{10, 20, true}, Case{39, 59, true}, Case{40, 20, false}, Case{10, 60, false},
                   Case{9, 20, false}, Case{-5, 0, false}})
        EXPECT_EQ(window.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    window.SetHidden(true);
    EXPECT_FALSE(window.Contains(10, 20));
}

TEST_F(UIWndTest, TheDestructorClearsTheActiveWindowAndDeletesChildren) {
    auto* root = new UIWnd;
    auto* guard = new UIWnd;
    // From here root owns guard and deletes it in its destructor, so the test must not delete it
    // as well.
    root->AddActiveChild(guard);
    uiActiveWindow = root;
    delete root;
    EXPECT_EQ(uiActiveWindow, nullptr);
}

TEST_F(UIWndTest, InsertChildFrontKeepsTheActiveWindowByName) {
    UIWnd root;
    UIWnd* active = root.AddActiveChild(new UIWnd);
    // Inserting at the front moves the active child from index 0 to 1, so the index has to be
    // found again. The two names differ so that a search by name cannot land on the new front
    // child.
    active->SetName("Menu");
    auto* front = new UIWnd;
    front->SetName("Box");
    root.InsertChildFront(front, true);
    EXPECT_EQ(root.GetActiveChild(), active);
}

// A child that deletes its parent from inside the walk, as a screen replaced with shutdown does.
class DeletingWnd : public UIWnd {
public:
    // Takes the address of the test's own pointer, so that the test can see, by its turning null,
    // that the delete has happened.
    explicit DeletingWnd(UIWnd** victim) : victim_(victim) {}
    int Update(int) override {
        // This window goes with its parent: nothing of it is touched after the delete.
        UIWnd* doomed = *victim_;
        *victim_ = nullptr;
        delete doomed;
        return 0;
    }
    // Goes through Update, which has destroyed this object by the time it returns, so only its
    // plain return value may be used.
    int OnKeyUp(uintptr_t, intptr_t) override { return Update(0); }

private:
    UIWnd** victim_;
};

TEST_F(UIWndTest, AWalkEndsCleanlyWhenAChildDeletesTheWindow) {
    for (bool broadcast : {false, true}) {
        // The flag stays true after the last pass; SetUp clears it for the next test.
        uiBroadcastInput = broadcast;
        UIWnd* root = new UIWnd;
        root->AddChild(new UIWnd, true);
        root->AddActiveChild(new DeletingWnd(&root));
        uiActiveWindow = root;
        // The deleting child returns 0, so the 1 comes from the walk itself, which must notice
        // that its window is gone and leave without reading a member or the child list again.
        EXPECT_EQ(root->Update(16), 1);
        EXPECT_EQ(root, nullptr);
        root = new UIWnd;
        root->AddChild(new UIWnd, true);
        root->AddActiveChild(new DeletingWnd(&root));
        uiActiveWindow = root;
        // Goes in by the entry point, so the code that called the active window must also cope
        // with its being deleted during the call.
        uiOnKeyUp(1, 0);
        EXPECT_EQ(root, nullptr);
        EXPECT_EQ(uiActiveWindow, nullptr);
    }
}

}  // namespace
