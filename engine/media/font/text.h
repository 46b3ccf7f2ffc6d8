#pragma once
// The gr text functions: load, share, release, find, measure and draw fonts.
// Alignments: negative = left/top, 0 = centre, positive = right/bottom.
#include <cstdint>
#include <string>

#include "engine/media/render/draw_state.h"

class CGraphFont;

// The whole text, as a measuring limit.
constexpr int kTextWholeLimit = 0xFFFFFFF;

CGraphFont* grLoadFont(const std::string& name, const std::string& imageName = "",
                       const std::string& key = "");
CGraphFont* grAddRefFont(CGraphFont* font);
void grReleaseFont(CGraphFont* font);
CGraphFont* grFindFont(const char* name);
int grGetTextWidth(CGraphFont* font, const char* text, int limit = kTextWholeLimit);
int grGetTextWidthW(CGraphFont* font, const char16_t* text, int limit = kTextWholeLimit);
int grGetFontHeight(CGraphFont* font);
void grDrawText(const sDrawState& drawState, CGraphFont* font, int x, int y, float xScale, float yScale,
                const char* text, uint32_t colour, int state, int horizontalAlign, int verticalAlign);
void grDrawTextW(const sDrawState& drawState, CGraphFont* font, int x, int y, float xScale, float yScale,
                 const char16_t* text, uint32_t colour, int state, int horizontalAlign, int verticalAlign);
