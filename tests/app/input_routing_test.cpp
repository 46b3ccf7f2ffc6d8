// SDL events pushed into the real queue travel through the window layer, the main window's
// procedure and the input layer, and reach the application object as the messages, codes,
// key data and logical positions the engine promises.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "engine/app/input.h"
#include "engine/app/ui/ui_entry.h"
#include "engine/app/ui/ui_flags.h"
#include "engine/app/ui/ui_wnd.h"
#include "engine/app/window_proc.h"
#include "engine/core/app/app.h"
#include "engine/core/app/app_state.h"
#include "engine/core/app/event_proxy.h"
#include "engine/media/render/renderer.h"
#include "engine/platform/window/message_queue.h"
#include "engine/platform/window/sdl_window.h"
#include "tests/app/recording_context.h"
#include "tests/support/pushed_events.h"

namespace test {

// Drives a real window with synthetic SDL events and checks the exact sequence of calls that come
// out at the recording context. The fixture resets the process-wide engine state, opens the window
// and starts the renderer; its helpers then only queue events. Nothing is processed until Take or
// Pump drains the queue, so a test can push several events and judge them together. Take also
// empties the record, which makes each expectation start where the last one ended. The text built
// here is for failure output.
std::string Describe(const std::vector<Call>& calls) {
    std::ostringstream text;
    for (const Call& call : calls) {
        // For a message call the code sits in wParam, and only that is printed. Input calls show
        // the message in decimal and both parameters in hex, so std::dec must restore the stream
        // before the next call's message number.
        if (call.message == kMessageCall)
            text << "OnMessage(" << call.wParam << ") ";
        else
            text << "OnInput(" << call.message << ", 0x" << std::hex << call.wParam << ", 0x"
                 << static_cast<uint32_t>(call.lParam) << std::dec << ") ";
    }
    return text.str();
}

}  // namespace test

namespace {

using test::Call;
using test::kMessageCall;

// Packs a position as Win32 mouse messages do, y in the high half and x in the low: Pos(100, 66)
// is 66 * 65536 + 100 = 4325476. x must lie in 0..65535, since a negative x would set the bits of
// y as well.
constexpr intptr_t Pos(int x, int y) {
    return (y << 16) | x;
}

class InputRouting : public testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body but still run TearDown.
    void SetUp() override {
        // Tests change engine state such as simulateScaleFactor or simulateMultitouch and do not
        // put it back, so they rely on this reset at the start of the next one.
        appResetState();
        appResetTouches();
        appSetInputCharset(nullptr);
        uiShowBounds = uiBroadcastInput = false;
        appQZEngineInit(QZENGINE_VERSION, &context_);
        ASSERT_TRUE(appRegisterEventProxies());
        appCheckEngineVersion(QZENGINE_VERSION);
        ASSERT_TRUE(platform::VideoInit()) << platform::LastError();
        sAppState& state = appState();
        state.window.title = "input";
        state.window.handle = platform::CreateMainWindow("input", false, appWndProc);
        ASSERT_NE(state.window.handle, nullptr);
        // Mouse moves are reported only once the loop counts as started, and no main loop runs
        // here to set this.
        state.window.loopStarted = true;
        ASSERT_EQ(grInit(1024, 768, 32, 0, 1, nullptr), 0);
        // Handles what opening the window left in the queue and then drops the recorded calls, so
        // that a test's first expectation sees only its own events.
        Pump();
        context_.calls.clear();
    }
    // The renderer ends before its window goes, and the messages left by the destruction are
    // pumped while video still runs. The context is detached last, because pumped messages may
    // still reach it, and it must be detached because context_ dies with the fixture.
    void TearDown() override {
        grDone(false);
        platform::DestroyWindow(appState().window.handle);
        Pump();
        platform::VideoQuit();
        appSetGameContext(nullptr);
    }

