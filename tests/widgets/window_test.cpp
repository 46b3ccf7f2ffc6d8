// Screens and modal boxes driven through the window tree's entry points: hover, press and
// click, boxes that take only what hits them, double clicks, deferred closing, replacing the
// screen from handlers and actions, tooltips, pausing and the time scale.
#include "src/engine/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/cursor.h"
#include "engine/app/ui/ui_entry.h"
#include "engine/app/ui/ui_flags.h"
#include "engine/media/render/renderer.h"
#include "src/engine/button.h"
#include "src/widgets/tooltip.h"
#include "tests/render/recording_device.h"
#include "tests/support/reflection_documents.h"

namespace {

using Engine::Button;
using Engine::Window;

// Packs a point as mouse messages do, y in the upper 16 bits and x in the lower: (150, 120)
// becomes 120 * 65536 + 150 = 7864470. A negative x would overwrite the bits of y.
constexpr intptr_t Pos(int x, int y) {
    return (y << 16) | x;
}

// The three sprites show frames of one image, and their group names are the states that GetState
// reports: "HOVER", "PRESS".
constexpr const char* kButtonDocument = R"({"Children": [
  {"@type": "TransformActor", "Name": "Visual", "Children": [
    {"@type": "SpriteActor", "Name": "Normal", "SpriteId": "IMG_II_MENU_BUTTON", "AnimGroupId": "NORMAL"},
    {"@type": "SpriteActor", "Name": "Hover", "SpriteId": "IMG_II_MENU_BUTTON", "SpriteFrame": "1", "AnimGroupId": "HOVER"},
    {"@type": "SpriteActor", "Name": "Press", "SpriteId": "IMG_II_MENU_BUTTON", "SpriteFrame": "2", "AnimGroupId": "PRESS"}]},
  {"@type": "Actor", "Name": "Resources"}]})";

// A window that records its hooks.
class Screen : public Window {
public:
    explicit Screen(std::vector<std::string>* log = nullptr) : log_(log) {}
    void OnMouseMoved(const Deku2D::Vector2&) override { Note("moved"); }
    void OnKeyPressed(int key) override { Note("pressed " + std::to_string(key)); }
    void OnKeyReleased(int key) override { Note("released " + std::to_string(key)); }
    void OnDoubleClick(const Deku2D::Vector2&) override { Note("double"); }
    void OnUpdate(float dt) override {
        Note("update");
        lastDt = dt;
    }
    // The seconds given to the latest OnUpdate, with the time scale applied; -1 until the first
    // one.
    float lastDt = -1.0f;

    // A button with its hit box at (x, y), 220 x 48, registered on layer 1.
    Button* AddButton(const std::string& name, float x, float y) {
        auto* button = new Button;
        test::Read(button, "Button", kButtonDocument);
        button->NotifyLoaded();
        button->SetUniqueName(name);
        button->SetHitTestMethod(0);
        // The box is relative to the button's position, so a button at (100, 100) is hit from
        // (100, 100) to (320, 148).
        button->SetHitBox({{0.0f, 0.0f}, {220.0f, 48.0f}});
        // The root's tree takes the button over, so the tests keep plain pointers and do not
        // delete them. Registering it below is a separate step that makes it known to the window.
        GetRoot()->InsertChild(button, 0);
        // Where a drawn frame would have placed it.
        button->GetRenderState().Position = {x, y};
        RegisterButton(button, 1);
        return button;
    }
    void Note(const std::string& what) {
        // A window built without a log runs the same hooks and records nothing.
        if (log_ != nullptr) log_->push_back(what);
    }

private:
    std::vector<std::string>* log_;
};

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        // The entry points work on these globals, so each test gets a window tree of its own.
        RootWindow = new UIWnd;
        uiActiveWindow = RootWindow;
    }
    void TearDown() override {
        // Takes the installed screen and its boxes along. The pointer is already null after a test
        // that shut the tree down, and deleting null does nothing.
        delete RootWindow;
        RootWindow = nullptr;
    }
    Screen* Install(Screen* screen) {
        // False replaces the screen and keeps the root window; the shutdown cases below pass true
        // with a null screen.
        Window::SetScreen(screen, false);
        return screen;
    }
    static void Click(int x, int y) {
        // The move has to come first, because a press acts on the button that is hovered at that
        // moment.
        uiOnMouseMove(0, Pos(x, y));
        uiOnKeyDown(1, Pos(x, y));
        uiOnKeyUp(1, Pos(x, y));
    }
    std::vector<std::string> log_;
};

