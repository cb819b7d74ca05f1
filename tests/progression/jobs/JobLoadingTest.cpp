// The job list's loading routine against a real content host on 127.0.0.1.
#include <chrono>
#include <string>
#include <thread>

#include "frame/Preferences.h"
#include "progression/JobManager.h"
#include "tests/engine/platform/TestHttpServer.h"
#include "tests/frame/prefs/PrefsFixture.h"

namespace {

// Runs the job list's loading routine from start to end against a local HTTP server, a built-in
// file and a saved file, and checks which of them ends up in force. A test prepares its files and
// the server's answer first; Start then creates the component and pumps frames until loading is
// over, so anything prepared later would come too late. The lists that hold a job differ in their
// flavor text, so the first job's flavor tells where it came from. The saved file, the log, the
// analytics and the preferences are the other results the tests look at.
std::string List(const std::string& flavor) {
    return R"([{"timeToSurvive": 5, "reward": 1, "FlavorText": ")" + flavor +
           R"(", "$type": "SurviveJob"}])";
}

class JobLoadingTest : public zxtest::PrefsTest {
protected:
    zxtest::TestHttpServer server;
    const std::string builtIn = List("built-in");
    const std::string savedText = List("saved");

    JobLoadingTest() {
        // The address carries no path. The routine is expected to ask for this address plus
        // /job-library.json, the route Serve sets up.
        Configure(server.Url(""));
        // The GameManager has a flag of its own, apart from the one Start sets on the JobManager.
        // A request sent on its behalf would break the test that expects the server to see none at
        // all.
        engine->CreateObject("GameManager").AddComponent<Zandrix::GameManager>().BypassRemote =
            true;
    }
    void Serve(int status, std::string body) {
        server.Route("/job-library.json",
                     zxtest::TestHttpServer::Answer(status, status == 200 ? "OK" : "Error",
                                                    std::move(body)));
    }
    // Each round sleeps at least 1 ms of real time so the server can answer, then runs a frame so
    // the routine can move on. After 5000 rounds, at least five seconds, it gives up and the check
    // below fails instead of the test hanging.
    Zandrix::JobManager& Start(bool bypass) {
        auto& jobs = engine->CreateObject("JobManager").AddComponent<Zandrix::JobManager>();
        // Set before the frames below run, as the choice between the server and the local files
        // depends on it.
        jobs.BypassRemote = bypass;
        Frames(1);
        for (int i = 0; i < 5000 && jobs.IsLoading(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1);
        }
        EXPECT_FALSE(jobs.IsLoading());
        return jobs;
    }
    // An empty list and a first job without flavor text give two different markers, so a failed
    // comparison shows which of the two happened.
    std::string First(Zandrix::JobManager& jobs) {
        return jobs.JobLibrary->Jobs.empty()
                   ? "<none>"
                   : jobs.JobLibrary->Jobs.front()->FlavorText.value_or("<null>");
    }
    std::string saved() const { return SavedPath("job-library.json"); }
    bool Sent(zx::AnalyticsSeverity severity, const std::string& text) {
        return analytics().HasError(severity, text);
    }
};

TEST_F(JobLoadingTest, ADownloadBecomesTheSavedCopy) {
    WriteBuiltIn("job-library.json", builtIn);
    Serve(200, List("remote"));
    auto& jobs = Start(false);
    const std::string url = server.Url("/job-library.json");
    EXPECT_EQ(First(jobs), "remote");
    EXPECT_TRUE(jobs.Loaded);
    EXPECT_TRUE(Sent(zx::AnalyticsSeverity::Info, "@JobManager's Start"));
    EXPECT_TRUE(
        Sent(zx::AnalyticsSeverity::Debug, "Trying to download remoteJobManagerUrl @ " + url));
    EXPECT_TRUE(Sent(zx::AnalyticsSeverity::Debug,
                     "remoteJobManagerUrl download @ " + url + " finished - SUCCESSFULL"));
    EXPECT_TRUE(Sent(zx::AnalyticsSeverity::Debug, "writting file to " + saved()));
    EXPECT_TRUE(
        Sent(zx::AnalyticsSeverity::Warning, "job-library.json file written in " + saved()));
    EXPECT_TRUE(log.Contains("Loaded Jobs via remote file. Flavor for first job is: remote"));
    // Looks only for the flavor, so the check holds however the saved text is laid out.
    EXPECT_NE(ReadText(saved()).find("remote"), std::string::npos);
}

