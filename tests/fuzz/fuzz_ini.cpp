// The ini parser on arbitrary bytes: every encoding path, then a save of the parsed file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/ini/ini.h"
#include "engine/core/ini/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/fuzz_ini_" + std::to_string(getpid()) + ".ini";
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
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
