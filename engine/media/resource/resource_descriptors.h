#pragma once
// What a resource list says about one sprite, font, sound, music track or sound event.
#include <string>
#include <vector>

struct sSpriteDesc {
    std::string file;   // the sprite's path without extension, or the sprite path an atlas gives
    std::string atlas;  // the atlas description's path; empty for a plain sprite
    int quality = 0;
    bool localized = false;
    bool anim = false;
    std::string animation;
    int frames = 0;
    int time = 0;
};

struct sFontDesc {
    std::string path;
    int quality = 0;  // the font sprite's load parameter
    bool localized = false;
};

struct sSoundDesc {
    std::string path;
    float minVol = 0, maxVol = 0, minFrq = 0, maxFrq = 0, pan = 0;
    bool once = false;
};

struct sMusicDesc {
    std::string path;
    float minVol = 0, maxVol = 0;
};

struct sEventDesc {
    std::string name;
    std::vector<std::string> sounds;
};