    // Dispatches every waiting message, as the main loop does.
    static void Pump() {
        // WM_QUIT is taken from the queue but not dispatched, and the loop goes on until nothing
        // waits.
        platform::WindowMessage message;
        while (platform::PeekMessage(message))
            if (message.message != WM_QUIT) platform::DispatchMessage(message);
    }
    uint32_t WindowId() const { return SDL_GetWindowID(platform::SdlWindowOf(appState().window.handle)); }
    void Key(uint32_t type, SDL_Scancode scancode, SDL_Keycode sym) {
        test::PushKey(WindowId(), type, scancode, sym);
    }
    void Tap(SDL_Scancode scancode, SDL_Keycode sym) {
        Key(SDL_KEYDOWN, scancode, sym);
        Key(SDL_KEYUP, scancode, sym);
    }
    void Type(const char* utf8) { test::PushText(WindowId(), utf8); }
    // Types a word as key presses with their characters.
    void TypeWord(const char* word) {
        // Works for ASCII letters only: setting bit 0x20 turns 'B' into 'b', and 'b' - 'a' = 1
        // selects the scancode after A. The text event keeps the typed case, while no Shift key is
        // pressed. It is pushed between press and release, as SDL reports real typing.
        for (const char* c = word; *c; ++c) {
            const char lower = static_cast<char>(*c | 0x20);
            Key(SDL_KEYDOWN, static_cast<SDL_Scancode>(SDL_SCANCODE_A + (lower - 'a')), lower);
            const char text[2] = {*c, 0};
            Type(text);
            Key(SDL_KEYUP, static_cast<SDL_Scancode>(SDL_SCANCODE_A + (lower - 'a')), lower);
        }
    }
    void Button(uint32_t type, uint8_t button, int x, int y) {
        test::PushButton(WindowId(), type, button, x, y);
    }
    void Motion(int x, int y) { test::PushMotion(WindowId(), x, y); }
    void WindowEvent(SDL_WindowEventID id) {
        // Zeroed, so data1 and data2 are 0 for events that need no values. SDL_PushEvent copies
        // the event, so a local one will do.
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = WindowId();
        event.window.event = id;
        SDL_PushEvent(&event);
    }
    // The calls since the last look, without the mouse-in-client notifications.
    std::vector<Call> Take(bool keepClientNotifications = false) {
        // Pumping comes first, since pushed events produce no calls until they are dispatched.
        Pump();
        std::vector<Call> calls;
        for (const Call& call : context_.calls)
            if (keepClientNotifications ||
                !(call.message == kInputNotification && call.wParam == kNotifyMouseInClient))
                calls.push_back(call);
        context_.calls.clear();
        return calls;
    }
    // Compares the whole list, so a missing, extra or reordered call fails. An empty list asserts
    // that nothing was reported.
    void ExpectCalls(const std::vector<Call>& expected, bool keepClientNotifications = false) {
        const std::vector<Call> actual = Take(keepClientNotifications);
        EXPECT_EQ(actual, expected) << "got: " << test::Describe(actual)
                                    << "\nwant: " << test::Describe(expected);
    }

    test::RecordingContext context_;
};

TEST_F(InputRouting, KeysPassWithTheirKeyData) {
    Tap(SDL_SCANCODE_A, SDLK_a);
    Key(SDL_KEYDOWN, SDL_SCANCODE_LALT, SDLK_LALT);
    Tap(SDL_SCANCODE_RETURN, SDLK_RETURN);
    Key(SDL_KEYUP, SDL_SCANCODE_LALT, SDLK_LALT);
    // The low word is the repeat count 1 and bits 16 to 23 hold the scan code, 0x1E for A. A
    // release adds bits 30 and 31, giving 0xC01E0001; bit 29 is set while Alt is down, so Alt's
    // own release lacks it. The casts start from unsigned values, which keeps a 64-bit intptr_t
    // free of sign extension.
    ExpectCalls({
        {WM_KEYDOWN, 'A', 0x001E0001},
        {WM_KEYUP, 'A', static_cast<intptr_t>(0xC01E0001u)},
        {WM_KEYDOWN, VK_MENU, 0x20380001},
        {WM_KEYDOWN, VK_RETURN, 0x201C0001},  // Enter with bit 29: the game's full-screen switch
        {WM_KEYUP, VK_RETURN, static_cast<intptr_t>(0xE01C0001u)},
        {WM_KEYUP, VK_MENU, static_cast<intptr_t>(0xC0380001u)},
    });
}

