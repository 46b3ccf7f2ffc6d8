// SDL events pushed into SDL's real queue come out of the window layer as the window messages,
// key data and mouse bits the engine's window procedure expects.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "engine/platform/window/key_state.h"
#include "engine/platform/window/message_queue.h"
#include "engine/platform/window/sdl_window.h"
#include "engine/platform/window/window.h"

namespace {

using platform::WindowMessage;

// What a test expects of one message, in the order the braces in the tables below fill it.
struct Expected {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

// The window procedure is a plain function without a context argument, so what it sees goes into
// globals. They outlive a single test, so a test that counts messages clears the list first.
std::vector<WindowMessage> gReceived;
platform::WindowPos gLastPosition;  // the record is only valid during the call

intptr_t RecordingProcedure(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                            intptr_t lParam) {
    // The message is recorded before it is passed on, because the default handling can send
    // further messages to this procedure; their entries then follow in the order they happened.
    gReceived.push_back(WindowMessage{message, wParam, lParam});
    // Here lParam is the address of a record, which is why the record itself is copied and not
    // just the pointer.
    if (message == WM_WINDOWPOSCHANGED) gLastPosition = *reinterpret_cast<const platform::WindowPos*>(lParam);
    // The default handling stays in play, so closing really destroys the window.
    return platform::DefWindowProc(window, message, wParam, lParam);
}

class WindowEvents : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::VideoInit()) << platform::LastError();
        window_ = platform::CreateMainWindow("events", false, RecordingProcedure);
        ASSERT_NE(window_, nullptr) << platform::LastError();
        // Throws away whatever creating the window queued, so that each test's expected list
        // starts from an empty queue.
        Drain();
    }
    void TearDown() override {
        // Asks for the current main window instead of using window_, since a test may have
        // destroyed the window already and window_ would then be stale.
        platform::DestroyWindow(platform::MainWindow());
        Drain();
        platform::VideoQuit();
    }

    // Everything the queue holds now, in order.
    static std::vector<WindowMessage> Drain() {
        // PeekMessage takes each message off the queue, so a second Drain right after returns only
        // what came since.
        std::vector<WindowMessage> messages;
        WindowMessage message;
        while (platform::PeekMessage(message)) messages.push_back(message);
        return messages;
    }
    // SDL copies the event, so the parameter may end with the call. A result of 1 means queued; 0
    // would mean that a filter dropped it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // The scan code and the key symbol are separate arguments so that a test can pair a position
    // with another layout's letter. The window id ties the event to the window under test, as in
    // the other builders here.
    SDL_Event Key(uint32_t type, SDL_Scancode scancode, SDL_Keycode sym, bool repeat = false) const {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = SDL_GetWindowID(platform::SdlWindowOf(window_));
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = sym;
        return event;
    }
    SDL_Event Text(const char* utf8) const {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = SDL_GetWindowID(platform::SdlWindowOf(window_));
        // Copying one byte less than the buffer holds leaves the last byte of the zeroed event as
        // the terminator.
        std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
        return event;
    }
    SDL_Event Button(uint32_t type, uint8_t button, int x, int y, uint8_t clicks = 1) const {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = SDL_GetWindowID(platform::SdlWindowOf(window_));
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        // The count is SDL's click number within a series: 2 marks the second press of a double
        // click.
        event.button.clicks = clicks;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    SDL_Event Motion(int x, int y) const {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(platform::SdlWindowOf(window_));
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }
    SDL_Event Wheel(int notches, int x, int y) const {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = SDL_GetWindowID(platform::SdlWindowOf(window_));
        event.wheel.y = notches;
        event.wheel.preciseY = static_cast<float>(notches);
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        // The pointer position is relative to the window, although the resulting wheel message
        // carries a screen position.
        event.wheel.mouseX = x;
        event.wheel.mouseY = y;
        return event;
    }
    // The two data values mean something only for some events, such as the position of a move;
    // elsewhere they stay zero.
    SDL_Event WindowEvent(SDL_WindowEventID id, int data1 = 0, int data2 = 0) const {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(platform::SdlWindowOf(window_));
        event.window.event = id;
        event.window.data1 = data1;
        event.window.data2 = data2;
        return event;
    }

    static void ExpectMessages(const std::vector<Expected>& expected) {
        const std::vector<WindowMessage> actual = Drain();
        // A wrong count ends the check here, before the loop could index past the end of the
        // shorter list.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "message " << i);
            EXPECT_EQ(actual[i].message, expected[i].message);
            EXPECT_EQ(actual[i].wParam, expected[i].wParam);
            // Only the low 32 bits are compared. On a 64-bit build a key-up value such as
            // 0xC01E0001 is positive in the table but may be sign-extended in the message; both
            // mean the same key data.
            EXPECT_EQ(static_cast<uint32_t>(actual[i].lParam), static_cast<uint32_t>(expected[i].lParam));
        }
    }

    platform::WindowHandle window_ = nullptr;
};

