#pragma once
// Interim: the game's six cursors and the operation that installs one, until the application
// object owns them. The profile's custom-cursor option counts as on.
#include "engine/platform/window/cursor.h"

namespace Game {

extern platform::CursorHandle CursorMain;
extern platform::CursorHandle CursorMain2;
extern platform::CursorHandle CursorMain3;
extern platform::CursorHandle CursorMain4;
extern platform::CursorHandle CursorBomb;
extern platform::CursorHandle CursorBombRed;
// The last game cursor installed; null until then.
extern platform::CursorHandle LastCustomCursor;

// Makes the six from their pictures (hot spot at the top left); one that cannot be made is
// null, which installs the arrow.
void CreateCursors();
// Restores the arrow and frees the six.
void DestroyCursors();
// Makes the cursor the window's, then hides and shows the system cursor so it shows at once.
// The window layer installs it, never the application cursor, which appDone destroys and
// appSetCursor frees on the next switch.
void SetCursor(platform::CursorHandle cursor);

}  // namespace Game