TEST_F(InputRouting, CharactersAreFilteredAndRefusalsBeep) {
    struct Case {
        const char* charset;  // null: the default set
        const char* typed;
        bool delivered;
        bool beeps;
    };
    // In every row exactly one of delivered and beeps is true: a character either arrives or is
    // refused with one beep. The two-byte UTF-8 text must arrive as a single WM_CHAR.
    const Case cases[] = {
        {"0123456789", "a", false, true}, {"0123456789", "7", true, false}, {nullptr, " ", false, true},
        {nullptr, "!", false, true},      {nullptr, "q", true, false},      {nullptr, "Z", true, false},
        {"*", " ", true, false},          {"*", "\xC3\xA9", true, false},   {"", "!", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("set ") + (c.charset ? c.charset : "(default)") + " typed " + c.typed);
        appSetInputCharset(c.charset);
        // The counter keeps running over the cases, so only its growth is compared.
        const int beeps = platform::MessageBeepCount();
        Type(c.typed);
        const std::vector<Call> calls = Take();
        EXPECT_EQ(calls.size(), c.delivered ? 1u : 0u) << test::Describe(calls);
        // EXPECT does not stop the case, so this guards against indexing an empty list when
        // nothing arrived.
        if (c.delivered && !calls.empty()) {
            EXPECT_EQ(calls[0].message, WM_CHAR);
        }
        EXPECT_EQ(platform::MessageBeepCount() - beeps, c.beeps ? 1 : 0);
    }
    appSetKeyboardType(9);
    // With this set the table above delivers both a space and a non-ASCII letter, yet Backspace
    // must still yield its key press alone.
    appSetInputCharset("*");
    const int beeps = platform::MessageBeepCount();
    Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
    ExpectCalls({{WM_KEYDOWN, VK_BACK, 0x000E0001}});  // no character and no beep
    EXPECT_EQ(platform::MessageBeepCount(), beeps);
}

TEST_F(InputRouting, TypedWordsActInsteadOfTheirLastCharacter) {
    TypeWord("UIBound");
    std::vector<Call> calls = Take();
    EXPECT_TRUE(uiShowBounds);
    int characters = 0;
    // Key presses and releases are recorded too, so only WM_CHAR is counted: seven letters typed,
    // six characters delivered.
    for (const Call& call : calls) characters += call.message == WM_CHAR;
    EXPECT_EQ(characters, 6);  // "UIBoun": the final 'd' acted
    // The second word is typed in lower case and must also switch off the flag that the first one
    // set.
    TypeWord("uiedit");
    Take();
    EXPECT_TRUE(uiBroadcastInput);
    EXPECT_FALSE(uiShowBounds);
}

TEST_F(InputRouting, MousePositionsAreLogicalAndClamped) {
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5000, -20);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 300, 200);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 20);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 20);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 10, 20);
    Motion(40, 50);
    // Buttons arrive as key messages whose lParam is the position instead of key data. The press
    // at (5000, -20) is clamped to (1024, 0): the right limit is the width itself, not 1023. It is
    // not released at once, because only a move outside does that.
    ExpectCalls({
        {WM_KEYDOWN, VK_LBUTTON, Pos(1024, 0)},
        {WM_KEYUP, VK_LBUTTON, Pos(300, 200)},
        {WM_KEYDOWN, VK_RBUTTON, Pos(10, 20)},
        {WM_KEYUP, VK_RBUTTON, Pos(10, 20)},
        {WM_KEYDOWN, VK_MBUTTON, Pos(10, 20)},
        {WM_KEYUP, VK_MBUTTON, Pos(10, 20)},
        {WM_MOUSEMOVE, 0, Pos(40, 50)},
    });
}

TEST_F(InputRouting, WheelNotchesAreMultiplesOf120) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = WindowId();
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    event.wheel.mouseX = 100;
    event.wheel.mouseY = 200;
    event.wheel.y = -1;  // one notch towards the user
    SDL_PushEvent(&event);
    event.wheel.y = 3;
    SDL_PushEvent(&event);
    // The high word of wParam carries notches times 120: -1 gives 0xFF880000, and 3 gives 360 in
    // one message instead of three messages.
    ExpectCalls({
        {WM_MOUSEWHEEL, static_cast<uintptr_t>(static_cast<uint32_t>(-120) << 16), Pos(100, 200)},
        {WM_MOUSEWHEEL, static_cast<uintptr_t>(360u << 16), Pos(100, 200)},
    });
}

TEST_F(InputRouting, ScaleFactorDividesClientPositions) {
    appState().simulateScaleFactor = 3;
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 301, 200);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, -7, 200);  // the halves travel separately
    // Division drops the fraction: 301 / 3 gives 100 and 200 / 3 gives 66. The negative x ends at
    // 0 and leaves y at 66.
    ExpectCalls({{WM_KEYDOWN, VK_LBUTTON, Pos(100, 66)}, {WM_KEYUP, VK_LBUTTON, Pos(0, 66)}});
}

