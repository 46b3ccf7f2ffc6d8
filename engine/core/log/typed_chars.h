#pragma once
// The last characters typed in the main window, behind the keyboard's diagnostic words.

// Appends the character (its low 8 bits); the oldest of the 31 kept characters drops out.
void appPushTypedChar(int character);
// True when the characters typed last are the word, ignoring the case of ASCII letters.
// False for a null or empty word and for a word longer than the history.
bool appIsWordTyped(const char* word);
