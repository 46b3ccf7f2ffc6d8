#pragma once
// A player's file whose reading left part of it out (the profile, the list, the progress) is
// kept beside it before any save writes only what was read.
#include <string>

// The whole file below the user data folder; false when it cannot be opened (it does not exist).
bool ReadUserFile(const std::string& name, std::string& bytes);

// Keeps the bytes of the file beside it as "<file>.unread" (".unread2" and on when an earlier copy
// differs) and logs "<who>: <file> <unread>, and" what became of it. False when no copy could be
// kept: the file must then not be written over.
bool KeepUnreadCopy(const char* who, const std::string& file, const std::string& bytes,
                    const std::string& unread);