TEST_F(InputRouting, DraggingOutOfTheScreenReleasesHeldButtons) {
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 500, 10);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 500, 10);
    Motion(1100, 10);
    // No button-up event is pushed; the move to x = 1100 causes both releases. They come before
    // the move and share its clamped position, while the move still carries both button flags.
    ExpectCalls({
        {WM_KEYDOWN, VK_LBUTTON, Pos(500, 10)},
        {WM_KEYDOWN, VK_MBUTTON, Pos(500, 10)},
        {WM_KEYUP, VK_LBUTTON, Pos(1024, 10)},
        {WM_KEYUP, VK_MBUTTON, Pos(1024, 10)},
        {WM_MOUSEMOVE, MK_LBUTTON | MK_MBUTTON, Pos(1024, 10)},
    });
}

TEST_F(InputRouting, MouseMovesWaitForTheLoop) {
    appState().window.loopStarted = false;
    Motion(10, 10);
    ExpectCalls({});
}

TEST_F(InputRouting, MouseSimulatesOneTouch) {
    appState().window.simulateMultitouch = 1;
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40);
    Motion(31, 41);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 32, 42);
    // Each mouse event is reported on both sides of its touch message, and the press is preceded
    // by a move to its position. The release gets no such move.
    ExpectCalls({
        {WM_MOUSEMOVE, 0, Pos(30, 40)},
        {WM_KEYDOWN, VK_LBUTTON, Pos(30, 40)},
        {kInputTouchBegin, 1, Pos(30, 40)},
        {WM_KEYDOWN, VK_LBUTTON, Pos(30, 40)},
        {WM_MOUSEMOVE, MK_LBUTTON, Pos(31, 41)},
        {kInputTouchMove, 1, Pos(31, 41)},
        {WM_MOUSEMOVE, MK_LBUTTON, Pos(31, 41)},
        {WM_KEYUP, VK_LBUTTON, Pos(32, 42)},
        {kInputTouchEnd, 1, Pos(32, 42)},
        {WM_KEYUP, VK_LBUTTON, Pos(32, 42)},
    });
}

TEST_F(InputRouting, HeldDigitKeysSimulateTouches) {
    appState().window.simulateMultitouch = 2;
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40);  // no digit held: no touch
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40);
    Key(SDL_KEYDOWN, SDL_SCANCODE_2, SDLK_2);
    // Pressed after '2' on purpose: the touches must begin in digit order, not in the order of the
    // presses.
    Key(SDL_KEYDOWN, SDL_SCANCODE_1, SDLK_1);
    Take();
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 60);
    ExpectCalls({
        {WM_MOUSEMOVE, 0, Pos(50, 60)},
        {WM_KEYDOWN, VK_LBUTTON, Pos(50, 60)},
        {kInputTouchBegin, 1, Pos(50, 60)},  // '1' first: the primary touch
        {kInputTouchBegin, 2, Pos(50, 60)},
        {WM_KEYDOWN, VK_LBUTTON, Pos(50, 60)},
    });
}

TEST_F(InputRouting, ActivationChangesNotifyOnceWithTheirEvents) {
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    ExpectCalls({{kInputNotification, kNotifyActivation, 0},
                 {kMessageCall, kAppMessageDeactivated1, 0},
                 {kMessageCall, kAppMessageDeactivated2, 0}});
    EXPECT_EQ(appIsActive(), 0);
    // The application is already inactive, so a repeated event must report nothing.
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    ExpectCalls({});
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    ExpectCalls({{kInputNotification, kNotifyActivation, 1},
                 {kMessageCall, kAppMessageActivated1, 0},
                 {kMessageCall, kAppMessageActivated2, 0}});
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    WindowEvent(SDL_WINDOWEVENT_MAXIMIZED);
    ExpectCalls({
        {kInputNotification, kNotifyActivation, 0},
        {kMessageCall, kAppMessageDeactivated1, 0},
        {kMessageCall, kAppMessageDeactivated2, 0},
        {kInputNotification, kNotifyActivation, 1},
        {kMessageCall, kAppMessageActivated1, 0},
        {kMessageCall, kAppMessageActivated2, 0},
        {kInputNotification, kNotifyMaximised, 0},  // maximised: the game's full-screen request
    });
}

