/*
 * Holds the game's cursor handles from CreateCursors to DestroyCursors, and lets SetCursor choose
 * between the cursor asked for and the system arrow. One table drives both loading and freeing.
 */
#include "src/shell/cursors.h"

#include "engine/app/cursor.h"
#include "src/shell/profile.h"

namespace Game {

platform::CursorHandle CursorMain = nullptr;
platform::CursorHandle CursorMain2 = nullptr;
platform::CursorHandle CursorMain3 = nullptr;
platform::CursorHandle CursorMain4 = nullptr;
platform::CursorHandle CursorBomb = nullptr;
platform::CursorHandle CursorBombRed = nullptr;
platform::CursorHandle DefaultCursor = nullptr;
platform::CursorHandle LastCustomCursor = nullptr;

namespace {

struct CursorFile {
    platform::CursorHandle* cursor;
    const char* path;
};

// The entries hold addresses, so the loops below write the globals themselves.
constexpr CursorFile kCursorFiles[] = {
    {&CursorBombRed, "res/images/interface/Cursor_Bomb_red.png"},
    {&CursorBomb, "res/images/interface/Cursor_Bomb.png"},
    {&CursorMain, "res/images/interface/Cursor_Main.png"},
    {&CursorMain2, "res/images/interface/Cursor_Main2.png"},
    {&CursorMain3, "res/images/interface/Cursor_Main3.png"},
    {&CursorMain4, "res/images/interface/Cursor_Main4.png"},
};

}  // namespace

void CreateCursors() {
    for (const CursorFile& file : kCursorFiles) *file.cursor = appLoadCursorImage(file.path, 0, 0);
    // Kept out of the table, so DestroyCursors does not destroy the system's arrow.
    DefaultCursor = platform::ArrowCursor();
}

void DestroyCursors() {
    // Comes first, so that no cursor is destroyed while it is installed.
    platform::SetCursor(nullptr);
    for (const CursorFile& file : kCursorFiles) {
        platform::DestroyCursor(*file.cursor);
        *file.cursor = nullptr;
    }
    // It only repeats one of the handles destroyed above.
    LastCustomCursor = nullptr;
}

void SetCursor(platform::CursorHandle cursor) {
    // The option is read at each call, so a change to it shows at the next SetCursor.
    const platform::CursorHandle shown = GetCurrentProfile()->customCursor ? cursor : DefaultCursor;
    platform::SetCursor(shown);
    if (shown != DefaultCursor) LastCustomCursor = shown;
    appShowCursor(false);
    appShowCursor(true);
}

}  // namespace Game
