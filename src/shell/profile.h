#pragma once
// The current player's settings.
// Interim: only the language index so far; the player profile completes the class.

class Profile {
public:
    // Index of the chosen language in the language list.
    int lang = 0;
};

// The current profile, created with its initial values when there is none; never null.
Profile* GetCurrentProfile();