TEST_F(WindowTest, MovePressReleaseGiveOneClickAfterTheReleaseHook) {
    Screen* screen = Install(new Screen(&log_));
    screen->AddButton("Play", 100, 100);
    screen->SetClickHandler("Play", [this](Button*) { log_.push_back("click"); });
    screen->SetHoverEnterHandler("Play", [this](Button*) { log_.push_back("enter"); });
    screen->SetHoverLeaveHandler("Play", [this](Button*) { log_.push_back("leave"); });
    uiOnMouseMove(0, Pos(150, 120));
    EXPECT_TRUE(screen->IsButtonHovered());
    EXPECT_EQ(screen->GetButton("Play")->GetState(), "HOVER");
    // The position given here is 0, yet the press reaches the button: what counts is the hover
    // from the last move.
    uiOnKeyDown(1, 0);
    EXPECT_EQ(screen->GetButton("Play")->GetState(), "PRESS");
    uiOnKeyUp(1, 0);
    uiOnMouseMove(0, Pos(5, 5));
    // The move onto the button gives "enter" but no "moved", while the move off it gives "leave"
    // and then "moved": the move hook runs when no button is under the mouse. The click follows
    // the release hook.
    EXPECT_EQ(log_,
              (std::vector<std::string>{"enter", "pressed 1", "released 1", "click", "leave", "moved"}));
}

TEST_F(WindowTest, AWindowWithoutButtonsStillGetsItsHooks) {
    Install(new Screen(&log_));
    uiOnMouseMove(0, Pos(5, 5));
    uiOnKeyDown(27, 0);
    EXPECT_EQ(log_, (std::vector<std::string>{"moved", "pressed 27"}));
}

TEST_F(WindowTest, AModalBoxTakesOnlyWhatHitsItsRootAndTheHoverIsReEvaluatedAfterIt) {
    Screen* screen = Install(new Screen(&log_));
    Button* play = screen->AddButton("Play", 100, 100);
    std::vector<std::string> boxLog;
    auto* box = new Screen(&boxLog);
    screen->AddChildWindow(box);
    box->GetDarkening()->SetHitTestMethod(Engine::kHitNever);  // the box is hit only on its button
    int boxClicks = 0;
    box->AddButton("Ok", 400, 400)->onClick_ = [&](Button*) { ++boxClicks; };
    // This point misses the box's button, so the move falls through to the screen below.
    uiOnMouseMove(0, Pos(150, 120));
    EXPECT_TRUE(play->IsHovered());
    Click(450, 420);
    EXPECT_EQ(boxClicks, 1);
    // The box's move hook stayed silent because the mouse was on its button.
    EXPECT_EQ(boxLog, (std::vector<std::string>{"pressed 1", "released 1"}));
    EXPECT_TRUE(play->IsHovered());  // the screen never saw the move onto the box
    // Removing the box looks for the hovered button again at the last mouse position, without
    // waiting for another move.
    screen->RemoveChildWindow(box);
    EXPECT_FALSE(play->IsHovered());  // the mouse is at (450, 420), off the screen's button
}

TEST_F(WindowTest, DoubleClicksNeedTimeAndDistance) {
    struct Case {
        float time, distance;
        int secondX;
        bool isDouble;
    };
    // The clicks are 16 ms apart and the first is at x 100. With a distance of 4, x 103 is near
    // enough and 105 is not. A time of 0 rules double clicks out, while a distance of 0 still
    // accepts the same pixel.
    for (Case c : {Case{0.5f, 4.0f, 103, true}, Case{0.5f, 4.0f, 105, false}, Case{0.0f, 4.0f, 100, false},
                   Case{0.5f, 0.0f, 100, true}, Case{0.5f, 0.0f, 101, false}}) {
        // The log outlives the screens, so entries of the case before have to go.
        log_.clear();
        Screen* screen = Install(new Screen(&log_));
        screen->settings_.DoubleClickTime = c.time;
        screen->settings_.DoubleClickDistance = c.distance;
        int clicks = 0, presses = 0;
        Button* button = screen->AddButton("Play", 0, 0);
        button->onClick_ = [&](Button*) { ++clicks; };
        button->onPress_ = [&](Button*) { ++presses; };
        Click(100, 10);
        screen->Update(16);
        Click(c.secondX, 10);
        EXPECT_EQ(std::count(log_.begin(), log_.end(), "double"), c.isDouble ? 1 : 0)
            << c.time << " " << c.secondX;
        // The second press of a double click goes to the press handler and does not become a
        // click: one click and one press. Two separate clicks give two clicks and leave the press
        // handler uncalled.
        EXPECT_EQ(clicks, c.isDouble ? 1 : 2);
        EXPECT_EQ(presses, c.isDouble ? 1 : 0);
    }
}

