/*
 * Checks the building blocks of an update one by one, with no server: the comparison of two
 * version lists, the accepted forms of archive names and hashes, the string helpers, the request
 * id and the filtering of HTTP results by that id. The lists are written as JSON text and parsed
 * on both sides of a comparison, so spacing has no influence.
 */
#include <gtest/gtest.h>
#include <json/reader.h>

#include <sstream>

#include "engine/core/events/event_queue.h"
#include "engine/core/http/http.h"
#include "engine/core/http/http_result_event.h"
#include "engine/core/singleton/singleton.h"
#include "engine/core/str/md5.h"
#include "engine/core/str/split.h"
#include "engine/core/updater/archive_form.h"
#include "engine/core/updater/assets_updater.h"

namespace {

// The text "null" parses to a null value, which lets the table below express a list that does not
// exist.
Json::Value Parse(const std::string& text) {
    Json::Value value;
    std::istringstream stream(text);
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), stream, &value, nullptr)) << text;
    return value;
}

// These constants have the valid shape, 32 hex digits plus ".zip" for names and 64 for hashes, so
// a table case fails only for the reason it states.
const std::string kA = std::string(32, 'a') + ".zip";
const std::string kB = std::string(32, 'b') + ".zip";
const std::string kHash1 = std::string(64, '1');
const std::string kHash2 = std::string(64, '2');

std::string Entry(const std::string& archive, const std::string& hash) {
    return "{\"hash\":\"" + hash + "\",\"archive\":\"" + archive + "\"}";
}

TEST(AssetsUpdaterDiff, TakesTheLatestEntriesTheInstalledListLacks) {
    struct Case {
        const char* what;
        std::string installed;
        std::string latest;
        std::string expected;  // "null" for no difference
    };
    const std::string both = "[" + Entry(kA, kHash1) + "," + Entry(kB, kHash1) + "]";
    // In the changed-hash case A is installed with another hash and B with the same one, so only
    // A's latest entry is returned. A malformed entry on either side makes the result null, even
    // when the other list is well formed.
    const Case cases[] = {
        {"identical lists", both, both, "null"},
        {"no installed list", "null", both, both},
        {"an empty installed list", "[]", both, both},
        {"a changed hash", "[" + Entry(kA, kHash2) + "," + Entry(kB, kHash1) + "]", both,
         "[" + Entry(kA, kHash1) + "]"},
        {"no latest list", both, "null", "null"},
        {"a latest entry without hash", "[]", "[{\"archive\":\"" + kA + "\"}]", "null"},
        {"an installed entry that is no object", "[1]", both, "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AssetsUpdater::DiffVersions(Parse(c.installed), Parse(c.latest)), Parse(c.expected));
    }
}

TEST(AssetsUpdaterForms, OnlyTheUpdatersOwnNamesAndHashesPass) {
    EXPECT_TRUE(IsArchiveName(strMD5Hex("levels") + ".zip"));
    // In turn: a path in front, upper-case digits, 31 digits, an upper-case extension, a letter
    // beyond 'f', and an empty name.
    for (const std::string& name :
         {std::string("../") + kA, std::string(32, 'A') + ".zip", std::string(31, 'a') + ".zip",
          std::string(32, 'a') + ".ZIP", std::string(32, 'g') + ".zip", std::string()})
        EXPECT_FALSE(IsArchiveName(name)) << name;
    EXPECT_TRUE(IsArchiveHash(kHash1));
    // In turn: one digit short, upper-case digits, a valid hash with text after it, and an empty
    // string.
    for (const std::string& hash : {std::string(63, '1'), std::string(64, 'F'), kHash1 + "#x", std::string()})
        EXPECT_FALSE(IsArchiveHash(hash)) << hash;
}

TEST(StringHelpers, SplitAndMd5) {
    using Parts = std::vector<std::string>;
    EXPECT_EQ(strSplit("a#b#c#d", "#"), (Parts{"a", "b", "c", "d"}));
    // A separator at the end yields a last empty part.
    EXPECT_EQ(strSplit("a#b#", "#"), (Parts{"a", "b", ""}));
    EXPECT_EQ(strSplit("abc", "#"), (Parts{"abc"}));
    // Empty text gives no parts at all, not one empty part; an empty separator also gives none.
    EXPECT_EQ(strSplit("", "#"), Parts{});
    EXPECT_EQ(strSplit("abc", ""), Parts{});
    EXPECT_EQ(strSplit("a::b", "::"), (Parts{"a", "b"}));
    EXPECT_EQ(strMD5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

TEST(AssetsUpdaterRequest, FormatsItsIdAndIsNotSentWithoutSign) {
    const AssetsUpdaterRequest request("http://127.0.0.1:1/version.json", "sign", "verfile", "check", {});
    // The id puts "check" before "verfile", the reverse of the constructor's order.
    EXPECT_EQ(request.RequestId(), "assets_updater_request_identifier#sign#check#verfile");
    const AssetsUpdaterRequest unsigned_("http://127.0.0.1:1/version.json", "", "verfile", "check", {});
    // Without a sign doRequest reports false and no request is counted, so the address is never
    // contacted.
    EXPECT_FALSE(unsigned_.doRequest());
    EXPECT_EQ(appHTTPRequestCount(), 0u);
}

TEST(AssetsUpdaterResults, ResultsThatAreNotTheUpdatersAreLeftAlone) {
    AssetsUpdater* updater = AssetsUpdater::GetInstance();
    // The first id has the updater's prefix but three parts where a full id has four; the other
    // two lack the prefix.
    for (const char* id : {"assets_updater_request_identifier#sign#id", "someone else's", ""}) {
        QZEngine::CHttpRequestResultEvent event(kEventHttpRequestFailed, id, sHttpRequestResult());
        EXPECT_FALSE(updater->OnHttpResult(event));
        // The event has to stay unhandled as well, not just be answered with false.
        EXPECT_EQ(event.IsHandled(), 0) << id;
    }
    // Removes the updater created by GetInstance, so it does not live on into other tests.
    singletonDestroyAll();
}

}  // namespace