// Key data holds the repeat count in the low word, the scan code from bit 16, the extended flag in
// bit 24, "was down" in bit 30 and "released" in bit 31. For A with scan code 0x1E, a first press
// is 0x001E0001, a repeat adds 0x40000000, and a release sets both top bits: 0xC01E0001. The right
// arrow is extended, hence 0x14D.
TEST_F(WindowEvents, KeysCarryVirtualKeyAndKeyData) {
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, true));
    Push(Key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, SDLK_RIGHT));
    Push(Key(SDL_KEYUP, SDL_SCANCODE_RIGHT, SDLK_RIGHT));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER));
    Push(Key(SDL_KEYUP, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER));
    // A layout that puts Q where A is: the letter follows the layout, the scan code the position.
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_q));
    Push(Key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_q));
    // The letters give no WM_CHAR here because no text event was pushed for them. Enter has no
    // text event in SDL, so its character 13 comes with the key press itself.
    ExpectMessages({
        {WM_KEYDOWN, 'A', 0x001E0001},
        {WM_KEYDOWN, 'A', 0x401E0001},
        {WM_KEYUP, 'A', static_cast<intptr_t>(0xC01E0001u)},
        {WM_KEYDOWN, VK_RIGHT, 0x014D0001},
        {WM_KEYUP, VK_RIGHT, static_cast<intptr_t>(0xC14D0001u)},
        {WM_KEYDOWN, VK_RETURN, 0x011C0001},
        {WM_CHAR, 13, 0x011C0001},
        {WM_KEYUP, VK_RETURN, static_cast<intptr_t>(0xC11C0001u)},
        {WM_KEYDOWN, 'Q', 0x001E0001},
        {WM_KEYUP, 'Q', static_cast<intptr_t>(0xC01E0001u)},
    });
}

// Bit 29 tells that Alt is held. Enter released under Alt carries bits 29, 30 and 31, hence
// 0xE01C0001. When Alt itself is released it no longer counts as held, so its value is 0xC0380001
// without bit 29, yet the message is still the system kind. The right Alt shares VK_MENU and
// differs by the extended bit.
TEST_F(WindowEvents, AltGivesSystemKeysAndBit29) {
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_LALT, SDLK_LALT));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN));
    Push(Key(SDL_KEYUP, SDL_SCANCODE_RETURN, SDLK_RETURN));
    Push(Key(SDL_KEYUP, SDL_SCANCODE_LALT, SDLK_LALT));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_RALT, SDLK_RALT));
    Push(Key(SDL_KEYUP, SDL_SCANCODE_RALT, SDLK_RALT));
    ExpectMessages({
        {WM_SYSKEYDOWN, VK_MENU, 0x20380001},
        {WM_SYSKEYDOWN, VK_RETURN, 0x201C0001},  // no character while Alt is held
        {WM_SYSKEYUP, VK_RETURN, static_cast<intptr_t>(0xE01C0001u)},
        {WM_SYSKEYUP, VK_MENU, static_cast<intptr_t>(0xC0380001u)},
        {WM_SYSKEYDOWN, VK_MENU, 0x21380001},
        {WM_SYSKEYUP, VK_MENU, static_cast<intptr_t>(0xC1380001u)},
    });
}