TEST_F(WindowTest, OnlyTheFirstCloseRunsAloneOnTheNextUpdate) {
    Screen* screen = Install(new Screen(&log_));
    for (bool thenCloseWith : {false, true}) {
        log_.clear();
        std::vector<std::string> boxLog;
        auto* box = new Screen(&boxLog);
        screen->AddChildWindow(box);
        box->Close();
        int actions = 0;
        // The first Close has already settled how the box ends, so neither a second Close nor an
        // action given now has an effect.
        if (thenCloseWith)
            box->CloseWith([&] { ++actions; });
        else
            box->Close();
        // Closing is deferred: the box stays in the tree until the next update.
        EXPECT_EQ(screen->GetChildWindowCount(), 1);
        // The closing box still takes the key, so the key is reported as handled although no hook
        // of the box sees it.
        EXPECT_EQ(uiOnKeyDown(1, 0), 1);
        screen->Update(16);
        EXPECT_EQ(screen->GetChildWindowCount(), 0);
        EXPECT_EQ(actions, 0);
        EXPECT_TRUE(boxLog.empty());  // the box neither updated nor saw the key
    }
}

TEST_F(WindowTest, TwoBoxesClosingInOneStepAreBothRemoved) {
    Screen* screen = Install(new Screen(&log_));
    auto* first = new Screen;
    auto* second = new Screen;
    screen->AddChildWindow(first);
    screen->AddChildWindow(second);
    first->Close();
    second->Close();
    // Both boxes leave during one walk over the children, so removing the first must not make the
    // walk skip the second.
    RootWindow->Update(16);
    EXPECT_EQ(screen->GetChildWindowCount(), 0);
}

TEST_F(WindowTest, HandlersAndActionsMayReplaceTheScreen) {
    for (bool shutdown : {false, true}) {
        for (bool fromClick : {false, true}) {
            // A round with shutdown leaves no root window, so the next round has to build one
            // before it can install a screen.
            if (RootWindow == nullptr) {
                RootWindow = new UIWnd;
                uiActiveWindow = RootWindow;
            }
            Screen* screen = Install(new Screen);
            // The flag is captured by value because the handler runs while the window that holds
            // it is being replaced.
            auto next = [shutdown] { Window::SetScreen(shutdown ? nullptr : new Screen, shutdown); };
            if (fromClick) {
                screen->AddButton("Exit", 0, 0)->onClick_ = [next](Button*) { next(); };
                Click(10, 10);
            } else {
                auto* box = new Screen;
                screen->AddChildWindow(box);
                // A second box makes the update walk have a sibling still ahead when the action
                // takes the whole tree away.
                screen->AddChildWindow(new Screen);
                box->CloseWith(next);
                // From here on the screen and the box may be gone, so the checks below use only
                // the globals.
                RootWindow->Update(16);
            }
            if (shutdown) {
                EXPECT_EQ(RootWindow, nullptr);
                EXPECT_EQ(uiActiveWindow, nullptr);
            } else {
                ASSERT_NE(RootWindow, nullptr);
                // One child means that the new screen took the old one's place and was not added
                // beside it.
                EXPECT_EQ(RootWindow->GetChildCount(), 1);
                EXPECT_EQ(uiActiveWindow, RootWindow);
            }
        }
    }
}

TEST_F(WindowTest, TwoButtonsOfOneNameAreFatalEvenWhenOneIsHidden) {
    Screen* screen = Install(new Screen);
    screen->AddButton("Play", 0, 0);
    screen->AddButton("Play", 0, 100)->SetVisible(false);
    // The death checks run in a child process, so the screen is still usable after them. Asking
    // for an unknown name just gives null, while setting a handler for one is fatal.
    EXPECT_DEATH(screen->GetButton("Play"), "Multiple buttons with name Play");
    EXPECT_DEATH(screen->SetClickHandler("Missing", {}), "Missing");
    EXPECT_EQ(screen->GetButton("Other"), nullptr);
}

