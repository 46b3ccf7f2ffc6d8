// The version lists of the asset updater: reading them and comparing the installed one with
// the latest one.
#include <json/reader.h>

#include <memory>

#include "engine/core/fs/file_api.h"
#include "engine/core/log/log.h"
#include "engine/core/memory/mem.h"
#include "engine/core/updater/archive_form.h"
#include "engine/core/updater/assets_updater.h"
#include "engine/platform/system/native_path.h"

// An empty path, a file that loads as zero bytes and text that does not parse all come back as a
// null value; only the last is logged here.
Json::Value AssetsUpdater::LoadJson(const std::string& path) {
    if (path.empty()) return Json::Value();
    void* buffer = nullptr;
    const size_t size = fileLoad(path.c_str(), &buffer);
    if (size == 0) return Json::Value();
    // Frees the loaded bytes on every way out from here on.
    const std::unique_ptr<void, decltype(&memFree)> owned(buffer, &memFree);
    std::string errors;
    Json::Value root = ParseJson(static_cast<const char*>(buffer), size, errors);
    if (!errors.empty())
        logPrintf("AssetsUpdater: '%s' is not valid JSON: %s", platform::NativePath(path).c_str(),
                  errors.c_str());
    return root;
}

Json::Value AssetsUpdater::ParseJson(const char* text, size_t size, std::string& errors) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    // The JSON library reports some failures, such as nesting beyond its stack limit, by throwing
    // instead of returning false.
    try {
        // A list that does not parse is no list at all, whatever the reader built of it.
        if (reader->parse(text, text + size, &root, &errors)) return root;
        // LoadJson tells failure by a non-empty text, so a failed parse must not leave it empty.
        if (errors.empty()) errors = "unreadable";
    } catch (const Json::Exception& failure) {
        errors = failure.what();
    }
    return Json::Value();
}

bool AssetsUpdater::ReadArchiveInfo(const Json::Value& entry, std::string& hash, std::string& archive) {
    // Must come first: looking up a member by name in an array or a number throws. In a const
    // object a missing member reads as null, which the string test then turns down.
    if (!entry.isObject()) return false;
    const Json::Value& hashMember = entry["hash"];
    const Json::Value& archiveMember = entry["archive"];
    if (!hashMember.isString() || !archiveMember.isString()) return false;
    hash = hashMember.asString();
    archive = archiveMember.asString();
    // Both texts become parts of file paths and URLs: only the updater's own forms pass.
    if (!IsArchiveName(archive) || !IsArchiveHash(hash)) {
        logPrintf("AssetsUpdater: refusing archive '%s' with hash '%s'", archive.c_str(), hash.c_str());
        return false;
    }
    return true;
}

// Takes each latest entry that has no installed entry with both the same archive and the same
// hash. With a/h1 and b/h2 installed and a/h1, b/h3 and c/h4 latest, the result holds b/h3 and
// c/h4.
Json::Value AssetsUpdater::DiffVersions(const Json::Value& installed, const Json::Value& latest) {
    if (!latest.isArray()) return Json::Value();
    Json::Value taken(Json::arrayValue);
    // Without an installed list, as when LoadJson returned null, nothing counts as present and
    // every latest entry is taken.
    const bool haveInstalled = installed.isArray() && !installed.empty();
    for (const Json::Value& entry : latest) {
        std::string hash, archive;
        if (!ReadArchiveInfo(entry, hash, archive)) {
            logPuts("AssetsUpdater: read archive info from new version file failed!");
            return Json::Value();
        }
        bool present = false;
        if (haveInstalled) {
            for (const Json::Value& old : installed) {
                std::string oldHash, oldArchive;
                if (!ReadArchiveInfo(old, oldHash, oldArchive)) {
                    logPuts("AssetsUpdater: read archive info from old version file failed!");
                    return Json::Value();
                }
                // The loop goes on after a match, so an unreadable installed entry behind it still
                // rejects the whole comparison.
                present = present || (oldArchive == archive && oldHash == hash);
            }
        }
        if (!present) taken.append(entry);
    }
    // Null also means that nothing differs; the callers can tell it from a refused list only by
    // the log.
    return taken.empty() ? Json::Value() : taken;
}