// Backspace, Tab and Escape produce their control characters from the key press, while printable
// characters wait for SDL's text event. A text event has no key of its own, so its characters
// reuse the key data of the last press, here E with 0x00120001.
TEST_F(WindowEvents, CharactersAreUtf16UnitsWithTheKeyData) {
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_TAB, SDLK_TAB));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_E, SDLK_e));
    // One text event can hold several characters: the five bytes decode to 0xE9 and 0x20AC and
    // give two messages.
    Push(Text("\xC3\xA9\xE2\x82\xAC"));  // é €
    // 0x1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give 0xD83D and its lower ten,
    // 0x200, give 0xDE00; the high unit must be sent first.
    Push(Text("\xF0\x9F\x98\x80"));      // U+1F600: a surrogate pair
    ExpectMessages({
        {WM_KEYDOWN, VK_BACK, 0x000E0001},
        {WM_CHAR, 8, 0x000E0001},
        {WM_KEYDOWN, VK_TAB, 0x000F0001},
        {WM_CHAR, 9, 0x000F0001},
        {WM_KEYDOWN, VK_ESCAPE, 0x00010001},
        {WM_CHAR, 27, 0x00010001},
        {WM_KEYDOWN, 'E', 0x00120001},
        {WM_CHAR, 0xE9, 0x00120001},
        {WM_CHAR, 0x20AC, 0x00120001},
        {WM_CHAR, 0xD83D, 0x00120001},
        {WM_CHAR, 0xDE00, 0x00120001},
    });
}

// The position packs y above x, so (10, 20) becomes 0x0014000A. The state bits in wParam describe
// the moment after the event: a press includes its own button, a release no longer does.
TEST_F(WindowEvents, MouseButtonsCarryStateBitsAndDoubleClicks) {
    Push(Motion(10, 20));
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, 1));
    Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20, 1));
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 11, 20, 2));
    Push(Motion(12, 21));
    Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 21, 2));
    // A click count of 3 gives an ordinary press again; only a count of exactly 2 appears as a
    // double click in this series.
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 12, 21, 3));
    Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 21, 3));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT));
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6, 1));
    // The middle button is pressed while the right one and Shift are held, so all three bits must
    // appear together. Double clicks work for this button as well.
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 6, 2));
    Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 6, 1));
    Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 5, 6, 1));
    Push(Key(SDL_KEYUP, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT));
    // Negative coordinates occur when the pointer is outside the window's top left. Each keeps its
    // low 16 bits: -3 becomes 0xFFFD and -4 becomes 0xFFFC, so readers must sign-extend both
    // halves.
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, -3, -4, 1));
    ExpectMessages({
        {WM_MOUSEMOVE, 0, 0x0014000A},
        {WM_LBUTTONDOWN, MK_LBUTTON, 0x0014000A},
        {WM_LBUTTONUP, 0, 0x0014000A},
        {WM_LBUTTONDBLCLK, MK_LBUTTON, 0x0014000B},
        {WM_MOUSEMOVE, MK_LBUTTON, 0x0015000C},
        {WM_LBUTTONUP, 0, 0x0015000C},
        {WM_LBUTTONDOWN, MK_LBUTTON, 0x0015000C},
        {WM_LBUTTONUP, 0, 0x0015000C},
        {WM_KEYDOWN, VK_SHIFT, 0x002A0001},
        {WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, 0x00060005},
        {WM_MBUTTONDBLCLK, MK_RBUTTON | MK_SHIFT | MK_MBUTTON, 0x00060005},
        {WM_RBUTTONUP, MK_SHIFT | MK_MBUTTON, 0x00060005},
        {WM_MBUTTONUP, MK_SHIFT, 0x00060005},
        {WM_KEYUP, VK_SHIFT, static_cast<intptr_t>(0xC02A0001u)},
        {WM_LBUTTONDOWN, MK_LBUTTON, static_cast<intptr_t>(0xFFFCFFFDu)},
    });
    // The key state follows the translated events, not the real devices: the last left press has
    // no release, while the right button and Shift were let go.
    EXPECT_TRUE(platform::IsKeyDown(VK_LBUTTON));
    EXPECT_FALSE(platform::IsKeyDown(VK_RBUTTON));
    EXPECT_FALSE(platform::IsKeyDown(VK_SHIFT));
}