TEST_F(WindowTest, TheTooltipFollowsAHoverOfHalfASecondWithACaption) {
    Screen* screen = Install(new Screen);
    Button* named = screen->AddButton("Named", 0, 0);
    named->Caption = "Start the game";
    Button* silent = screen->AddButton("Silent", 0, 100);
    uiOnMouseMove(0, Pos(10, 110));
    // 60 steps are 960 ms, well past the delay, so it is the missing caption that keeps the
    // tooltip away.
    for (int step = 0; step < 60; ++step) RootWindow->Update(16);
    EXPECT_FALSE(screen->GetTooltip()->IsVisible());
    uiOnMouseMove(0, Pos(10, 10));
    RootWindow->Update(16);
    EXPECT_FALSE(screen->GetTooltip()->IsVisible());  // not yet half a second
    // With the step above these make 41 * 16 = 656 ms of hover, past the half second.
    for (int step = 0; step < 40; ++step) RootWindow->Update(16);
    EXPECT_TRUE(screen->GetTooltip()->IsVisible());
    EXPECT_GT(named->GetHoverTime(), 0.5f);
    // The hover time does not survive leaving the button, although this one was hovered for nearly
    // a second.
    EXPECT_EQ(silent->GetHoverTime(), 0.0f);
}

TEST_F(WindowTest, AButtonHiddenUnderTheRestingPointerIsLeftAndItsTooltipGoes) {
    Screen* screen = Install(new Screen);
    Button* named = screen->AddButton("Named", 0, 0);
    named->Caption = "Start the game";
    int leaves = 0;
    screen->SetHoverLeaveHandler("Named", [&leaves](Button*) { ++leaves; });
    uiOnMouseMove(0, Pos(10, 10));
    for (int step = 0; step < 40; ++step) RootWindow->Update(16);
    ASSERT_TRUE(screen->GetTooltip()->IsVisible());
    named->SetVisible(false);
    // No mouse message arrives here, so the updates themselves have to notice that the hovered
    // button is hidden. 320 ms also leaves the tooltip time to fade out.
    for (int step = 0; step < 20; ++step) RootWindow->Update(16);
    EXPECT_FALSE(screen->GetTooltip()->IsVisible());
    EXPECT_FALSE(named->IsHovered());
    // One call for 20 updates: the button is left once and not again on each step.
    EXPECT_EQ(leaves, 1);
}

TEST_F(WindowTest, AButtonsTooltipIsItsCaptionOnceAsATitleAlone) {
    Screen* screen = Install(new Screen);
    Button* empty = screen->AddButton("Empty", 0, 0);
    empty->Caption = "Nothing here";
    empty->Text = "Empty";
    Button* labelled = screen->AddButton("Labelled", 0, 100);
    labelled->Caption = "Into the game";
    labelled->Text = "Start";
    // The pointer goes straight from one button to the other, so the second round also checks that
    // the tooltip replaces its earlier title.
    for (Button* button : {empty, labelled}) {
        uiOnMouseMove(0, Pos(10, button == empty ? 10 : 110));
        for (int step = 0; step < 40; ++step) RootWindow->Update(16);
        Game::Tooltip* tooltip = screen->GetTooltip();
        EXPECT_EQ(tooltip->GetTitle(), button->Caption) << button->GetUniqueName();
        // No rows: the button's Text, which differs from its caption in both cases, is not
        // repeated below the title.
        EXPECT_TRUE(tooltip->GetItems().empty()) << button->GetUniqueName();
        EXPECT_EQ(tooltip->GetCurrentBackground()->GetSpriteId(), "IMG_II_TIPS_BG_EMPTY")
            << button->GetUniqueName();
    }
}