TEST_F(JobLoadingTest, BadDownloadsKeepTheGoodCopy) {
    // One body that is no JSON, one with an unknown job type and one with a valid but empty list.
    // They all arrive with status 200, so only their content can get them refused.
    const char* bad[] = {"not json", R"([{"$type": "FlyJob"}])", "[]"};
    for (const char* body : bad) {
        WriteBuiltIn("job-library.json", builtIn);
        WriteSaved("job-library.json", savedText);
        Serve(200, body);
        auto& jobs = Start(false);
        EXPECT_EQ(First(jobs), "saved") << body;
        EXPECT_TRUE(jobs.Loaded) << body;
        EXPECT_EQ(ReadText(saved()), savedText) << body;
        EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Downloaded job-library.json rejected"))
            << body;
        EXPECT_TRUE(log.Contains("Loaded Jobs via local file. Flavor for first job is: saved"));
        // The next pass needs a manager of its own and an empty log; otherwise a line logged in
        // this pass could satisfy the checks of the next one.
        engine->Destroy(jobs.gameObject());
        Frames(1);
        log.Clear();
    }
}

TEST_F(JobLoadingTest, AFailedFetchFallsBackToTheBuiltInCopy) {
    WriteBuiltIn("job-library.json", builtIn);
    Serve(500, "down");
    auto& jobs = Start(false);
    EXPECT_TRUE(Sent(zx::AnalyticsSeverity::Error, "remoteJobManagerUrl download @ " +
                                                       server.Url("/job-library.json") +
                                                       " finished - FAILED"));
    EXPECT_EQ(First(jobs), "built-in");
    // There was no saved copy, so the built-in text is expected at the saved path, byte for byte.
    EXPECT_EQ(ReadText(saved()), builtIn);
    EXPECT_TRUE(
        log.Contains("Loaded Jobs via local streaming files. Flavor for first job is: built-in"));
    EXPECT_TRUE(jobs.Loaded);
}

TEST_F(JobLoadingTest, AnEmptySavedCopyGivesWayToTheBuiltInOneAndLoadedFollows) {
    WriteBuiltIn("job-library.json", builtIn);
    WriteSaved("job-library.json", "[]");
    // With the remote bypassed, only the two local files are left to choose from, and the saved
    // one holds no job.
    auto& jobs = Start(true);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(First(jobs), "built-in");
    EXPECT_TRUE(jobs.Loaded);
}

TEST_F(JobLoadingTest, NothingToLoadStillEndsTheRoutine) {
    WriteBuiltIn("job-library.json", "[]");
    auto& jobs = Start(true);
    // Loaded tells whether there are jobs, not whether the routine is over: here it stays false
    // although loading has ended.
    EXPECT_FALSE(jobs.Loaded) << "an empty list in force";
    EXPECT_FALSE(jobs.IsLoading());
}

TEST_F(JobLoadingTest, APendingAdvanceIsTakenAtStart) {
    WriteBuiltIn("job-library.json", builtIn);
    Zandrix::Preferences::SetJobID(3);
    // The advance is a stored request: starting the manager moves job 3 to 4 and clears the flag,
    // so a later start does not advance again.
    Zandrix::Preferences::SetMoveOntoNextJobPending(true);
    Start(true);
    EXPECT_EQ(Zandrix::Preferences::GetJobID(), 4);
    EXPECT_FALSE(Zandrix::Preferences::IsMoveOntoNextJobPending());
}

}  // namespace
