#pragma once
// The forms of the names and hashes in the asset updater's version lists. An archive is named
// by the MD5 of its asset folder's name ("<32 lower-case hex digits>.zip"); its hash is the
// SHA-256 of its bytes (64 lower-case hex digits).
#include <string>

bool IsArchiveName(const std::string& name);
bool IsArchiveHash(const std::string& hash);