TEST_F(WindowTest, BeforeThePointerFirstMovesTheFirstFrameHoversNothing) {
    // The flag is global and other tests may already have moved the pointer, so it is saved here
    // and put back at the end.
    const bool moved = uiPointerMoved;
    uiPointerMoved = false;
    // Rendering a frame needs a device, and this fixture makes none of its own.
    test::AttachRecordingDevice();
    Screen* screen = Install(new Screen);
    // A button under the position the cursor query gives now.
    int x = 0, y = 0;
    appGetCursorPos(x, y);
    Button* button = screen->AddButton("Change", 0.0f, 0.0f);
    // Puts the cursor 10 pixels inside the hit box. The position is set on the actor because a
    // real frame is drawn here, which places the button.
    button->SetPosition({static_cast<float>(x) - 10.0f, static_cast<float>(y) - 10.0f});
    ASSERT_TRUE(grBeginFrame());
    RootWindow->Render();
    grEndFrame();
    EXPECT_FALSE(button->IsHovered());
    // The same point as before: what has changed is that the pointer has now moved.
    uiOnMouseMove(0, Pos(x, y));
    EXPECT_TRUE(button->IsHovered()) << "the pointer's first move finds the button";
    grDone(false);
    uiPointerMoved = moved;
}

TEST_F(WindowTest, TheChildWalkReachesBoxesOfBoxesAndStopsAtFalse) {
    Screen* screen = Install(new Screen);
    auto* first = new Screen;
    auto* inner = new Screen;
    auto* innermost = new Screen;
    auto* second = new Screen;
    screen->AddChildWindow(first);
    first->AddChildWindow(inner);
    inner->AddChildWindow(innermost);
    screen->AddChildWindow(second);
    std::vector<Window*> seen;
    screen->ForEachChildWindow([&](Window* window) {
        seen.push_back(window);
        return true;
    });
    // Below a box, the walk goes on from each of its boxes' own children.
    EXPECT_EQ(seen, (std::vector<Window*>{first, innermost, second}));
    seen.clear();
    screen->ForEachChildWindow([&](Window* window) {
        seen.push_back(window);
        // False ends the whole walk and not just the branch below the first box, so the second box
        // is not reached.
        return false;
    });
    EXPECT_EQ(seen, std::vector<Window*>{first});
    // A predicate that removes a box leaves the walk on the remaining ones.
    seen.clear();
    screen->ForEachChildWindow([&](Window* window) {
        seen.push_back(window);
        if (window == first) screen->RemoveChildWindow(first);
        return true;
    });
    // The first box is gone by now and only its address is compared. Its inner boxes went with it,
    // so the walk continues with the second.
    EXPECT_EQ(seen, (std::vector<Window*>{first, second}));
}

TEST_F(WindowTest, ShowingAChildWindowByNameAndHidingIt) {
    struct Named : Screen {
        explicit Named(const char* name) { windowName_ = name; }
    };
    Screen* screen = Install(new Screen);
    auto* menu = new Named("InGameMenu");
    screen->AddChildWindow(menu);
    menu->Hide();
    // Hiding takes effect at once, with no update in between, and reaches the window's root actor
    // too.
    EXPECT_FALSE(menu->IsShown());
    EXPECT_FALSE(menu->GetRoot()->IsVisible());
    screen->ShowChildWindow("ingamemenu");  // exact names only
    EXPECT_FALSE(menu->IsShown());
    screen->ShowChildWindow("InGameMenu");
    EXPECT_TRUE(menu->IsShown());
    EXPECT_TRUE(menu->GetRoot()->IsVisible());
    EXPECT_EQ(menu->GetName(), "InGameMenu");
}

TEST_F(WindowTest, APausedWindowStillUpdatesItsBoxesAndTheTimeScaleReachesOnUpdate) {
    Screen* screen = Install(new Screen(&log_));
    std::vector<std::string> boxLog;
    auto* box = new Screen(&boxLog);
    screen->AddChildWindow(box);
    // The pause stops this window's own OnUpdate while the box on it keeps running.
    screen->paused_ = true;
    RootWindow->Update(16);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(boxLog, std::vector<std::string>{"update"});
    screen->paused_ = false;
    screen->timeScale_ = 2.0f;
    box->timeScale_ = 0.5f;
    RootWindow->Update(16);
    EXPECT_FLOAT_EQ(screen->lastDt, 0.032f);
    // The scales do not multiply down the tree: the box gets 16 ms * 0.5 = 8 ms, where the
    // screen's factor of 2 on top would give 16.
    EXPECT_FLOAT_EQ(box->lastDt, 0.008f);
}

}  // namespace
