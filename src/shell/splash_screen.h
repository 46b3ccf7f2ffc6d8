#pragma once
// The first screen of a normal start: the pictures of res/splash.xml, each faded in from black,
// held and faded out again; then the game-loading screen. The player cannot skip it.
#include <string>
#include <vector>

#include "src/engine/window.h"

// One picture of the sequence: its path without extension and how long it stays fully shown.
struct SplashEntry {
    std::string imagePath;
    float seconds = 0.0f;
};

class SplashScreen : public Engine::Window {
public:
    SplashScreen();

    // Reads the sequence from the file on disk (relative to the working folder, never from a
    // pack); false, with the sequence left empty, when it cannot be read or parsed.
    bool LoadSequence(const std::string& path);
    // Shows entry index and chains to the next; past the last it marks the sequence finished.
    void ShowEntry(size_t index);
    // Opens the loading screen once the sequence is finished, as a deferred action: replacing
    // the screen deletes this one, and the window's update goes on after this hook.
    void OnUpdate(float dt) override;

    const std::vector<SplashEntry>& GetEntries() const { return entries_; }
    bool IsFinished() const { return finished_; }

private:
    std::vector<SplashEntry> entries_;
    bool finished_ = false;
};
