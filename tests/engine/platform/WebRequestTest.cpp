/*
 * Checks how web requests end: with a body, an error status, a timeout, too large a body, no
 * server or an abort. Most tests start a request against a local server, poll it to its end and
 * then read its state, code, text and error. The last test goes through a component instead, where
 * engine frames drive the request.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/Downloader.h"
#include "engine/platform/TestHttpServer.h"
#include "engine/platform/WebRequest.h"
#include "support/EngineTest.h"

namespace {

// A content host on 127.0.0.1 for the length of one test.
class LocalHost : public zxtest::TestHttpServer {
public:
    // The tests here never call Release(), so a request to /slow normally ends by the client's
    // timeout or abort, or when the server stops.
    LocalHost() {
        Route("/settings.json", Ok(R"({"PlayerStartingSpeed":0.5})"));
        Reply moved = Answer(302, "Found", "");
        moved.location = "/settings.json";
        Route("/moved", moved);
        Route("/big", Ok(std::string(5000, 'x')));
        Reply chunked = Ok(std::string(5000, 'y'));
        chunked.chunked = true;
        Route("/big-chunked", chunked);
        Route("/fail", Answer(500, "Internal Server Error", "oops"));
        Reply slow = Ok("late");
        slow.hold = true;
        Route("/slow", slow);
    }
};

// Polls as a frame loop would; the bound only keeps a broken request from hanging the test.
void PollToEnd(zx::WebRequest& r) {
    // Sleeps 1 ms between polls, so a request that never finishes is given up after at least 30
    // seconds and the caller's checks then fail.
    for (int i = 0; i < 30000 && !r.Poll(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

class WebRequestTest : public ::testing::Test {
protected:
    LocalHost host;
};

TEST_F(WebRequestTest, A200AnswerSucceedsWithItsBody) {
    // /moved answers 302 with a Location of /settings.json, so following it must give the same
    // code and body as asking directly.
    for (const char* path : {"/settings.json", "/moved"}) {
        zx::WebRequest r(host.Url(path));
        EXPECT_EQ(r.state(), zx::WebRequestState::Running);
        PollToEnd(r);
        EXPECT_EQ(r.state(), zx::WebRequestState::Succeeded) << path << ": " << r.error();
        EXPECT_EQ(r.responseCode(), 200);
        EXPECT_EQ(r.text(), R"({"PlayerStartingSpeed":0.5})");
        EXPECT_EQ(r.error(), "");
    }
}

// The error text is the answer's status line, and the code stays readable beside it.
TEST_F(WebRequestTest, AStatusOutside200To299IsAnError) {
    struct Case {
        const char* path;
        long code;
        const char* error;
    };
    for (const Case& c : {Case{"/nothing-here.json", 404, "HTTP/1.1 404 Not Found"},
                          Case{"/fail", 500, "HTTP/1.1 500 Internal Server Error"}}) {
        zx::WebRequest r(host.Url(c.path));
        PollToEnd(r);
        EXPECT_TRUE(r.isError());
        EXPECT_EQ(r.responseCode(), c.code);
        EXPECT_EQ(r.error(), c.error);
    }
}

TEST_F(WebRequestTest, ARequestThatTakesTooLongTimesOut) {
    zx::WebRequestOptions options;
    // Far below the 10 seconds for which the server holds /slow, so the client's limit is reached
    // first.
    options.timeoutMs = 300;
    zx::WebRequest r(host.Url("/slow"), options);
    PollToEnd(r);
    EXPECT_TRUE(r.isError());
    EXPECT_EQ(r.error(), "Request timeout");
}

TEST_F(WebRequestTest, ABodyOverTheSizeLimitIsAnErrorWithOrWithoutALength) {
    zx::WebRequestOptions options;
    options.maxBytes = 4096;
    // /big announces its 5000 bytes in Content-Length; /big-chunked doesn't, so there the excess
    // over 4096 shows only as the body arrives.
    for (const char* path : {"/big", "/big-chunked"}) {
        zx::WebRequest r(host.Url(path), options);
        PollToEnd(r);
        EXPECT_TRUE(r.isError()) << path;
        EXPECT_EQ(r.error(), "Response larger than 4096 bytes") << path;
    }
    options.maxBytes = 5000;  // exactly at the limit is fine
    zx::WebRequest r(host.Url("/big"), options);
    PollToEnd(r);
    EXPECT_EQ(r.state(), zx::WebRequestState::Succeeded) << r.error();
    EXPECT_EQ(r.text().size(), 5000u);
}

TEST(WebRequest, NoAddressNoServerOrAnotherSchemeFail) {
    zx::WebRequest none("");
    EXPECT_TRUE(none.isError());  // at once, without polling
    EXPECT_FALSE(none.error().empty());

    // A port that was just free: nothing listens there.
    int port = 0;
    { port = zxtest::TestHttpServer().port(); }
    // The temporary server above is gone by the end of its statement, leaving just its port
    // number. No answer arrives, so the response code stays 0.
    zx::WebRequest refused("http://127.0.0.1:" + std::to_string(port) + "/settings.json");
    PollToEnd(refused);
    EXPECT_TRUE(refused.isError());
    EXPECT_EQ(refused.responseCode(), 0);

    // The file may well exist on the machine, yet its contents must not come back as text.
    zx::WebRequest file("file:///etc/hostname");
    PollToEnd(file);
    EXPECT_TRUE(file.isError());
    EXPECT_EQ(file.text(), "");
}

TEST(WebRequest, AbortEndsARunningRequestAsFailed) {
    LocalHost host;
    zx::WebRequest r(host.Url("/slow"));
    // One poll gets the request going; after the abort it counts as done at once, and further
    // polls keep returning true.
    r.Poll();
    r.Abort();
    EXPECT_TRUE(r.isDone());
    EXPECT_EQ(r.error(), "Request aborted");
    EXPECT_TRUE(r.Poll());
}

class WebRequestRoutine : public zxtest::EngineTest {
protected:
    LocalHost host;
};

// Each case gets its own component and a single frame, and the equal start and done frames show
// that the frame waited for the outcome. /late answers after 1500 ms: within the 15000 ms limit it
// succeeds, with 300 ms it times out.
TEST_F(WebRequestRoutine, HeadlessTheOutcomeArrivesInTheFrameThatAsked) {
    host.Route("/late", zxtest::TestHttpServer::Late(1500, "late"));
    struct Case {
        const char* path;
        long timeoutMs;
        const char* result;
    };
    for (const Case& c :
         {Case{"/settings.json", 15000, R"({"PlayerStartingSpeed":0.5})"},
          Case{"/missing", 15000, "error: HTTP/1.1 404 Not Found"}, Case{"/late", 15000, "late"},
          Case{"/late", 300, "error: Request timeout"}}) {
        auto& d = engine->CreateObject("downloader").AddComponent<zxtest::Downloader>();
        d.url = host.Url(c.path);
        d.options.timeoutMs = c.timeoutMs;
        Frames(1);
        ASSERT_TRUE(d.done) << c.path << " " << c.timeoutMs;
        EXPECT_EQ(d.doneFrame, d.startFrame) << c.path;
        EXPECT_EQ(d.result, c.result);
    }
}

}  // namespace
