#pragma once
// The font manager.
// Interim: the singleton exists (start-up creates it in its place) but loads no fonts yet.
#include "engine/core/singleton/singleton.h"

class cFontManager : public cSingleton<cFontManager> {};