TEST_F(InputRouting, PointerLeavingAndEnteringTheClientNotifies) {
    WindowEvent(SDL_WINDOWEVENT_LEAVE);
    WindowEvent(SDL_WINDOWEVENT_LEAVE);
    WindowEvent(SDL_WINDOWEVENT_ENTER);
    // The pointer counts as inside at the start, so the first leave notifies and the second does
    // not. The flag keeps the notifications that Take normally filters out.
    ExpectCalls(
        {{kInputNotification, kNotifyMouseInClient, 0}, {kInputNotification, kNotifyMouseInClient, 1}}, true);
}

TEST_F(InputRouting, StoredPositionFollowsWindowedMoves) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = WindowId();
    event.window.event = SDL_WINDOWEVENT_MOVED;
    event.window.data1 = 70;
    event.window.data2 = 80;
    SDL_PushEvent(&event);
    Pump();
    EXPECT_EQ(appState().windowLeft, 70);
    EXPECT_EQ(appState().windowTop, 80);
    appSetVideoFlags(1);  // full-screen moves are not recorded
    event.window.data1 = 0;
    event.window.data2 = 0;
    SDL_PushEvent(&event);
    Pump();
    EXPECT_EQ(appState().windowLeft, 70);
}

// Calls the procedure directly because its return value is what matters: 1 for the three refused
// commands, 0 for a command that is not among them.
TEST_F(InputRouting, SystemCommandsOfTheFrameAreRefused) {
    platform::WindowHandle window = appState().window.handle;
    EXPECT_EQ(appWndProc(window, WM_SYSCOMMAND, SC_MOVE, 0), 1);
    EXPECT_EQ(appWndProc(window, WM_SYSCOMMAND, SC_SIZE, 0), 1);
    EXPECT_EQ(appWndProc(window, WM_SYSCOMMAND, SC_MONITORPOWER, 0), 1);
    EXPECT_EQ(appWndProc(window, WM_SYSCOMMAND, 0xF012, 0), 0);
}

// What the window procedure hands the application object, passed on to the window tree as the
// game's application object does, reaches the active window as keys, characters, positions
// and wheel notches.
TEST_F(InputRouting, ForwardedMessagesReachTheActiveWindow) {
    struct Log : UIWnd {
        int OnKeyDown(uintptr_t key, intptr_t lParam) override { return Note("down", key, lParam); }
        int OnKeyUp(uintptr_t key, intptr_t lParam) override { return Note("up", key, lParam); }
        int OnChar(uintptr_t code, intptr_t) override { return Note("char", code, 0); }
        int OnMouseMove(uintptr_t, intptr_t lParam) override { return Note("move", 0, lParam); }
        int OnMouseWheel(float notches, uintptr_t, intptr_t) override {
            // Adding 10 keeps the value positive, since converting a negative float to an unsigned
            // type is undefined: -2 notches are noted as 8.
            return Note("wheel", static_cast<uintptr_t>(notches + 10.0f), 0);
        }
        int Note(const char* what, uintptr_t first, intptr_t second) {
            seen.push_back(std::string(what) + " " + std::to_string(first) + " " + std::to_string(second));
            return 1;
        }
        std::vector<std::string> seen;
    };
    UIWnd root;
    auto* screen = new Log;
    root.AddActiveChild(screen);
    uiActiveWindow = &root;
    Motion(40, 50);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 40, 50);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 40, 50);
    TypeWord("q");
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = WindowId();
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    wheel.wheel.y = -2;
    SDL_PushEvent(&wheel);
    // The context only records, so the calls are replayed into the window tree after all events
    // have been dispatched.
    for (const Call& call : Take()) uiForwardMessage(call.message, call.wParam, call.lParam);
    const std::string at = std::to_string(Pos(40, 50));
    // For "q" the key is 81, the code of 'Q', while the character is 113, the typed 'q'. "down 1"
    // is VK_LBUTTON.
    EXPECT_EQ(screen->seen,
              (std::vector<std::string>{
                  "move 0 " + at, "down 1 " + at, "up 1 " + at, "down 81 " + std::to_string(0x00100001),
                  "char 113 0", "up 81 " + std::to_string(static_cast<intptr_t>(0xC0100001u)), "wheel 8 0"}));
    // root is a local object, so the global pointer must be cleared before it goes out of scope.
    uiActiveWindow = nullptr;
}

}  // namespace
