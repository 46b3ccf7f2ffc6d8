#pragma once
// The game's six cursors, the system arrow, and the operation that installs one as the
// profile's cursor option allows.
#include "engine/platform/window/cursor.h"

namespace Game {

extern platform::CursorHandle CursorMain;
extern platform::CursorHandle CursorMain2;
extern platform::CursorHandle CursorMain3;
extern platform::CursorHandle CursorMain4;
extern platform::CursorHandle CursorBomb;
extern platform::CursorHandle CursorBombRed;
// The system arrow, shown in place of the game's cursors when the profile turns them off.
extern platform::CursorHandle DefaultCursor;
// The last cursor other than DefaultCursor that SetCursor installed; null until then.
extern platform::CursorHandle LastCustomCursor;

// Makes the six from their pictures (hot spot at the top left) and takes the arrow as
// DefaultCursor; a picture that cannot be read is logged and gives a null cursor, which shows
// the arrow.
void CreateCursors();
// Restores the arrow and frees the six.
void DestroyCursors();
// Installs the cursor, or DefaultCursor when the current profile's customCursor is off, then
// hides and shows the system cursor so that it shows at once. The window layer installs it,
// never the application cursor, which appDone destroys and appSetCursor frees on the next
// switch.
void SetCursor(platform::CursorHandle cursor);

}  // namespace Game