TEST_F(WindowEvents, WheelGivesMultiplesOf120AtTheScreenPosition) {
    int left = 0, top = 0;
    // Unlike the button messages, the wheel message gives its position on the screen, so the
    // window's own position is added to the pointer's.
    platform::GetWindowPosition(window_, left, top);
    Push(Wheel(-1, 30, 40));
    Push(Wheel(2, 30, 40));
    Push(Wheel(0, 30, 40));  // a sideways turn gives no vertical message
    const auto packed = platform::PackPoint(30 + left, 40 + top);
    // The turn sits in the upper half of wParam, 120 per notch: -1 notch is -120, or 0xFF88 in 16
    // bits, and 2 notches give 240. The third event is pushed but leaves no entry.
    ExpectMessages({
        {WM_MOUSEWHEEL, static_cast<uintptr_t>(0xFF88u) << 16, packed},
        {WM_MOUSEWHEEL, static_cast<uintptr_t>(240u) << 16, packed},
    });
}

TEST_F(WindowEvents, WindowEventsBecomeActivationSizeAndHitMessages) {
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Push(WindowEvent(SDL_WINDOWEVENT_MAXIMIZED));
    Push(WindowEvent(SDL_WINDOWEVENT_ENTER));
    Push(WindowEvent(SDL_WINDOWEVENT_LEAVE));
    Push(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
    Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    // The pushed events carry zeros as data, so the 100 by 100 in the size messages must come from
    // the window itself. Even the minimized message reports that size.
    const intptr_t size = platform::PackPoint(100, 100);
    // The pointer entering becomes a hit test and its leaving a move outside the client area, both
    // without a position.
    ExpectMessages({
        {WM_ACTIVATE, WA_INACTIVE, 0},
        {WM_ACTIVATE, WA_ACTIVE, 0},
        {WM_SIZE, SIZE_MINIMIZED, size},
        {WM_SIZE, SIZE_RESTORED, size},
        {WM_SIZE, SIZE_MAXIMIZED, size},
        {WM_NCHITTEST, 0, 0},
        {WM_NCMOUSEMOVE, 0, 0},
        {WM_PAINT, 0, 0},
        {WM_CLOSE, 0, 0},
    });
}

TEST_F(WindowEvents, TheFocusFollowsTheTranslatedFocusEvents) {
    EXPECT_FALSE(platform::HasInputFocus(window_)) << "a new window has no focus before it is told";
    for (const bool gained : {true, false, true}) {
        Push(WindowEvent(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST));
        // The focus changes when the event is translated, not when it is pushed, so the queue has
        // to be drained before asking.
        Drain();
        EXPECT_EQ(platform::HasInputFocus(window_), gained);
    }
    // The loop ends with the focus gained, so this shows that a null handle isn't taken for the
    // focused window.
    EXPECT_FALSE(platform::HasInputFocus(nullptr));
}

TEST_F(WindowEvents, TheVideoDriverAskedForIsNamedAndNoFallback) {
    // The tests ask for the offscreen driver through SDL_VIDEODRIVER: wanted, not a fallback.
    EXPECT_STREQ(platform::VideoDriverName(), "offscreen");
    EXPECT_FALSE(platform::VideoFellBackWithoutDisplay());
}

TEST_F(WindowEvents, MovesCarryTheWindowPositionRecord) {
    Push(WindowEvent(SDL_WINDOWEVENT_MOVED, 120, -30));
    WindowMessage message;
    ASSERT_TRUE(platform::PeekMessage(message));
    ASSERT_EQ(message.message, WM_WINDOWPOSCHANGED);
    // Window creation and earlier tests have filled the list too; clearing it right before the
    // dispatch makes the count below exact.
    gReceived.clear();
    platform::DispatchMessage(message);
    ASSERT_EQ(gReceived.size(), 1u);
    EXPECT_EQ(gLastPosition.x, 120);
    // The record holds full integers, so the negative y arrives as it is, without the 16-bit
    // packing of mouse positions.
    EXPECT_EQ(gLastPosition.y, -30);
    // With SWP_NOMOVE set, a receiver would ignore x and y, so the flag has to be clear.
    EXPECT_EQ(gLastPosition.flags & SWP_NOMOVE, 0u);
}

TEST_F(WindowEvents, QuitClosesTheWindowWhichPostsNothingByItself) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    WindowMessage message;
    ASSERT_TRUE(platform::PeekMessage(message));
    EXPECT_EQ(message.message, WM_CLOSE);
    gReceived.clear();
    platform::DispatchMessage(message);  // the default handling destroys the window
    // Both messages arrive within the one dispatch: the default handling of WM_CLOSE destroys the
    // window, which calls the procedure again with WM_DESTROY before returning.
    ASSERT_EQ(gReceived.size(), 2u);
    EXPECT_EQ(gReceived[0].message, WM_CLOSE);
    EXPECT_EQ(gReceived[1].message, WM_DESTROY);
    // The main window is forgotten at once, so TearDown passes a null handle to DestroyWindow
    // afterwards.
    EXPECT_EQ(platform::MainWindow(), nullptr);
}

