// Engine events posted or sent through the global queue reach the application object through
// the event proxy: HTTP results as two OnMessage calls each, the asset updater's notifications
// as their codes.
#include "engine/core/app/event_proxy.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/app/app.h"
#include "engine/core/app/app_events.h"
#include "engine/core/app/game_context.h"
#include "engine/core/events/event_queue.h"
#include "engine/core/http/http_result_event.h"
#include "engine/core/updater/assets_updater_event.h"
#include "tests/app/recording_context.h"

namespace {

// What one OnMessage call carried, read while the call ran.
struct Received {
    int code;
    std::string requestId;
    std::string detail;
    bool operator==(const Received&) const = default;
};

// Lets gtest print a mismatch as readable fields instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Received& received) {
    return out << "{" << received.code << ", " << received.requestId << ", " << received.detail << "}";
}

// Keeps every byte up to GetSize(), a closing zero included, which the expected text has to allow
// for. A buffer without data gives an empty string.
std::string Text(const CMemBuffer& data) {
    return data.GetData() ? std::string(static_cast<const char*>(data.GetData()), data.GetSize()) : "";
}

// Records each call and answers from a table of codes (false when the code is not listed).
class HttpResultContext : public IQZEngineGameContext {
public:
    // The code decides what second holds: a result, a C string, a buffer, or for the failed status
    // no address at all but the number itself. The range test relies on the codes for finished,
    // other result and failed lying together.
    bool OnMessage(int code, const void* first, const void* second) override {
        const std::string requestId = first ? static_cast<const char*>(first) : "<null>";
        std::string detail;
        if (code >= kAppMessageHttpFinished && code <= kAppMessageHttpFailed)
            detail = "status " + std::to_string(static_cast<const sHttpRequestResult*>(second)->status);
        else if (code == kAppMessageHttpFinishedPath)
            detail = "bytes " + std::string(static_cast<const char*>(second));
        else if (code == kAppMessageHttpOtherResultData)
            detail = "buffer " + Text(*static_cast<const CMemBuffer*>(second));
        else if (code == kAppMessageHttpFailedStatus)
            detail = "value " + std::to_string(reinterpret_cast<intptr_t>(second));
        messages.push_back({code, requestId, detail});
        // operator[] adds an unlisted code with false, so a test that sets no answers leaves the
        // results unhandled.
        return answers[code];
    }
    void OnAssetsUpdaterNotification(int code) override { notifications.push_back(code); }
    bool IsWeakDevice() override { return false; }

    std::map<int, bool> answers;
    std::vector<Received> messages;
    std::vector<int> notifications;
};

// A subscriber after the proxy: what the handled flag says once the proxy is done.
class HandledObserver {
public:
    bool OnEvent(QZEngine::CEvent& event) {
        handled.push_back(event.IsHandled());
        return false;
    }
    std::vector<int> handled;
};

using ObserverDelegate = QZEngine::CDelegate1<HandledObserver, QZEngine::CEvent>;

constexpr int kHttpEvents[] = {kEventHttpRequestFinished, kEventHttpRequestOtherResult,
                               kEventHttpRequestFailed};

class EventProxy : public testing::Test {
protected:
    // The order matters: the engine gets the context first, then the proxy is registered, and the
    // observer subscribes last so that it sees the handled flag after the proxy is done with it.
    void SetUp() override {
        appQZEngineInit(QZENGINE_VERSION, &context_);
        ASSERT_TRUE(appRegisterEventProxies());
        for (const int id : kHttpEvents)
            appGetEventManager()->Subscribe(
                std::make_unique<ObserverDelegate>(&observer_, &HandledObserver::OnEvent), id);
    }
    // context_ and observer_ die with the fixture, so the engine must let go of both here. A new
    // delegate for the same object and method stands for the subscriptions made in SetUp.
    void TearDown() override {
        appGetEventManager()->Unsubscribe(ObserverDelegate(&observer_, &HandledObserver::OnEvent));
        appSetGameContext(nullptr);
    }

    // Post stores a copy of the event and DispatchQueued delivers it before returning, so the
    // recorded calls can be checked at once.
    static void PostAndDispatch(const QZEngine::CEvent& event) {
        auto* queue = dynamic_cast<QZEngine::CEventQueue*>(appGetEventManager());
        queue->Post(event);
        queue->DispatchQueued();
    }
    static QZEngine::CHttpRequestResultEvent HttpResult(int id, const std::string& requestId, int32_t status,
                                                        const std::string& data = "") {
        sHttpRequestResult result;
        result.status = status;
        // The size counts the closing zero, so that the data can be read as a C string:
        // "/tmp/engine/file" is stored as 17 bytes. Empty data leaves the buffer unset.
        if (!data.empty()) result.data.SetData(static_cast<int>(data.size() + 1), data.c_str());
        return QZEngine::CHttpRequestResultEvent(id, requestId, result);
    }

    HttpResultContext context_;
    HandledObserver observer_;
};

