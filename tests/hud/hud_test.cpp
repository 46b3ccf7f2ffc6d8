// The HUD over a level screen: the stock's layout and colours, the clock bar, the task line, the
// "Destroy" and "Menu" buttons, the evening notice and the sun.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mflect/type_info.h"
#include "src/engine/localize.h"
#include "src/level/current_level.h"
#include "src/shell/cursors.h"
#include "tests/hud/hud_screen.h"
#include "tests/support/tutorial_events.h"

namespace {

using test::HudScreenTest;

using HudOnScreen = HudScreenTest;

// Packed as alpha, red, green, blue, the form in which Color.ToArgb() is compared below; both are
// fully opaque.
constexpr uint32_t kBlack = 0xFF000000, kRed = 0xFFFF0000;
// Half the difference between the 1366-pixel design and the 1024-pixel screen: (1366 - 1024) / 2 =
// 171. Added to a group's position it gives the design coordinate listed in the table.
constexpr float kShift = 171.0f;

TEST_F(HudOnScreen, TheStockIsLaidOutByLevelAndItsGroupsMoveWithTheStrip) {
    struct Case {
        int level;
        std::vector<float> x;  // per resource; 0 for a hidden group
    };
    // The layout does not grow in step with the level number: 29 has the four groups of 6 and 7,
    // although 8 and 30 show five. Index 4, the bombs, is the first to go; the lowest levels lose
    // index 2 as well.
    const Case cases[] = {{1, {549, 642, 0, 739, 0}},
                          {5, {549, 642, 0, 739, 0}},
                          {6, {530, 607, 690, 770, 0}},
                          {7, {530, 607, 690, 770, 0}},
                          {29, {530, 607, 690, 770, 0}},
                          {8, {500, 568.75f, 643.5f, 715.25f, 791}},
                          {30, {500, 568.75f, 643.5f, 715.25f, 791}}};
    for (const Case& c : cases) {
        const auto hud = BuiltHud(c.level);
        for (int i = 0; i < Game::HUD::kResources; ++i) {
            Engine::TransformActor* group = hud->resourceGroups_[i];
            EXPECT_EQ(group->IsVisible(), c.x[i] != 0) << c.level << " " << i;
            EXPECT_EQ(hud->resourceIcons_[i]->IsVisible(), c.x[i] != 0) << c.level << " " << i;
            if (c.x[i] != 0) {
                // On level 1 the first group is expected at 378, since 378 + 171 = 549.
                EXPECT_FLOAT_EQ(group->GetPosition().x + kShift, c.x[i]) << c.level << " " << i;
                EXPECT_FLOAT_EQ(group->GetPosition().y, 17.0f);
            }
        }
    }
}

// An actor's place on screen after a drawing pass.
struct Rect {
    float left, top, right, bottom;
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: the
    // spans 0..10 and 10..20 fail at 10 < 10.
    bool Overlaps(const Rect& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

// The render state comes from a drawing pass, so the actor has to be rendered after its last move
// or change of text. The size is multiplied by the scale to reach screen pixels, and the position
// is taken as the top left corner.
Rect OnScreen(Engine::Actor& actor) {
    const Engine::RenderState& state = actor.GetRenderState();
    return {state.Position.x, state.Position.y, state.Position.x + actor.GetSize().x * state.Scale.x,
            state.Position.y + actor.GetSize().y * state.Scale.y};
}

// What a button covers: its hit box and every picture it shows.
std::vector<Rect> Covered(Engine::Button& button) {
    const Engine::RenderState& state = button.GetRenderState();
    const Engine::Box box = button.GetHitBox();
    // The hit box is relative to the button, so its corners are offset by the button's place on
    // screen. No scale is applied to it, unlike the pictures, which go through OnScreen.
    std::vector<Rect> covered = {{state.Position.x + box.Min.x, state.Position.y + box.Min.y,
                                  state.Position.x + box.Max.x, state.Position.y + box.Max.y}};
    // A std::function lets the lambda call itself through the captured reference; a variable
    // declared auto could not be named in its own initialiser.
    const std::function<void(Engine::Actor&)> pictures = [&](Engine::Actor& actor) {
        for (int i = 0; i < actor.GetChildCount(); ++i) {
            Engine::Actor* child = actor.GetChild(i);
            // A hidden child takes its whole subtree with it, even where a grandchild is itself
            // marked visible.
            if (!child->IsVisible()) continue;
            // A child that is not a sprite adds no rectangle, yet the walk still goes into it,
            // because pictures may be nested below.
            if (mflect::object_as<Engine::SpriteActor>(child) != nullptr) covered.push_back(OnScreen(*child));
            pictures(*child);
        }
    };
    pictures(button);
    return covered;
}

TEST_F(HudOnScreen, EveryShownCountAndBagTextLiesClearOfTheButtons) {
    // One level of each layout: food, wood and gold; all but the bombs; all five.
    for (int level : {1, 6, 8}) {
        const auto hud = BuiltHud(level);
        ASSERT_NE(hud->destroyButton_, nullptr);
        // Both states of the bag need checking: its text adds a rectangle of its own and also
        // moves the gold count, so a layout that is clear without it may collide with it.
        for (const char* bag : {"", "+10"}) {
            hud->SetBagBonusText(bag);
            // Rendering works out the places that OnScreen and Covered read, so it has to follow
            // the change of the bag text and precede the comparisons.
            if (grBeginFrame()) {
                hud->Render();
                grEndFrame();
            }
            std::vector<Engine::TextActor*> texts;
            for (int i = 0; i < Game::HUD::kResources; ++i) {
                if (!hud->resourceGroups_[i]->IsVisible()) continue;
                texts.push_back(hud->resourceCounts_[i]);
                if (*bag != '\0') texts.push_back(hud->bagTexts_[i]);
            }
            for (const auto& [layer, buttons] : hud->GetButtons())
                for (Engine::Button* button : buttons) {
                    if (!button->IsVisible()) continue;
                    for (const Rect& covered : Covered(*button))
                        for (Engine::TextActor* text : texts)
                            EXPECT_FALSE(OnScreen(*text).Overlaps(covered))
                                << "level " << level << ": \"" << text->GetText() << "\" at "
                                << text->GetRenderState().Position.x << " under " << button->GetUniqueName();
                }
        }
    }
}

TEST_F(HudOnScreen, ACountIsRedAtItsLimitAndBlackBelowIt) {
    // Built: every count red until the first update (the level's HUD had its update at the
    // level start, with the camp's limits).
    const std::unique_ptr<Game::HUD> built = BuiltHud(1);
    for (Engine::TextActor* count : built->resourceCounts_) EXPECT_EQ(count->Color.ToArgb(), kRed);
    // Red starts at the limit itself: 4 of 5 is black, while 5 of 5 and 6 of 5 are red. The fourth
    // pair, 0 of 0, is red too, because a count of zero has already reached a limit of zero.
    Hud().SetResourceCounts({4, 5, 6, 0, 2}, {5, 5, 5, 0, 3});
    const uint32_t expected[] = {kBlack, kRed, kRed, kRed, kBlack};
    const char* texts[] = {"4", "5", "6", "0", "2"};
    for (int i = 0; i < Game::HUD::kResources; ++i) {
        EXPECT_EQ(Hud().resourceCounts_[i]->Color.ToArgb(), expected[i]) << i;
        EXPECT_EQ(Hud().resourceCounts_[i]->GetText(), texts[i]);
    }
    // The gold group at index 3 makes room for the bonus: its count moves 8 pixels down, from 11
    // to 19, and an empty text brings it back.
    Hud().SetBagBonusText("+2");
    EXPECT_EQ(Hud().bagTexts_[3]->GetText(), "+2");
    EXPECT_EQ(Hud().resourceCounts_[3]->GetPosition().y, 19.0f);
    Hud().SetBagBonusText("");
    EXPECT_EQ(Hud().resourceCounts_[3]->GetPosition().y, 11.0f);
}

TEST_F(HudOnScreen, TheClockBarShrinksWithTheGreenTimeThenWithTheRedAndStaysOnTheBar) {
    // Column 2 by day: 35 pixels for the red time and the share of the rest that the green time
    // left shows; in the evening: pixels of the first 33.
    struct Case {
        float remaining, green, red;
        // dayShare is a fraction of the fill to the right of pixel 35, whereas eveningEnd is a
        // pixel position. The one that does not apply to a row is left at 0.
        float dayShare, eveningEnd;
        int frame;
    };
    // With 200 seconds of green the day share is (remaining - red - 5) / (green - 5), capped at 1:
    // 60 left gives -5 / 195. With 5 or 3 seconds of green it is (remaining - red) / green: 11.5
    // left gives 1.5 / 3 = 0.5. In the evening the end is 33 * remaining / red, so 30 of 60 gives
    // 16.5.
    const Case cases[] = {
        {260, 200, 60, 1, 0, 0},    {60, 200, 60, -5 / 195.0f, 0, 0},  // about 28.2 on a fill 300 wide
        {30, 200, 60, 0, 16.5f, 1}, {400, 200, 60, 1, 0, 0},  // more than the level's time: still on the bar
        {15, 5, 10, 1, 0, 0},                                 // five seconds of green: full at the start
        {10, 5, 10, 0, 0, 0},                                 // and empty as the red time begins
        {13, 3, 10, 1, 0, 0},       {11.5f, 3, 10, 0.5f, 0, 0},
    };
    for (const Case& c : cases) {
        const auto hud = BuiltHud(8);
        Engine::DistortionMesh& fill = *hud->timeBarFill_;
        const float width = fill.GetSprite().GetCurrentFrame().Width;
        // The green part is the width beyond pixel 35; a narrower fill would leave nothing for the
        // day share to measure.
        ASSERT_GT(width, 35.0f);
        hud->SetTimeBar(c.remaining, c.green, c.red);
        EXPECT_EQ(fill.GetSpriteFrame(), c.frame) << c.remaining;
        // The comparison is strict, so 60 seconds left with a red time of 60 still counts as day,
        // with frame 0 and column 1 at 35.
        const bool evening = c.remaining < c.red;
        const float column1 = evening ? 0.0f : 35.0f;
        const float end = evening ? c.eveningEnd : 35.0f + (width - 35.0f) * c.dayShare;
        // The two rows of the mesh have to agree, or the end of the bar would slant.
        for (int row = 0; row < 2; ++row) {
            EXPECT_EQ(fill.GetVertex(0, row).position->x, 0.0f);
            EXPECT_FLOAT_EQ(fill.GetVertex(1, row).position->x, column1);
            // The texture coordinate is the position divided by the width, so a shorter bar cuts
            // the picture off instead of squeezing it.
            EXPECT_FLOAT_EQ(fill.GetVertex(1, row).texCoord->x, column1 / width);
            EXPECT_NEAR(fill.GetVertex(2, row).position->x, end, 1e-3f) << c.remaining << " " << c.green;
            EXPECT_NEAR(fill.GetVertex(2, row).texCoord->x, end / width, 1e-5f) << c.remaining;
        }
    }
    // Frozen, the evening keeps the frost picture; no green time leaves the bar alone.
    const auto hud = BuiltHud(8);
    // Frame and flag are set by hand to stand for a frozen level. The same 30 seconds that chose
    // frame 1 in the table must now leave frame 3 in place.
    hud->timeBarFill_->SetFrame(3);
    hud->frozen_ = true;
    hud->SetTimeBar(30, 200, 60);
    EXPECT_EQ(hud->timeBarFill_->GetSpriteFrame(), 3);
    hud->SetTimeBar(10, 0, 60);
    // The end is still 16.5 from the call before; 10 seconds out of 60 would have moved it to 33 *
    // 10 / 60 = 5.5.
    EXPECT_FLOAT_EQ(hud->timeBarFill_->GetVertex(2, 0).position->x, 16.5f);
    hud->HideTimeBar();
    EXPECT_FALSE(hud->timeBarFill_->IsVisible());
    EXPECT_EQ(hud->timeBarBack_->GetSpriteFrame(), 1);
}

// The words of the task list after its inline pictures, each with the blank after it.
std::string TaskWords(const Engine::RichText& list) {
    std::string words;
    for (Engine::TextActor* part : list.GetTextParts()) words += part->GetText();
    return words;
}

TEST_F(HudOnScreen, ATaskLineShowsItsIconItsTextAndWhatIsLeftOfSeveralTargets) {
    struct Case {
        std::vector<std::string> targets;
        int done;
        bool completed;
        const char* words;
    };
    // The number left appears for several targets once one of them is done and the task itself is
    // not: 3 targets - 1 done = 2 left. The fourth row differs from the first just in the case of
    // its first letter, and shows no number.
    const Case cases[] = {
        {{"Rope_1", "Stone_1", "Stone_2"}, 1, false, "Time left (2 left) "},
        {{"Rope_1", "Stone_1", "Stone_2"}, 0, false, "Time left "},
        {{"Rope_1", "Stone_1", "Stone_2"}, 3, true, "Time left "},
        {{"rope_1", "Stone_1", "Stone_2"}, 1, false, "Time left "},  // a first target with 'r'
        {{"Rope_1"}, 0, false, "Time left "},
    };
    for (const Case& c : cases) {
        const auto hud = BuiltHud(8);
        Game::LevelTask task;
        // The text is a key; the list shows its translation, which is why the expected words read
        // differently.
        task.Text = "TOOLTIP_TIMEBAR";
        for (const std::string& target : c.targets) task.AddTarget(target);
        for (int i = 0; i < c.done; ++i) task.SetTargetDone(i, true);
        // The task's own flag is set apart from its targets, and it is this flag that selects the
        // icon checked below.
        task.SetDone(c.completed);
        EXPECT_EQ(task.CountDone(), c.done);
        hud->AddTaskLine(task);
        EXPECT_EQ(TaskWords(*hud->taskList_), c.words) << c.done;
        ASSERT_EQ(hud->taskList_->GetInlineActors().size(), 1u);
        EXPECT_EQ(hud->taskList_->GetInlineActors()[0]->GetSpriteId(),
                  c.completed ? "IMG_II_TASK_C" : "IMG_II_TASK_I");
    }
}

TEST_F(HudOnScreen, DestroyTogglesTheDemolitionModeWithItsEventsCursorsAndBuildingIcons) {
    // The cursors have to exist before their handles are copied into the list below, and they are
    // destroyed after the last comparison.
    Game::CreateCursors();
    test::TutorialEventLog tutorial;
    auto& events = tutorial.events;
    Engine::Button* destroy = Hud().destroyButton_;
    ASSERT_NE(destroy, nullptr);
    // Indexed by click: the first turns demolition on and shows the bomb, the second turns it off
    // and brings the main cursor back.
    const std::vector<platform::CursorHandle> cursors = {Game::CursorBomb, Game::CursorMain4};
    const int refreshes = screen->buildingIconRefreshes_;  // the level start's
    for (int click = 0; click < 2; ++click) {
        Step(60);  // no double click
        harness->Click(test::LevelHarness::HitPoint(*destroy));
        EXPECT_EQ(GameScreen::demolitionMode_, click == 0);
        EXPECT_EQ(screen->buildingIconRefreshes_, refreshes + click + 1);
        ASSERT_EQ(events.size(), static_cast<size_t>(click + 1));
        EXPECT_EQ(events.back().name, "DestroyBtnPressed");
        EXPECT_EQ(events.back().value, click == 0 ? "1" : "0");
        // A handle may be null, in which case the platform's arrow is expected in its place.
        EXPECT_EQ(platform::GetCursor(), cursors[click] ? cursors[click] : platform::ArrowCursor());
        // After the click the button still wears its PRESS look although it is no longer held
        // down, so the look and the input state are checked separately.
        EXPECT_TRUE(destroy->HasState("PRESS"));
        EXPECT_FALSE(destroy->IsPressed());
    }
    Game::DestroyCursors();
}

TEST_F(HudOnScreen, OnlyLevelsFromTheThirdOfTheFileNamesHaveDestroy) {
    struct Case {
        int fileNumber, hudNumber;
        bool destroy;
    };
    // The two numbers disagree on purpose: file 2 with HUD 9 has no button, while file 3 with HUD
    // 1 has one. This shows that CurrentLevelIndex decides and not the constructor's argument, so
    // it must be set before the HUD is built.
    for (const Case& c : {Case{2, 9, false}, Case{-1, 9, false}, Case{3, 1, true}, Case{40, 41, true}}) {
        CurrentLevelIndex = c.fileNumber;
        const auto hud = BuiltHud(c.hudNumber);
        EXPECT_EQ(hud->destroyButton_ != nullptr, c.destroy) << c.fileNumber;
        EXPECT_EQ(hud->GetButton("Destroy") != nullptr, c.destroy);
        EXPECT_NE(hud->GetButton("Menu"), nullptr);
        hud->OpenInGameMenu();  // safe without the button
        hud->EnableDestroyButton();
        hud->ReleaseHover();
    }
}

TEST_F(HudOnScreen, TheMenuPausesTheScreenAndTheHudAndDisablesDestroy) {
    // A comet in flight gives the pause something to stop; its state is checked first so that the
    // empty state after the click means a change.
    screen->LaunchTaskComet({500.0f, 500.0f}, 0, {});
    ASSERT_TRUE(screen->taskComets_.back().comet->HasState("COMET"));
    const Engine::RenderState& place = Hud().menuButton_->GetRenderState();
    // The offset of 30 and 15 pixels from the button's corner puts the click inside it, using the
    // place found by the drawing pass in SetUp.
    Click(static_cast<int>(place.Position.x) + 30, static_cast<int>(place.Position.y) + 15);
    EXPECT_TRUE(screen->paused_);
    EXPECT_TRUE(Hud().paused_);
    EXPECT_EQ(screen->taskComets_.back().comet->GetState(), "") << "the comet shows it is paused";
    EXPECT_TRUE(screen->GetChildWindow(1)->IsShown());
    EXPECT_FALSE(Hud().destroyButton_->IsEnabled());
    EXPECT_TRUE(Hud().menuButton_->IsEnabled());
    // The disabled button ignores the pointer.
    harness->MoveTo(test::LevelHarness::HitPoint(*Hud().destroyButton_));
    EXPECT_FALSE(Hud().destroyButton_->IsHovered());
}

TEST_F(HudOnScreen, TheHintsOfTheButtonsAndTheClockBarShowUnderThePointer) {
    const Engine::RenderState& menu = Hud().menuButton_->GetRenderState();
    MoveTo(static_cast<int>(menu.Position.x) + 30, static_cast<int>(menu.Position.y) + 15);
    EXPECT_TRUE(Hud().menuButton_->IsHovered());
    EXPECT_EQ(Hud().hudTooltip_->GetTitle(), "MENU_BTN_HOVER");
    EXPECT_EQ(Hud().hudTooltip_->GetFadeState(), Game::Tooltip::kFadingIn);
    const Engine::RenderState& bar = Hud().timeBarBack_->GetRenderState();
    // Going straight from the button to the bar checks that one hint replaces the other in the
    // same tooltip. The title holds the key, and the title's actor displays the translated text.
    MoveTo(static_cast<int>(bar.Position.x) + 100, static_cast<int>(bar.Position.y) + 5);
    EXPECT_FALSE(Hud().menuButton_->IsHovered());
    EXPECT_EQ(Hud().hudTooltip_->GetTitle(), "TOOLTIP_TIMEBAR");
    EXPECT_EQ(Hud().hudTooltip_->GetTitleActor()->GetDisplayText(), Localize("TOOLTIP_TIMEBAR"));
    int filled = -1;
    // The filler is swapped for one that notes the index it is given, so the test sees which
    // resource was asked for without depending on the tooltip's contents. The starting -1 cannot
    // be mistaken for a resource.
    Hud().resourceTooltipFiller_ = [&filled](Game::Tooltip*, int resource) { filled = resource; };
    const Engine::RenderState& gold = Hud().resourceIcons_[3]->GetRenderState();
    MoveTo(static_cast<int>(gold.Position.x) + 5, static_cast<int>(gold.Position.y) + 5);
    EXPECT_EQ(filled, 3);
    // This point is away from the pieces that have hints, so the tooltip has to start fading out.
    MoveTo(5, 50);
    EXPECT_EQ(Hud().hudTooltip_->GetFadeState(), Game::Tooltip::kFadingOut);
}

TEST_F(HudOnScreen, TheEveningNoticeFadesAfterTwoSeconds) {
    Hud().ShowNightTooltip();
    Game::Tooltip& notice = *Hud().nightTooltip_;
    EXPECT_TRUE(notice.IsVisible());
    EXPECT_EQ(notice.GetTitleActor()->GetDisplayText(), Localize("TOOLTIP_TIMEBAR_NIGHT"));
    for (int i = 0; i < 120; ++i) Hud().Update(16);  // 1.92 s
    EXPECT_TRUE(Hud().nightTooltipShown_);
    EXPECT_TRUE(notice.IsVisible());
    EXPECT_NE(notice.GetFadeState(), Game::Tooltip::kFadingOut);
    for (int i = 0; i < 6; ++i) Hud().Update(16);  // 2.016 s
    EXPECT_FALSE(Hud().nightTooltipShown_);
    EXPECT_EQ(notice.GetFadeState(), Game::Tooltip::kFadingOut);
    // Starting to fade is not the end of it: the notice is hidden once the fade has run, for which
    // another 20 * 16 = 320 ms are enough.
    for (int i = 0; i < 20; ++i) Hud().Update(16);
    EXPECT_FALSE(notice.IsVisible());
}

TEST_F(HudOnScreen, TheSunCrossFadesEveryFiveSecondsThroughFramesTwoOneThree) {
    const auto hud = BuiltHud(8);
    // These two icons take turns, starting in opposite phases with alpha 0 and 255, while icon 0
    // keeps frame 0 throughout.
    Engine::SpriteActor* first = hud->sunIcons_[1];
    Engine::SpriteActor* second = hud->sunIcons_[2];
    EXPECT_EQ(hud->sunIcons_[0]->GetSpriteFrame(), 0);
    EXPECT_EQ(first->Color.a, 0);
    EXPECT_EQ(second->Color.a, 255);
    // Rounds to whole steps of 16 ms: 5.0 s is 312.5 steps and becomes 313, the same number as
    // 5.008 s. Both runs therefore pass the five-second turn.
    const auto run = [&hud](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 1000 / 16 + 0.5f); ++i) hud->Update(16);
    };
    run(5.008f);                             // one swing and a step
    // An icon changes its picture when it is transparent, so the switch is not seen; the other one
    // is nearly opaque at that moment.
    EXPECT_EQ(second->GetSpriteFrame(), 3);  // faded out: it moves on
    EXPECT_GT(first->Color.a, 240);
    EXPECT_LT(second->Color.a, 15);
    run(5.0f);
    // Now the roles are reversed: the first icon has faded out and takes the next frame.
    EXPECT_EQ(first->GetSpriteFrame(), 2);
    EXPECT_GT(second->Color.a, 240);
    EXPECT_EQ(hud->sunIcons_[0]->GetSpriteFrame(), 0);
}

TEST_F(HudOnScreen, TheCurrentHudIsClearedOnlyByItself) {
    Game::HUD* first = &Hud();
    EXPECT_EQ(Game::HUD::current_, first);
    {
        Game::HUD next(2);
        EXPECT_EQ(Game::HUD::current_, &next);
        // This destroys the screen together with the first HUD, so the pointer to it is not used
        // from here on. The old HUD's destructor has to notice that current_ already names another
        // one; clearing it regardless would leave the new level without a current HUD.
        harness.reset();  // the old screen goes after the next one was made
        EXPECT_EQ(Game::HUD::current_, &next);
    }
    // The second HUD was the current one when its scope ended, so it clears the pointer itself.
    EXPECT_EQ(Game::HUD::current_, nullptr);
}

}  // namespace
