#pragma once
// One download of the asset updater: the version list ("verfile") or an archive ("arcfile").
#include <map>
#include <string>

class AssetsUpdaterRequest {
public:
    AssetsUpdaterRequest(std::string url, std::string sign, std::string type, std::string id,
                         std::map<std::string, std::string> parameters)
        : url(std::move(url)),
          sign(std::move(sign)),
          type(std::move(type)),
          id(std::move(id)),
          parameters(std::move(parameters)) {}

    // Starts the download; false (nothing sent) when the URL, sign, type or id is empty.
    bool doRequest() const;
    // "assets_updater_request_identifier#sign#id#type", at most 2047 characters.
    std::string RequestId() const;

    std::string url;
    std::string sign;
    std::string type;
    std::string id;
    std::map<std::string, std::string> parameters;  // "hash" and "archive" of an archive
};

constexpr const char* kAssetsUpdaterIdentifier = "assets_updater_request_identifier";
constexpr const char* kVersionFileType = "verfile";
constexpr const char* kArchiveFileType = "arcfile";