TEST_F(WindowEvents, PostedMessagesArriveFromOtherThreadsThenTheQuitMessage) {
    std::thread poster(
        [this] { EXPECT_TRUE(platform::PostMessage(window_, WM_HTTP_REQUEST_COMPLETE, 7, 1234)); });
    // Joining first fixes the order: the posted message is surely queued before the quit message
    // is asked for.
    poster.join();
    platform::PostQuitMessage(3);
    // The exit code 3 travels in wParam. No WM_QUIT may appear ahead of messages that were already
    // waiting.
    ExpectMessages({{WM_HTTP_REQUEST_COMPLETE, 7, 1234}, {WM_QUIT, 3, 0}});
}

TEST_F(WindowEvents, TimersComeDueAndWaitReturnsForThem) {
    // The timer id 1001 returns as wParam of WM_TIMER; 20 is the period in milliseconds, so the
    // look at the queue right after must find nothing.
    platform::SetTimer(window_, 1001, 20);
    WindowMessage message;
    EXPECT_FALSE(platform::PeekMessage(message));
    // The wait ends when the timer is due (or earlier for SDL's own events, which give no message).
    const uint32_t deadline = SDL_GetTicks() + 2000;
    bool received = false;
    // A wait may end without a message, so the loop looks again after each one. The two-second
    // limit ends a run in which waits keep returning but the timer never comes due.
    while (!received && SDL_GetTicks() < deadline) {
        platform::WaitMessage();
        received = platform::PeekMessage(message);
    }
    ASSERT_TRUE(received);
    EXPECT_EQ(message.message, WM_TIMER);
    EXPECT_EQ(message.wParam, 1001u);
    platform::KillTimer(window_, 1001);
    // 30 ms is longer than the timer's 20 ms period, so a timer that survived KillTimer would be
    // due again by now.
    SDL_Delay(30);
    EXPECT_FALSE(platform::PeekMessage(message));
}

}  // namespace
