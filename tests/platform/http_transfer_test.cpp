/*
 * Drives the transfer worker against a local HTTP server and checks what each transfer reports and
 * stores. A request goes in through Start with a context pointer; the outcome comes back on the
 * worker's thread through a callback, which files it under that pointer and wakes the waiting
 * test. The fixture wraps this round trip in one blocking call, while the tests for cancelling,
 * shutdown and failed starts use the worker directly. The collector must outlive the worker,
 * because the callback keeps a pointer to it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

#include "engine/platform/http/result_codes.h"
#include "engine/platform/http/transfer_worker.h"
#include "tests/support/headless.h"
#include "tests/support/http_server.h"

namespace {

using platform::http::Outcome;
using platform::http::Request;
using platform::http::TransferWorker;
using namespace std::chrono_literals;

// Collects completions from the worker thread.
class Completions {
public:
    // The returned callback captures this object by pointer, so the object may not move or die
    // while a worker can still call it. emplace keeps the first outcome of a context and ignores a
    // second one until the first is taken.
    TransferWorker::Completion Callback() {
        return [this](void* context, Outcome outcome) {
            std::lock_guard lock(mutex_);
            outcomes_.emplace(context, std::move(outcome));
            arrived_.notify_all();
        };
    }
    // Takes the outcome of the context, waiting up to the time-out for it.
    std::optional<Outcome> Take(void* context, std::chrono::milliseconds timeout = 20s) {
        std::unique_lock lock(mutex_);
        // The predicate is tested before the wait begins, so an outcome that arrived earlier isn't
        // missed. An empty result means that the time ran out.
        if (!arrived_.wait_for(lock, timeout, [&] { return outcomes_.count(context) > 0; })) return {};
        Outcome outcome = std::move(outcomes_.at(context));
        outcomes_.erase(context);
        ++taken_;
        return outcome;
    }
    // Completions that arrived, taken or not.
    size_t Count() {
        // Taken outcomes leave the map, so their number is added back.
        std::lock_guard lock(mutex_);
        return outcomes_.size() + taken_;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::map<void*, Outcome> outcomes_;
    size_t taken_ = 0;
};

// Members are destroyed in reverse order, so the worker, declared last, goes first, while the
// collector, the server and the folders still exist. Moving worker_ above completions_ would let a
// late callback reach a destroyed collector.
class HttpTransferTest : public testing::Test {
protected:
    HttpTransferTest() : server_(files_.Path()) {
        files_.Write("a.bin", "0123456789");
        files_.Write("big.bin", std::string(200000, 'b'));
    }

    Outcome Fetch(Request request) {
        // The address of this local serves as the transfer's key. It stays unique because Fetch
        // doesn't return before the outcome arrives or the wait runs out.
        int context = 0;
        EXPECT_EQ(worker_.Start(&context, request), 0);
        auto outcome = completions_.Take(&context);
        EXPECT_TRUE(outcome.has_value());
        // After a time-out the caller gets a default outcome, so the test goes on to report its
        // failures instead of reading an empty optional.
        return outcome.value_or(Outcome{});
    }

    test::TempFolder files_;
    test::TempFolder downloads_;
    test::HttpServer server_;
    Completions completions_;
    TransferWorker worker_{completions_.Callback()};
};

TEST_F(HttpTransferTest, DownloadsIntoTheTargetFileOrFails) {
    struct Case {
        std::string url;
        int32_t hresult;
        int32_t status;
        std::string file;  // what the target file holds afterwards
    };
    const std::string closedPort = "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/files/a.bin";
    const std::string httpsToPlainServer =
        "https://127.0.0.1:" + std::to_string(server_.Port()) + "/files/a.bin";
    // An unexpected status keeps its number in the outcome, whereas a refused login or a failure
    // without any HTTP answer reports status 0. In the failing cases the target must hold none of
    // the server's error text.
    const Case cases[] = {
        {server_.Url("/files/a.bin"), 0, 200, "0123456789"},
        {server_.Url("/empty"), 0, 200, ""},
        {server_.Url("/redirect/files/a.bin"), 0, 200, "0123456789"},
        {server_.Url("/status/404"), platform::http::kUnexpectedStatus, 404, ""},
        {server_.Url("/status/500"), platform::http::kUnexpectedStatus, 500, ""},
        {server_.Url("/auth"), platform::http::kLoginFailure, 0, ""},
        {closedPort, platform::http::kCannotConnect, 0, ""},
        // The scheme is honoured: https is never fetched in the clear.
        {httpsToPlainServer, platform::http::kSecureFailure, 0, ""},
        {"ftp://127.0.0.1/a.bin", platform::http::kUnrecognizedScheme, 0, ""},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Request request;
        request.url = c.url;
        // The running index gives each case its own target, so content from one case can't satisfy
        // the next.
        request.targetFile = (downloads_.Path() / ("target" + std::to_string(index++))).string();
        const Outcome outcome = Fetch(request);
        EXPECT_EQ(outcome.hresult, c.hresult);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(test::ReadFile(request.targetFile), c.file);
    }
}

TEST_F(HttpTransferTest, KeepsTheBodyInMemoryAndSendsQueryAndUserAgent) {
    Request request;
    request.url = server_.Url("/inspect?a=1&b=two");
    request.userAgent = "QZEngine";
    // No target file is set, so the body comes back in the outcome's data.
    const Outcome outcome = Fetch(request);
    EXPECT_EQ(outcome.hresult, 0);
    EXPECT_EQ(outcome.data, "GET /inspect?a=1&b=two\nUser-Agent: QZEngine\n");
}

TEST_F(HttpTransferTest, PostsABodyFromMemoryOrFromAFile) {
    Request fromMemory;
    fromMemory.url = server_.Url("/echo");
    fromMemory.method = "POST";
    fromMemory.body = "hello server";
    EXPECT_EQ(Fetch(fromMemory).data, "hello server");

    // The copy keeps the address and the method. The body is cleared so that the source file is
    // the only place the upload can come from.
    Request fromFile = fromMemory;
    fromFile.body.clear();
    fromFile.sourceFile = files_.Write("upload.txt", std::string(20000, 'u')).string();
    const Outcome outcome = Fetch(fromFile);
    EXPECT_EQ(outcome.hresult, 0);
    EXPECT_EQ(outcome.data, std::string(20000, 'u'));
}

TEST_F(HttpTransferTest, AnswersABasicChallengeWithTheCredentials) {
    Request request;
    request.url = server_.Url("/auth");
    request.server.user = "user";
    request.server.password = "secret";
    request.server.scheme = platform::http::kAuthBasic;
    EXPECT_EQ(Fetch(request).data, "welcome");

    request.server.preset = false;  // waits for the challenge, then answers it
    EXPECT_EQ(Fetch(request).data, "welcome");

    // The same request is used again, so preset is still false and the wrong password goes out
    // only as the answer to a challenge.
    request.server.password = "wrong";
    const Outcome refused = Fetch(request);
    EXPECT_EQ(refused.hresult, platform::http::kLoginFailure);
    EXPECT_EQ(refused.status, 0);
}

TEST_F(HttpTransferTest, ResumesFromTheOffsetAndCutsTheTargetThere) {
    Request request;
    request.url = server_.Url("/files/a.bin");
    // The old target is longer than the ten-byte source. With offset 4 the server sends "456789"
    // after the kept "0123"; if the rest weren't cut, Xs would remain behind byte ten.
    request.targetFile = downloads_.Write("partial", "0123XXXXXXXXXXXXXXXX").string();
    request.resumeOffset = 4;
    const Outcome outcome = Fetch(request);
    EXPECT_EQ(outcome.hresult, 0);
    EXPECT_EQ(outcome.status, 206);
    EXPECT_EQ(test::ReadFile(request.targetFile), "0123456789");
}

TEST_F(HttpTransferTest, BandwidthLimitSlowsTheDownload) {
    Request request;
    request.url = server_.Url("/files/big.bin");
    request.bytesPerMillisecond = 400;  // 200000 bytes take about 0.5 s
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome = Fetch(request);
    EXPECT_EQ(outcome.data.size(), 200000u);
    // 200000 bytes at 400 per millisecond give 500 ms. The bound of 300 ms leaves room for an
    // uneven start but still fails an unlimited local download.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
}

TEST_F(HttpTransferTest, ACancelledTransferNeverCompletes) {
    Request request;
    request.url = server_.Url("/slow");
    request.targetFile = (downloads_.Path() / "slow").string();
    int context = 0;
    ASSERT_EQ(worker_.Start(&context, request), 0);
    // The pause lets the transfer get under way, so that Cancel meets a running one.
    std::this_thread::sleep_for(200ms);
    worker_.Cancel(&context);
    EXPECT_EQ(worker_.Running(), 0u);
    // Waiting a further 300 ms catches a completion that would arrive after Cancel had returned.
    EXPECT_FALSE(completions_.Take(&context, 300ms).has_value());
}

TEST(HttpTransferShutdown, TransfersInFlightEndWithoutCompletion) {
    test::TempFolder files;
    test::HttpServer server(files.Path());
    Completions completions;
    int contexts[3];
    {
        // The inner scope destroys the worker with three transfers open. The contexts and the
        // collector stand outside it, so a completion sent during destruction would still be
        // counted below.
        TransferWorker worker(completions.Callback());
        for (int& context : contexts) {
            Request request;
            request.url = server.Url("/slow");
            ASSERT_EQ(worker.Start(&context, request), 0);
        }
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ(worker.Running(), 3u);
    }
    EXPECT_EQ(completions.Count(), 0u);
}

TEST(HttpTransferStart, AnUnwritableTargetFailsAtOnce) {
    Completions completions;
    TransferWorker worker(completions.Callback());
    Request request;
    request.url = "http://127.0.0.1:1/never";
    request.targetFile = "/nonexistent-folder/target";
    int context = 0;
    // Win32 error 3 means that the path was not found. Start returns it directly and leaves no
    // transfer running, so a caller mustn't wait for a completion.
    EXPECT_EQ(worker.Start(&context, request), platform::http::HresultFromWin32(3));
    EXPECT_EQ(worker.Running(), 0u);
}

}  // namespace
