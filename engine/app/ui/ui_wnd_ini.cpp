// Reading a window from its ini section.
#include <algorithm>
#include <cstring>

#include "engine/app/ui/ui_wnd.h"
#include "engine/core/app/app.h"
#include "engine/core/ini/ini.h"
#include "engine/media/font/text.h"
#include "engine/media/sprite/sprite.h"

namespace {

// Longer sprite names from the ini are cut to their first 255 bytes.
constexpr size_t kMaxImageName = 255;
// The order is the state number: an entry's position selects its slot in images_ and its bits in
// flipFlags_, and its text is the ini key as well as the prefix of the "_alpha" and "_flip_x"
// keys.
constexpr const char* kStateNames[] = {"ignore", "normal", "active", "press"};
constexpr float kRadiansPerDegree = 3.14159f / 180.0f;

std::string Text(const std::string& file, const std::string& section, const std::string& key) {
    return iniGetString(file.c_str(), section.c_str(), key.c_str(), "");
}

// An absent key reads as 0, so callers can't tell it from a key that is written as 0.
int Int(const std::string& file, const std::string& section, const std::string& key) {
    return iniGetInt(file.c_str(), section.c_str(), key.c_str(), 0);
}

}  // namespace

void UIWnd::Load(const std::string& iniFile, const std::string& section) {
    LoadFromIni(iniFile, section, false);
}

// With reload set, the window keeps its name, current position, nonzero size and effect, while the
// ini position, select bits, alignment, sprites, sounds and font are read again.
void UIWnd::LoadFromIni(const std::string& iniFile, const std::string& section, bool reload) {
    iniFile_ = iniFile;
    iniSection_ = section;
    if (!reload) SetName(section);
    float scaleX = 1.0f, scaleY = 1.0f;
    appGetInterfaceScale(scaleX, scaleY);
    // The cast drops the fraction after scaling: a value of 5 at scale 1.5 gives 7.
    auto scaledX = [&](const char* key) { return static_cast<int16_t>(Int(iniFile, section, key) * scaleX); };
    auto scaledY = [&](const char* key) { return static_cast<int16_t>(Int(iniFile, section, key) * scaleY); };
    iniX_ = scaledX("x");
    iniY_ = scaledY("y");
    if (!reload) {
        wndX_ = iniX_;
        wndY_ = iniY_;
        wndWidth_ = scaledX("xs");
        wndHeight_ = scaledY("ys");
    }
    const char16_t* name = iniGetLocalizedString(iniFile.c_str(), section.c_str(), "name", u"");
    // On a reload an empty or missing name leaves the current text in place; on the first load it
    // sets an empty one.
    if (!reload || name[0] != u'\0') SetText(name);
    // Only bits 1 and 2 are replaced and the other flags survive: select=2 stores 0x04, select=3
    // stores 0x06.
    flags_ = static_cast<uint8_t>((flags_ & ~0x06) | ((Int(iniFile, section, "select") & 3) << 1));
    xAlign_ = static_cast<int8_t>(Int(iniFile, section, "xalign"));
    yAlign_ = static_cast<int8_t>(Int(iniFile, section, "yalign"));
    for (int state = 0; state < 4; ++state) {
        const std::string stateName = kStateNames[state];
        const std::string image = Text(iniFile, section, stateName).substr(0, kMaxImageName);
        // A state without an image keeps the sprite it already has.
        if (image.empty()) continue;
        if (images_[state] != nullptr) grReleaseSprite(images_[state]);
        images_[state] = grLoadSprite(image, Text(iniFile, section, stateName + "_alpha"));
        // Horizontal flips take bits 0-3 and vertical flips bits 4-7, so "active" (state 2) uses
        // 0x04 and 0x40.
        if (Int(iniFile, section, stateName + "_flip_x") == 1) flipFlags_ |= 1 << state;
        if (Int(iniFile, section, stateName + "_flip_y") == 1) flipFlags_ |= 1 << (state + 4);
        auto* loaded = dynamic_cast<CBaseSprite*>(images_[state]);
        if (loaded == nullptr) continue;
        loaded->EnsureLoaded();
        // A size still at 0 comes from the first loaded sprite with a nonzero frame size; later
        // states then leave it alone.
        if (wndWidth_ == 0) wndWidth_ = loaded->frameWidth;
        if (wndHeight_ == 0) wndHeight_ = loaded->frameHeight;
    }
    SetStateSounds(Text(iniFile, section, "sndNormalActive"), Text(iniFile, section, "sndActivePress"));
    if (const std::string font = Text(iniFile, section, "font"); !font.empty()) {
        if (wndFont_ != nullptr) grReleaseFont(wndFont_);
        wndFont_ = grLoadFont(font);
    }
    // The value names another section of the same ini file, which holds the effect's own keys.
    const std::string effect = Text(iniFile, section, "effect");
    if (reload || effect.empty()) return;
    Effect record;
    record.type = Int(iniFile, effect, "type");
    record.period = Int(iniFile, effect, "period");
    record.x = static_cast<int16_t>(Int(iniFile, effect, "x"));
    record.y = static_cast<int16_t>(Int(iniFile, effect, "y"));
    record.scale = iniGetFloat(iniFile.c_str(), effect.c_str(), "scale", 0.0f);
    record.rotate = iniGetFloat(iniFile.c_str(), effect.c_str(), "rotate", 0.0f) * kRadiansPerDegree;
    SetEffect(record);
}

// A window that was not loaded from an ini skips its own reading but still passes the call on. The
// children are walked last to first over a local list, so changes to the window's own list don't
// disturb the loop.
void UIWnd::Reload(int param) {
    if (!iniFile_.empty() && !iniSection_.empty()) LoadFromIni(iniFile_, iniSection_, true);
    std::vector<UIWnd*> children = ChildrenSnapshot();
    for (auto child = children.rbegin(); child != children.rend(); ++child) (*child)->Reload(param);
}
