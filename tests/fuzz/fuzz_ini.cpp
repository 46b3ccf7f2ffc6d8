// The ini parser on arbitrary bytes: every encoding path, then a save of the parsed file.
#include <cstdint>
#include <string>

#include "engine/core/ini/ini.h"
#include "engine/core/ini/ini_file.h"
#include "tests/fuzz/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::WriteScratchFile("input.ini", data, size);
    gINI* ini = iniGetFile(path.c_str());
    for (gIniSection* section : ini->GetSections()) {
        iniGetString(path.c_str(), section->GetName().c_str(), "k", "");
        iniGetFloat(path.c_str(), section->GetName().c_str(), "k", 0);
        iniGetLocalizedString(path.c_str(), section->GetName().c_str(), "k", u"");
    }
    char names[256];
    iniGetSectionNames(path.c_str(), names, sizeof names);
    iniSave(path.c_str());
    iniUnloadAll();
    return 0;
}
