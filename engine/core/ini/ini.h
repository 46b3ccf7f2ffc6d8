#pragma once
// The ini API: every file named here is parsed once into a cached gINI (keyed by its name,
// ignoring ASCII case) until iniUnloadAll; a change reaches the disk only through a save.
//
// The text getters return pointers into four rotating result slots shared by iniGetString,
// iniGetWString and iniGetLocalizedString: a result stays valid until four further such
// calls. Values of any length are returned whole.
#include <cstddef>
#include <string>
#include <vector>

class gINI;

gINI* iniGetFile(const char* fileName);
const char* iniGetString(const char* file, const char* section, const char* key, const char* defaultValue);
const char16_t* iniGetWString(const char* file, const char* section, const char* key,
                              const char16_t* defaultValue);
// Spaces and tabs, one optional sign, then decimal digits up to the first other character
// (none gives 0); a value beyond the int range saturates.
int iniGetInt(const char* file, const char* section, const char* key, int defaultValue);
// As iniGetInt, then an optional "." and decimal digits, computed in single precision
// without an exponent.
float iniGetFloat(const char* file, const char* section, const char* key, float defaultValue);
// A plain value as UTF-16, a "#KEY" value translated, the default for an empty or missing one.
const char16_t* iniGetLocalizedString(const char* file, const char* section, const char* key,
                                      const char16_t* defaultValue);
// The section names, each followed by a zero byte, the whole ended by one more; stops with
// "iniGetSectionNames: buffer overflow!" in the text log before a name that does not fit.
void iniGetSectionNames(const char* file, char* buffer, size_t size);
// The key names of the section in the file's order; none without that section.
std::vector<std::string> iniGetKeyNames(const char* file, const char* section);

// The setters return the byte count of the save when the save flag is set.
size_t iniSetString(const char* file, const char* section, const char* key, const char* value, bool save);
size_t iniSetInt(const char* file, const char* section, const char* key, int value, bool save);
size_t iniDeleteKey(const char* file, const char* section, const char* key, bool save);
void iniDeleteSection(const char* file, const char* section);
size_t iniSave(const char* file);
void iniUnloadAll();
