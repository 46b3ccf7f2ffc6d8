/*
 * Drives the engine's HTTP download client against a local test server and checks the events,
 * files, application messages and log lines that come out. The fixture subscribes a collector to
 * the finished and failed events; a test starts requests and pumps the main loop until enough
 * results have arrived. A worker's completion first reaches the main window's queue as a message,
 * dispatching it leads to an event, and appPumpEvents hands that event to the collector. The
 * request list and the event manager outlive a test, so the fixture ends open requests and
 * unsubscribes after each one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>
#include <vector>

#include "engine/app/life_cycle.h"
#include "engine/core/app/app.h"
#include "engine/core/app/event_proxy.h"
#include "engine/core/app/game_context.h"
#include "engine/core/config/user_folders.h"
#include "engine/core/events/event_queue.h"
#include "engine/core/http/http.h"
#include "engine/core/http/http_result_event.h"
#include "engine/core/log/log.h"
#include "engine/platform/system/native_path.h"
#include "engine/platform/window/message_queue.h"
#include "tests/support/headless.h"
#include "tests/support/http_main_loop.h"
#include "tests/support/http_server.h"

namespace {

using namespace std::chrono_literals;

// A copy of what the event carried, so that a test can still read it when the event is gone.
struct Result {
    int eventId;
    std::string requestId;
    int32_t status;
    int dataSize;
    std::string path;  // the data as text, without its terminating zero
};

// Takes the HTTP results off the engine's event queue.
class ResultCollector {
public:
    // Subscribed for both event ids, so one cast to the shared result interface serves finished
    // and failed requests. An event without that interface is passed over.
    bool OnResult(QZEngine::CEvent& event) {
        auto* result = dynamic_cast<QZEngine::IHttpRequestResultEvent*>(&event);
        if (!result) return false;
        const CMemBuffer& data = result->GetResult().data;
        const char* bytes = static_cast<const char*>(data.GetData());
        // The text stops at the terminating zero but dataSize counts it: a path of 20 characters
        // comes with dataSize 21. Null data becomes an empty path.
        results.push_back({event.GetId(), result->GetRequestId(), result->GetResult().status, data.GetSize(),
                           bytes ? std::string(bytes) : std::string()});
        return false;
    }
    std::vector<Result> results;
};

using Delegate = QZEngine::CDelegate1<ResultCollector, QZEngine::CEvent>;

// The application's view of the results, as the event proxy hands them over: each call's code,
// request id and, for the second call, the downloaded path or the status.
class ListeningApplication : public IQZEngineGameContext {
public:
    // What the second argument means depends on the code: a pointer to the path, or the HTTP
    // status itself carried in the pointer's bits, which must be converted and not followed. A 404
    // for request "b" is recorded as "9 b 404". Codes outside the HTTP range are not recorded.
    bool OnMessage(int code, const void* first, const void* second) override {
        std::string entry = std::to_string(code) + " " + static_cast<const char*>(first);
        if (code == kAppMessageHttpFinishedPath) entry += " " + std::string(static_cast<const char*>(second));
        if (code == kAppMessageHttpFailedStatus)
            entry += " " + std::to_string(reinterpret_cast<intptr_t>(second));
        if (code >= kAppMessageHttpFinishedPath && code <= kAppMessageHttpFailed) messages.push_back(entry);
        return true;
    }
    bool IsWeakDevice() override { return false; }
    std::vector<std::string> messages;
};

// The order of the members matters: the server is built on the folder's path, so the folder comes
// first and, as members are destroyed in reverse, goes last.
class HttpClientTest : public testing::Test {
protected:
    HttpClientTest() {
        for (int id : {kEventHttpRequestFinished, kEventHttpRequestFailed})
            appGetEventManager()->Subscribe(
                std::make_unique<Delegate>(&collector_, &ResultCollector::OnResult), id);
    }
    // Runs while the collector still exists, since members are destroyed after this body. The
    // delegate is built anew from the same object and method as in the constructor, because the
    // subscribed one was handed to the event manager.
    ~HttpClientTest() override {
        appHTTPDone();
        appGetEventManager()->Unsubscribe(Delegate(&collector_, &ResultCollector::OnResult));
    }

    void Pump() { loop_.Pump(); }
    // The count is the total since the test began, so a second wait asks for 2, not 1. Gives false
    // when the time runs out first.
    bool PumpUntil(size_t results, std::chrono::milliseconds timeout = 20s) {
        return loop_.PumpUntil([&] { return collector_.results.size() >= results; }, timeout);
    }

    test::TempFolder files_;
    test::HttpServer server_{files_.Path()};
    test::HttpMainLoop loop_;
    ResultCollector collector_;
};

TEST_F(HttpClientTest, EachRequestEndsInItsResultEvent) {
    files_.Write("a.txt", "payload");
    struct Case {
        std::string url;
        int eventId;
        int32_t status;
        std::string content;  // of the downloaded file, for a finished request
    };
    // An empty body still counts as a finished download with a file. Status 0 marks failures that
    // report no HTTP status, as with the port nobody listens on.
    const Case cases[] = {
        {server_.Url("/files/a.txt"), kEventHttpRequestFinished, 200, "payload"},
        {server_.Url("/empty"), kEventHttpRequestFinished, 200, ""},
        {server_.Url("/status/404"), kEventHttpRequestFailed, 404, ""},
        {server_.Url("/auth"), kEventHttpRequestFailed, 0, ""},
        {"http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/x", kEventHttpRequestFailed, 0, ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].url);
        const std::string id = "request " + std::to_string(i);
        appHTTPDownloadRequest(id.c_str(), cases[i].url.c_str());
        // Only one request runs at a time, so result i belongs to request i.
        ASSERT_TRUE(PumpUntil(i + 1));
        const Result& result = collector_.results[i];
        EXPECT_EQ(result.eventId, cases[i].eventId);
        EXPECT_EQ(result.requestId, id);
        EXPECT_EQ(result.status, cases[i].status);
        if (cases[i].eventId == kEventHttpRequestFailed) {
            EXPECT_EQ(result.dataSize, 0);
            continue;
        }
        // The path of a file in the engine's temporary folder, with its terminating zero.
        EXPECT_EQ(result.dataSize, static_cast<int>(result.path.size() + 1));
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(result.path.rfind(appGetTempPath().c_str(), 0), 0u) << result.path;
        EXPECT_EQ(test::ReadFile(platform::NativePath(result.path)), cases[i].content);
    }
    EXPECT_EQ(appHTTPRequestCount(), 0u);
}

TEST_F(HttpClientTest, TheApplicationReceivesEachResultTwice) {
    ListeningApplication application;
    appQZEngineInit(QZENGINE_VERSION, &application);
    // Declared after the application and so destroyed before it: the engine drops its pointer
    // first, also when an ASSERT leaves the test early.
    struct Unregister {
        ~Unregister() { appSetGameContext(nullptr); }
    } unregister;
    // A static local, so that the proxies are registered once per process even when the test is
    // repeated.
    static const bool registered = appRegisterEventProxies();
    ASSERT_TRUE(registered);
    files_.Write("a.txt", "payload");
    appHTTPDownloadRequest("a", server_.Url("/files/a.txt").c_str());
    ASSERT_TRUE(PumpUntil(1));
    appHTTPDownloadRequest("b", server_.Url("/status/404").c_str());
    ASSERT_TRUE(PumpUntil(2));
    // One call carries the id alone (14, 16) and the next adds the detail (7 with the path, 9 with
    // the status). The second request starts only after the first has ended, which fixes the
    // order.
    const std::vector<std::string> expected = {"14 a", "7 a " + collector_.results[0].path, "16 b",
                                               "9 b 404"};
    EXPECT_EQ(application.messages, expected);
}

TEST_F(HttpClientTest, EveryDownloadGetsAFileOfItsOwn) {
    files_.Write("a.txt", "first");
    files_.Write("b.txt", "second");
    appHTTPDownloadRequest("a", server_.Url("/files/a.txt").c_str());
    appHTTPDownloadRequest("b", server_.Url("/files/b.txt").c_str());
    ASSERT_TRUE(PumpUntil(2));
    // Both downloads run at once and may end in either order, so the contents are looked up by
    // request id and not by position.
    std::map<std::string, std::string> contents;
    for (const Result& result : collector_.results)
        contents[result.requestId] = test::ReadFile(platform::NativePath(result.path));
    EXPECT_EQ(contents["a"], "first");
    EXPECT_EQ(contents["b"], "second");
    EXPECT_NE(collector_.results[0].path, collector_.results[1].path);
}

TEST_F(HttpClientTest, RequestsInFlightAtShutdownEndWithOneLogLineAndNoEvent) {
    gerrSetEnabled(1);
    appHTTPDownloadRequest("slow 1", server_.Url("/slow").c_str());
    appHTTPDownloadRequest("slow 2", server_.Url("/slow").c_str());
    Pump();
    // Gives the workers time to get into their transfers, so that the shutdown meets requests
    // really under way.
    std::this_thread::sleep_for(200ms);
    appHTTPDone();
    EXPECT_EQ(appHTTPRequestCount(), 0u);
    // Keeps pumping after the shutdown, so that a late completion would have time to show up as an
    // event.
    EXPECT_FALSE(PumpUntil(1, 300ms));
    gerrSetEnabled(0);

    const std::string log = test::ReadFile(platform::NativePath(appGetTempPath().c_str()) + "/gerr.log");
    const std::string line = "appHTTPDone: requests left in the list";
    const size_t first = log.find(line);
    ASSERT_NE(first, std::string::npos) << log;
    // Two requests were open, yet the search from just behind the first match must find no second
    // line.
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;
}

TEST_F(HttpClientTest, AStaleCompletionMessageIsIgnored) {
    appHTTPDownloadRequest("slow", server_.Url("/slow").c_str());
    appHTTPDone();
    // A message naming a request that is gone (or never was ours) changes nothing.
    int notARequest = 0;
    // The parameter carries an address in the place of a request's; the local int lives until the
    // pumping below is over.
    ASSERT_TRUE(platform::PostMessage(platform::MainWindow(), kHttpCompletionMessage, 0,
                                      reinterpret_cast<intptr_t>(&notARequest)));
    EXPECT_FALSE(PumpUntil(1, 100ms));
}

TEST_F(HttpClientTest, AResultWaitsForTheMainWindowsCompletionMessage) {
    files_.Write("a.txt", "payload");
    appHTTPDownloadRequest("a", server_.Url("/files/a.txt").c_str());
    // The worker's completion arrives in the main window's queue and nowhere else.
    platform::WindowMessage message{};
    const auto end = std::chrono::steady_clock::now() + 20s;
    // Takes messages without dispatching them, so the completion is held back here. On a timeout
    // the loop ends with some other message, or the zeroed one, and the assertion below fails.
    while (!(platform::PeekMessage(message) && message.message == kHttpCompletionMessage) &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(5ms);
    ASSERT_EQ(message.message, kHttpCompletionMessage);
    EXPECT_EQ(message.wParam, 0u);
    appPumpEvents();
    EXPECT_TRUE(collector_.results.empty());
    EXPECT_EQ(appHTTPRequestCount(), 1u);

    // Only this dispatch turns the completion into an event and takes the request off the list;
    // the pump above, without it, delivered nothing and left the count at 1.
    platform::DispatchMessage(message);
    appPumpEvents();
    ASSERT_EQ(collector_.results.size(), 1u);
    EXPECT_EQ(collector_.results[0].eventId, kEventHttpRequestFinished);
    EXPECT_EQ(collector_.results[0].requestId, "a");
    EXPECT_EQ(appHTTPRequestCount(), 0u);
}

}  // namespace
