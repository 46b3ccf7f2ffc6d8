/*
 * Defines the window tree's shared switches, which start switched off.
 */
#include "engine/app/ui/ui_flags.h"

bool uiShowBounds = false;
bool uiBroadcastInput = false;
bool uiPointerMoved = false;