TEST_F(EventProxy, HttpResultsReachTheApplicationTwice) {
    const std::string path = "/tmp/engine/file";
    struct Case {
        int eventId;
        int32_t status;
        std::vector<Received> expected;
    };
    // The first call carries the whole result and the second only the part that matters for its
    // kind: the file path as a C string, the buffer with its closing zero, or the status as a
    // number.
    const Case cases[] = {
        {kEventHttpRequestFinished,
         200,
         {{kAppMessageHttpFinished, "x", "status 200"}, {kAppMessageHttpFinishedPath, "x", "bytes " + path}}},
        {kEventHttpRequestOtherResult,
         206,
         {{kAppMessageHttpOtherResult, "x", "status 206"},
          {kAppMessageHttpOtherResultData, "x", "buffer " + path + '\0'}}},
        {kEventHttpRequestFailed,
         404,
         {{kAppMessageHttpFailed, "x", "status 404"}, {kAppMessageHttpFailedStatus, "x", "value 404"}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.eventId);
        context_.messages.clear();
        PostAndDispatch(
            HttpResult(test.eventId, "x", test.status, test.eventId == kEventHttpRequestFailed ? "" : path));
        EXPECT_EQ(context_.messages, test.expected);
    }
    EXPECT_TRUE(context_.notifications.empty());
}

// The request id decides: those starting with the asset updater's prefix, and the analytics id,
// are kept from the application. The simple event has the right event id but carries no HTTP
// result, so its class rules it out.
TEST_F(EventProxy, HttpResultsOfTheEnginesOwnRequestersAndOfOtherClassesStayAway) {
    PostAndDispatch(
        HttpResult(kEventHttpRequestFinished, "assets_updater_request_identifier_3", 200, "/tmp/f"));
    PostAndDispatch(
        HttpResult(kEventHttpRequestFailed, "assets_updater_request_identifier#s#c#verfile", 404));
    PostAndDispatch(HttpResult(kEventHttpRequestFinished, "AnalyticsProviderVortaneMessage", 200, "/tmp/f"));
    PostAndDispatch(QZEngine::CSimpleEvent(kEventHttpRequestFinished, 0, 0));
    EXPECT_TRUE(context_.messages.empty());
    // A prefix of the updater's id that is not the whole prefix belongs to the application.
    PostAndDispatch(HttpResult(kEventHttpRequestFailed, "assets_updater", 500));
    EXPECT_EQ(context_.messages.size(), 2u);
}

TEST_F(EventProxy, EitherTrueAnswerMarksTheResultHandled) {
    struct Case {
        std::map<int, bool> answers;
        int handled;
    };
    // Either of the two calls can mark the result, so each gets a case in which it alone answers
    // true.
    const Case cases[] = {
        {{}, 0},
        {{{kAppMessageHttpFinished, true}}, 1},
        {{{kAppMessageHttpFinishedPath, true}}, 1},
    };
    for (const Case& test : cases) {
        context_.answers = test.answers;
        context_.messages.clear();
        observer_.handled.clear();
        PostAndDispatch(HttpResult(kEventHttpRequestFinished, "x", 200, "/tmp/f"));
        // Both calls are made whatever the first answered.
        EXPECT_EQ(context_.messages.size(), 2u);
        EXPECT_EQ(observer_.handled, std::vector<int>{test.handled});
    }
}

// The flag is set before posting and has to survive the copy into the queue.
TEST_F(EventProxy, AResultHandledBeforeTheProxyIsNotForwarded) {
    QZEngine::CHttpRequestResultEvent event = HttpResult(kEventHttpRequestFinished, "x", 200, "/tmp/f");
    event.SetHandled(1);
    PostAndDispatch(event);
    EXPECT_TRUE(context_.messages.empty());
    EXPECT_EQ(observer_.handled, std::vector<int>{1});  // the queue still delivers it
}

// SetUp has already registered the proxies, so doubled subscriptions would give six messages here
// instead of three. The started event has no request id, so its first argument is null.
TEST_F(EventProxy, RegisteringAgainStillForwardsEachEventOnce) {
    ASSERT_TRUE(appRegisterEventProxies());
    appSendSimpleEvent(kEventStarted, 0);
    PostAndDispatch(HttpResult(kEventHttpRequestFailed, "x", 404));
    EXPECT_EQ(context_.messages, (std::vector<Received>{{kAppMessageStarted, "<null>", ""},
                                                        {kAppMessageHttpFailed, "x", "status 404"},
                                                        {kAppMessageHttpFailedStatus, "x", "value 404"}}));
}

TEST_F(EventProxy, UpdaterNotificationsPassTheirCodes) {
    auto* queue = dynamic_cast<QZEngine::CEventQueue*>(appGetEventManager());
    for (const int code :
         {kAssetsUpdaterInstalling, kAssetsUpdaterUpdated, kAssetsUpdaterError, kAssetsUpdaterNoUpdates}) {
        // Send hands the subscribers this very object, so its class is still there to be
        // recognised.
        CAssetsUpdaterNotificationEvent notification(code);
        queue->Send(notification);
    }
    EXPECT_EQ(context_.notifications, (std::vector<int>{0, 1, 2, 3}));

    // Only the notification's own class counts: a plain event with its id, or a posted
    // notification (whose queued copy is a plain event), passes nothing.
    QZEngine::CSimpleEvent plain(kEventAssetsUpdaterNotification, 2, 0);
    queue->Send(plain);
    PostAndDispatch(CAssetsUpdaterNotificationEvent(kAssetsUpdaterError));
    // Four is the count left by the loop above, so neither of the two plain events added a code.
    EXPECT_EQ(context_.notifications.size(), 4u);
    EXPECT_TRUE(context_.messages.empty());
}

}  // namespace
