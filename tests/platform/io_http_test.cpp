/*
 * Runs HttpClient against a real server process on the loopback interface and checks answers, size
 * limits, failures, redirects, cancellation and what reaches the log. The fixture starts one
 * HttpPeer for the whole suite, and the tests compare what the client reports with the requests
 * the peer recorded. That record keeps growing from test to test, so counts are taken relative to
 * its size before a request. Address rules, URL encoding and page markup are tested without the
 * server, and the last test joins the client to the page view on the stage.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "io_test_support.h"
#include "platform/Http.h"
#include "platform/PageWebView.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

// Handed to posix_spawnp so that the server inherits this process's environment.
extern char** environ;

using client::platform::AddressRule;
using client::platform::Bytes;
using client::platform::HttpClient;
using client::platform::HttpRequest;
using client::platform::HttpResponse;
using iotest::pollUntil;

namespace {

// The project's scripted test server, serving only HTTP here: a few routes
// and a static folder, with a record of every request it saw.
class HttpPeer {
public:
    // Writes the content and the scenario, starts the server and waits for the line that tells its
    // port. A failure on the way throws nothing: port_ stays 0 and up() reports it.
    explicit HttpPeer(const std::filesystem::path& dir) : dir_(dir) {
        std::filesystem::create_directories(dir / "content");
        std::ofstream(dir / "content" / "blob.bin", std::ios::binary).write(reinterpret_cast<const char*>(blob().data()),
                                                                            blob().size());
        nlohmann::json scenario = {
            {"name", "http client"},
            {"keep_running", true},
            {"steps", nlohmann::json::array()},
            {"http",
             {{"static", "content"},
              {"routes",
               {{"/hello.txt", {{"text", "你好, world"}}},
                {"/page.html",
                 {{"text", "<!DOCTYPE html><html><head><title>会员中心</title><style>b{color:red}</style></head>"
                           "<body><h2>特权</h2><p>每日\n  礼包</p><ul><li>经验 +10%</li><li>a &lt; b</li></ul>"
                           "<script>if (x<1) go();</script><!-- <p>hidden</p> --></body></html>"},
                  {"content_type", "text/html; charset=utf-8"}}},
                {"/slow.php", {{"text", "late"}, {"delay_ms", 1500}}},
                {"/broken.php", {{"status", 500}, {"text", "oops"}}},
                {"/post.php", {{"json", {{"ok", 1}}}}},
                {"/hop.php", {{"location", "/hello.txt"}}},
                {"/twohops.php", {{"location", "http://127.0.0.1:$http_port/hop.php?key=S3CR3T"}}},
                {"/away.php", {{"location", "http://localhost:$http_port/hello.txt?key=S3CR3T"}}},
                {"/later-away.php", {{"location", "/away.php"}}},
                {"/loop.php", {{"location", "/loop.php"}, {"status", 307}}},
                {"/post-here.php", {{"location", "/post.php"}, {"status", 307}}},
                {"/post-away.php", {{"location", "http://localhost:$http_port/post.php"}, {"status", 307}}},
                {"/post-away-308.php", {{"location", "http://localhost:$http_port/post.php"}, {"status", 308}}},
                {"/post-moved.php", {{"location", "http://localhost:$http_port/post.php"}, {"status", 302}}}}}}}};
        // The temporary stream closes at the end of the statement, so the scenario is complete on
        // disk before the server is started with its path.
        std::ofstream(dir / "scenario.json") << scenario.dump(2);

        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        // The child's standard output becomes the pipe's write end, which is how the port line
        // gets back here.
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        std::string server = std::string(CLIENT_TEST_SOURCE_DIR) + "/tools/testserver/server.py";
        std::string scenarioPath = (dir / "scenario.json").string();
        std::string recordPath = (dir / "record.jsonl").string();
        // The array points into the strings above, which therefore have to live until the spawn
        // call returns. The closing null marks its end.
        const char* argv[] = {"python3", server.c_str(), "--scenario", scenarioPath.c_str(), "--record",
                              recordPath.c_str(), nullptr};
        // With pid_ at -1 the read loop below is skipped and the destructor has no process to
        // stop.
        if (posix_spawnp(&pid_, "python3", &fa, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        ::close(out[1]);
        // The server prints {"game": port, "http": port} once it listens.
        std::string line;
        pollfd p{out[0], POLLIN, 0};
        // One read may bring only part of the line, so the pieces are joined until a newline shows
        // up. The 5000 ms apply to each wait, not to the whole loop. As the parent has closed its
        // own write end, a server that exits early gives end of file here instead of a full wait.
        while (pid_ > 0 && line.find('\n') == std::string::npos && ::poll(&p, 1, 5000) > 0) {
            char buf[256];
            ssize_t n = ::read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, n);
        }
        ::close(out[0]);
        // Parsing with exceptions turned off turns an empty or broken line into a discarded value,
        // which is no object, so port_ keeps its 0.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("http")) port_ = j["http"].get<int>();
    }
    ~HttpPeer() {
        // The guard matters: kill with a pid of -1 would signal every process this user may
        // signal.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        // Gives the server up to 300 waits of 10 ms, about 3 seconds, to end after SIGTERM. After
        // that it is killed and reaped with a blocking wait, so no zombie remains.
        for (int i = 0; i < 300; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
            ::poll(nullptr, 0, 10);
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    bool up() const { return port_ > 0; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    static const Bytes& blob() {
        // Built once on first use and kept for the whole run, so the returned reference stays
        // valid. The 300 rounds of 256 bytes make 76800 bytes, and each round holds every byte
        // value once, NUL and line ends included. The xor shifts the order between rounds: round 1
        // starts 1, 0, 3, 2.
        static Bytes b = [] {
            Bytes v;
            for (int round = 0; round < 300; ++round)
                for (int i = 0; i < 256; ++i) v.push_back(static_cast<uint8_t>(i ^ round));
            return v;
        }();
        return b;
    }

    // The HTTP requests the server recorded so far.
    std::vector<nlohmann::json> requests() const {
        // Reads the record from the start on each call. A line the server has only half written
        // does not parse and is left out, to be picked up by a later call; entries without an
        // "http" key are left out too.
        std::vector<nlohmann::json> out;
        std::ifstream in(dir_ / "record.jsonl");
        std::string line;
        while (std::getline(in, line)) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.contains("http")) out.push_back(j);
        }
        return out;
    }
    // The requests recorded, once there are at least n: the server records a
    // request after its answer is out, so the record can trail the answer.
    std::vector<nlohmann::json> requestsAtLeast(size_t n) const {
        std::vector<nlohmann::json> got;
        // Each try stores its result in got, so when the wait runs out the caller receives what
        // there is, possibly fewer than n. Callers therefore still check the size.
        iotest::pollUntil([&] { return (got = requests()).size() >= n; }, 20000);
        return got;
    }

private:
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// Shares one server between its tests, as starting a process for each would be slow. The tests
// have to allow for requests that earlier ones left in the record.
class HttpTest : public ::testing::Test {
protected:
    // The peer's loopback address is the one plain-http host; localhost is
    // the same server under another name, so another host.
    static AddressRule loopback() { return AddressRule({"127.0.0.1"}); }
    static void SetUpTestSuite() {
        // The folder comes first because the peer writes its scenario and content into it.
        dir_ = new iotest::TempDir("http");
        peer_ = new HttpPeer(dir_->path());
    }
    static void TearDownTestSuite() {
        // The peer goes before the folder, so the server has stopped by the time its scenario and
        // record are deleted.
        delete peer_;
        delete dir_;
    }
    void SetUp() override {
        // Every case needs the peer: one that did not start is this test's own failure.
        ASSERT_TRUE(peer_->up()) << "the test server did not start (python3 missing?)";
    }

    // Runs one request to its answer.
    HttpResponse fetch(HttpClient& http, HttpRequest req) {
        // Filled by the callback, which runs during pollUntil. If no answer comes in time, the
        // expectation fails and a default response is returned, so the caller's checks still run.
        std::optional<HttpResponse> got;
        http.request(std::move(req), [&](const HttpResponse& r) { got = r; });
        EXPECT_TRUE(pollUntil([&] { return got.has_value(); }, 5000));
        return got.value_or(HttpResponse{});
    }
    HttpResponse fetch(HttpClient& http, const std::string& url, int timeoutMs = 5000) {
        HttpRequest r;
        r.url = url;
        r.timeoutMs = timeoutMs;
        return fetch(http, r);
    }

    static iotest::TempDir* dir_;
    static HttpPeer* peer_;
};
iotest::TempDir* HttpTest::dir_ = nullptr;
HttpPeer* HttpTest::peer_ = nullptr;

TEST_F(HttpTest, TextAndBinaryAnswersArriveWhole) {
    HttpClient http{loopback()};
    HttpResponse text = fetch(http, peer_->url("/hello.txt"));
    EXPECT_TRUE(text.ok) << text.error;
    EXPECT_EQ(text.status, 200);
    EXPECT_EQ(text.text(), "你好, world");
    EXPECT_TRUE(text.error.empty());

    HttpResponse bin = fetch(http, peer_->url("/blob.bin"));
    EXPECT_TRUE(bin.ok) << bin.error;
    EXPECT_EQ(bin.body, HttpPeer::blob());
    // An answered request no longer counts as pending.
    EXPECT_EQ(http.pending(), 0u);
}

TEST_F(HttpTest, AnswersAboveTheirKindsLimitAreRefusedClearly) {
    HttpClient http{loopback()};
    const size_t size = HttpPeer::blob().size();
    ASSERT_GT(size, 100u);
    // One byte below the blob's size, so 76799: the smallest excess has to be refused, and the
    // error has to name that very limit.
    http.setBodyLimit(HttpRequest::Kind::Service, size - 1);
    // The kind is left at its default, and the refusal below shows that the Service limit applies
    // to it.
    HttpRequest service;
    service.url = peer_->url("/blob.bin");
    HttpResponse refused = fetch(http, service);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("larger than " + std::to_string(size - 1) + " bytes"), std::string::npos) << refused.error;
    EXPECT_TRUE(refused.body.empty());

    HttpRequest content = service; // the content limit is the default 64 MiB
    content.kind = HttpRequest::Kind::Content;
    HttpResponse taken = fetch(http, content);
    EXPECT_TRUE(taken.ok) << taken.error;
    EXPECT_EQ(taken.body.size(), size);

    HttpRequest own = content; // a request's own limit wins
    // The same request passed under the Content limit just before, so only these 10 bytes can
    // cause the refusal.
    own.maxBodyBytes = 10;
    EXPECT_FALSE(fetch(http, own).ok);
}

TEST_F(HttpTest, PostSendsBodyAndHeaders) {
    HttpClient http{loopback()};
    std::optional<HttpResponse> got;
    std::string body = R"({"account":"abc","zone":12})";
    http.post(peer_->url("/post.php"), body, "application/json", [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(pollUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(got->ok) << got->error;
    EXPECT_EQ(nlohmann::json::parse(got->text()), (nlohmann::json{{"ok", 1}}));
    // The record can trail the answer, so the entry is awaited first; without it the loop below
    // would find nothing and check nothing.
    ASSERT_TRUE(pollUntil([&] {
        for (const auto& r : peer_->requests())
            if (r.value("path", "") == "/post.php") return true;
        return false;
    }));
    for (const auto& r : peer_->requests()) {
        if (r.value("path", "") != "/post.php") continue;
        EXPECT_EQ(r.value("http", ""), "POST");
        EXPECT_EQ(r.value("body", ""), body);
    }
}

TEST_F(HttpTest, FailuresGiveOkFalseAClearErrorAndALogLine) {
    struct Case {
        std::string name, url;
        int timeoutMs;
        // The HTTP status, or 0 when no HTTP answer arrived at all, as with a timeout or a refused
        // connection.
        long status;
        // A part of the error text. "onnect" leaves out the first letter so that it matches in
        // either case.
        std::string errorHas;
    };
    const iotest::ClosedPort closed;
    // The timeout case allows 200 ms for a route that waits 1500 ms before it answers.
    const std::vector<Case> cases = {
        {"missing file", peer_->url("/nothing-here.bin"), 5000, 404, "HTTP 404"},
        {"server error", peer_->url("/broken.php"), 5000, 500, "HTTP 500"},
        {"timeout", peer_->url("/slow.php"), 200, 0, "timed out"},
        {"refused", "http://127.0.0.1:" + std::to_string(closed.port()) + "/x", 5000, 0, "onnect"},
        {"not the web", "file:///etc/passwd", 5000, 0, ""},
    };
    HttpClient http{loopback()};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that a line logged for an earlier one cannot satisfy the
        // check.
        iotest::LogCapture logs;
        HttpResponse r = fetch(http, c.url, c.timeoutMs);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, c.status);
        EXPECT_FALSE(r.error.empty());
        EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << r.error;
        EXPECT_TRUE(logs.hasProblem({"http", "failed"}));
    }
}

TEST(HttpAddressRule, HttpsAnywhereAndPlainHttpOnlyToAListedHost) {
    const AddressRule rule({"127.0.0.1", "Test.Local"});
    struct Case {
        const char* url;
        bool allowed;
    };
    for (const Case& c : {Case{"https://c.test/", true}, Case{"HTTPS://c.test/x?a=1", true},
                          Case{"http://127.0.0.1:8080/x", true}, Case{"http://test.local/", true},
                          Case{"http://c.test/", false}, Case{"http://localhost/", false},
                          Case{"http://127.0.0.2/", false}, Case{"http://127.0.0.1@evil.test/", false},
                          Case{"https://user:pw@c.test/", false}, Case{"http://evil.test#@127.0.0.1/", false},
                          Case{"http://evil.test\\@127.0.0.1/", false}, Case{"https://", false},
                          Case{"ftp://c.test/", false}, Case{"file:///etc/passwd", false}, Case{"", false},
                          Case{"/relative/path", false}}) {
        EXPECT_EQ(rule.allows(c.url), c.allowed) << c.url;
    }
    // A rule without hosts allows no plain http, not even to loopback, while https needs no
    // listing.
    EXPECT_FALSE(AddressRule().allows("http://127.0.0.1/"));
    EXPECT_TRUE(AddressRule().allows("https://127.0.0.1/"));
}

// The hosts as a settings file or the command line gives them: a list, or one
// host typed as it stands (--set http.plainHttpHosts=127.0.0.1 arrives as a
// text); what is no host name is left out with a warning.
TEST(HttpAddressRule, PlainHttpHostsFromTheSettings) {
    struct Case {
        const char* override;
        std::vector<std::string> hosts;
        bool warned;
    };
    // A bare 8080 reads as a number rather than a text, so it yields no host and a warning. In the
    // list with a 7 the valid host is kept and only the number is dropped. A missing key is
    // normal: no hosts and no warning.
    for (const Case& c : {Case{"http.plainHttpHosts=[\"127.0.0.1\",\"test.local\"]", {"127.0.0.1", "test.local"}, false},
                          Case{"http.plainHttpHosts=127.0.0.1", {"127.0.0.1"}, false},
                          Case{"http.plainHttpHosts=localhost", {"localhost"}, false},
                          Case{"http.plainHttpHosts=[\"127.0.0.1\",7]", {"127.0.0.1"}, true},
                          Case{"http.plainHttpHosts=8080", {}, true},
                          Case{"http.other=1", {}, false}}) {
        client::platform::Settings settings;
        ASSERT_TRUE(settings.applyOverride(c.override)) << c.override;
        // Starts after the override has been applied, so it catches only what fromSettings logs.
        iotest::LogCapture logs;
        const AddressRule rule = AddressRule::fromSettings(settings);
        EXPECT_EQ(rule.plainHttpHosts(), c.hosts) << c.override;
        EXPECT_EQ(logs.hasProblem({"http", "plainHttpHosts"}), c.warned) << c.override;
        // The rule lists hosts without ports, so any port on a listed host passes.
        if (!c.hosts.empty()) EXPECT_TRUE(rule.allows("http://" + c.hosts.front() + ":8080/x")) << c.override;
    }
}

// A client refuses an address outside its rule before any connection: the
// rule is the client's own, so no caller can reach a plain-http host the
// settings do not list, whatever it builds.
TEST_F(HttpTest, AnAddressOutsideTheRuleIsRefusedWithoutAConnection) {
    // The second rule lists localhost, which leads to the same server, yet the request names
    // 127.0.0.1. The rule compares the name as written, so both clients have to refuse.
    for (AddressRule rule : {AddressRule(), AddressRule({"localhost"})}) {
        HttpClient http(rule);
        const size_t before = peer_->requests().size();
        iotest::LogCapture logs;
        HttpRequest r;
        r.url = peer_->url("/hello.txt?key=S3CR3T");
        HttpResponse got = fetch(http, r);
        EXPECT_FALSE(got.ok);
        EXPECT_TRUE(got.securityError);
        EXPECT_NE(got.error.find("refused"), std::string::npos) << got.error;
        // The log names the path, so the failure can be traced, but the query with its key stays
        // out.
        EXPECT_TRUE(logs.hasProblem({"http", "/hello.txt", "refused"}));
        EXPECT_FALSE(logs.mentions("S3CR3T"));
        EXPECT_EQ(peer_->requests().size(), before) << "the refused request reached the server";
    }
}

TEST_F(HttpTest, RedirectsAreFollowedOnlyUnderTheClientsRuleOnEveryHop) {
    struct Case {
        std::string name, path;
        bool ok;
        bool security;
        std::string errorHas;
        size_t requests; // the server saw this many
    };
    // The counts include the first request. /twohops.php goes on to /hop.php and then /hello.txt,
    // which makes 3; /later-away.php reaches /away.php, whose target is refused before it is
    // contacted, which makes 2. The loop is the first request plus kMaxRedirects followed ones.
    const std::vector<Case> cases = {
        {"one allowed hop", "/hop.php", true, false, "", 2},
        {"two allowed hops", "/twohops.php", true, false, "", 3},
        {"a hop to a host not allowed", "/away.php", false, true, "refused", 1},
        {"a later hop not allowed", "/later-away.php", false, true, "refused", 2},
        {"a loop", "/loop.php", false, false, "too many redirects", size_t(HttpRequest::kMaxRedirects) + 1},
    };
    HttpClient http{loopback()};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        iotest::LogCapture logs;
        const size_t before = peer_->requests().size();
        HttpResponse got = fetch(http, peer_->url(c.path));
        EXPECT_EQ(got.ok, c.ok) << got.error;
        EXPECT_EQ(got.securityError, c.security);
        // Waits until the expected number is recorded, then compares exactly, so a surplus request
        // seen by then fails as well.
        EXPECT_EQ(peer_->requestsAtLeast(before + c.requests).size() - before, c.requests);
        if (c.ok) {
            EXPECT_EQ(got.text(), "你好, world");
        } else {
            EXPECT_NE(got.error.find(c.errorHas), std::string::npos) << got.error;
            EXPECT_TRUE(got.body.empty());
            EXPECT_TRUE(logs.hasProblem({"http", "failed"}));
            EXPECT_FALSE(logs.mentions("S3CR3T"));
        }
    }

    // Credentials go along to the same host only.
    HttpClient both{AddressRule({"127.0.0.1", "localhost"})};
    // Both hosts are allowed for this client, so the address rule lets each hop through and only
    // the handling of the credentials differs.
    const size_t beforeBoth = peer_->requests().size();
    for (const std::string path : {"/hop.php", "/away.php"}) {
        HttpRequest r;
        r.url = peer_->url(path);
        // Two headers count as credentials, Authorization and Cookie, hence the 2 expected where
        // they are sent.
        r.headers["Authorization"] = "Bearer S3CR3T";
        r.headers["Cookie"] = "session=S3CR3T";
        ASSERT_TRUE(fetch(both, r).ok);
    }
    std::vector<std::string> seen;
    // Two requests with one hop each make four new entries. The loop goes over the whole record,
    // earlier tests included, which is why only the last four are compared. An entry without a
    // "credentials" list counts as 0.
    for (const auto& q : peer_->requestsAtLeast(beforeBoth + 4))
        if (q.value("path", "") == "/hello.txt" || q.value("path", "") == "/hop.php" || q.value("path", "") == "/away.php")
            seen.push_back(q.value("path", "") + ":" + std::to_string(q.value("credentials", nlohmann::json::array()).size()));
    // Has to be an ASSERT: with fewer than four entries, seen.end() - 4 would point before the
    // start of the vector.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(seen.end() - 4, seen.end()),
              (std::vector<std::string>{"/hop.php:2", "/hello.txt:2", "/away.php:2", "/hello.txt:0"}));
}

// A POST's body is for the host it was given to: a 307 or 308 keeps it on the
// same host only; a 302 goes on as a GET without it.
TEST_F(HttpTest, APostIsNeverSentAgainToAnotherHost) {
    struct Case {
        std::string name, path;
        bool ok;
        std::vector<std::string> seen; // method and path of what the server saw, and whether a body came
    };
    const std::vector<Case> cases = {
        {"307 on the same host", "/post-here.php", true, {"POST /post-here.php body", "POST /post.php body"}},
        {"307 to another host", "/post-away.php", false, {"POST /post-away.php body"}},
        {"308 to another host", "/post-away-308.php", false, {"POST /post-away-308.php body"}},
        {"302 to another host", "/post-moved.php", true, {"POST /post-moved.php body", "GET /post.php"}},
    };
    // Both hosts are listed, so the address rule cannot be what refuses a hop here; a refusal
    // comes from the rule about the body.
    HttpClient http{AddressRule({"127.0.0.1", "localhost"})};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        iotest::LogCapture logs;
        const size_t before = peer_->requests().size();
        HttpRequest r;
        r.method = HttpRequest::Method::Post;
        r.url = peer_->url(c.path);
        r.body = "account=a1&zone=12";
        r.headers["Content-Type"] = "application/x-www-form-urlencoded";
        HttpResponse got = fetch(http, r);
        EXPECT_EQ(got.ok, c.ok) << got.error;
        if (!c.ok) {
            // Refusing to pass the body on is reported as a security error, like an address
            // outside the rule, and not as an ordinary failure.
            EXPECT_TRUE(got.securityError);
            EXPECT_TRUE(got.body.empty());
            EXPECT_TRUE(logs.hasProblem({"http", "refused"}));
        }
        std::vector<std::string> seen;
        const auto all = peer_->requestsAtLeast(before + c.seen.size());
        // Starts at the old size, so only this case's requests are listed. For the refused cases
        // the list has one entry, which shows that the second host got nothing.
        for (size_t i = before; i < all.size(); ++i)
            seen.push_back(all[i].value("http", "") + " " + all[i].value("path", "") +
                           (all[i].contains("body") ? " body" : ""));
        EXPECT_EQ(seen, c.seen);
    }
}

TEST_F(HttpTest, QueryTextsStayOutOfTheLog) {
    HttpClient http{loopback()};
    iotest::LogCapture logs;
    // A 404 is used because failures are logged, and the log line is where the query could show
    // up.
    HttpResponse r = fetch(http, peer_->url("/nothing.php?token=S3CR3T&sign=abc"));
    EXPECT_EQ(r.status, 404);
    EXPECT_TRUE(logs.hasProblem({"/nothing.php"}));
    EXPECT_FALSE(logs.mentions("S3CR3T"));
}

TEST_F(HttpTest, CancelledRequestNeverCallsBack) {
    HttpClient http{loopback()};
    bool called = false, otherDone = false;
    auto id = http.get(peer_->url("/slow.php"), [&](const HttpResponse&) { called = true; });
    http.get(peer_->url("/hello.txt"), [&](const HttpResponse&) { otherDone = true; });
    // One round of polling before the cancel, so that the client has already had a chance to work
    // on the request.
    client::platform::PollRegistry::pollAll();
    http.cancel(id);
    // The second request is a control: its answer shows that the cancel took away only the request
    // it named.
    ASSERT_TRUE(pollUntil([&] { return otherDone; }));
    EXPECT_EQ(http.pending(), 0u);
    // A few more rounds give a callback that was wrongly kept the chance to show itself.
    for (int i = 0; i < 5; ++i) client::platform::PollRegistry::pollAll();
    EXPECT_FALSE(called);
}

TEST_F(HttpTest, CallbackMayCancelAnotherAnswerOrDestroyTheClient) {
    // Each callback cancels the other request: whichever answer comes first
    // (in the same poll as the other or not), the other is never delivered.
    {
        HttpClient http{loopback()};
        int calls = 0;
        // Captured by reference because the second id exists only after the second get has
        // returned. The test therefore relies on get never running a callback itself; answers come
        // later, during polling.
        HttpClient::Id first = 0, second = 0;
        first = http.get(peer_->url("/hello.txt"), [&](const HttpResponse&) {
            ++calls;
            http.cancel(second);
        });
        second = http.get(peer_->url("/hello.txt"), [&](const HttpResponse&) {
            ++calls;
            http.cancel(first);
        });
        ASSERT_TRUE(pollUntil([&] { return http.pending() == 0; }));
        // Exactly one: 2 would mean that a cancelled answer was still delivered, 0 that neither
        // came.
        EXPECT_EQ(calls, 1);
    }
    // A callback destroys its client while another transfer is running.
    auto http = std::make_unique<HttpClient>(loopback());
    // Started first and delayed by 1500 ms, so it is still running when the quick answer destroys
    // the client. Its callback fails the test if it ever runs.
    http->get(peer_->url("/slow.php"), [](const HttpResponse&) { ADD_FAILURE() << "answer after destruction"; });
    // The client is destroyed from inside its own callback, so it must not touch its members once
    // that callback has returned.
    http->get(peer_->url("/hello.txt"), [&](const HttpResponse&) { http.reset(); });
    ASSERT_TRUE(pollUntil([&] { return http == nullptr; }));
}

TEST(HttpUrlEncode, EncodesReservedAndNonAsciiBytes) {
    // The encoding works on UTF-8 bytes, so é becomes two escapes, %C3%A9. A space becomes %20 and
    // not a plus sign, and the slash is escaped too, which makes this fit for a single value but
    // not for a whole address.
    EXPECT_EQ(client::platform::urlEncode("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
    EXPECT_EQ(client::platform::urlEncode("AZaz09-._~"), "AZaz09-._~");
}

} // namespace

// What a reader sees of a page, as the display's markup: marks inside quoted
// attributes stay in the tag, the page's text keeps its entities' characters
// (written back as entities), hidden elements and comments give nothing, and
// unclosed or misnested tags are closed as a browser closes them.
TEST(PageMarkup, TheReadersTextOfAPage) {
    using client::platform::PageWebView;
    // The page as it is fetched, and the markup expected from it.
    struct Case {
        const char* page;
        const char* markup;
    };
    // A line break goes between blocks but not after the last one, so two paragraphs give a single
    // <br>. A list item opens with a dot and needs no closing tag. Runs of white space shrink to
    // one space, and those at the ends are dropped. A lone < that opens no tag is text and is
    // written as an entity, while a comment that is never closed takes the rest of the page with
    // it.
    for (const Case& c : {
             Case{"<p title=\"a > b\">after</p>", "after"},
             Case{"<a href='x?a=1&b=>2'>link</a> text", "link text"},
             Case{"<p>a &lt; b &amp;&amp; c &gt; d</p>", "a &lt; b &amp;&amp; c &gt; d"},
             Case{"<p>one</p><p>two</p>", "one<br>two"},
             Case{"<ul><li>one<li>two</ul>", "· one<br>· two"},
             Case{"<h1>Head</h1>body", "<font size='28'><b>Head</b></font><br>body"},
             Case{"x<br><br>y", "x<br><br>y"},
             Case{"<head><title>t</title><style>p{}</style></head><body><script>if (a > b) '</p>';</script>shown</body>", "shown"},
             Case{"<!-- a > b -->seen<!-- gone", "seen"},
             Case{"<b>bold <i>both</b> plain", "<b>bold<i> both</i></b> plain"},
             Case{"  spaced \n\t out  ", "spaced out"},
             Case{"&#x4e00;&#20108;", "一二"},
             Case{"", ""},
             Case{"<p>1 < 2</p>", "1 &lt; 2"},
         }) {
        EXPECT_EQ(PageWebView::pageMarkup(c.page), c.markup) << c.page;
    }
    // Only the first 256 KB of a page are read.
    const std::string big = "<p>" + std::string(300 * 1024, 'x') + "</p>";
    // The limit counts the page's bytes, tags included: of the 262144 bytes read, 3 are the
    // opening <p>, which leaves 262141 letters. The closing tag lies beyond the cut and is not
    // needed.
    EXPECT_EQ(PageWebView::pageMarkup(big).size(), 256u * 1024 - 3);
    // Deep nesting gives its text; nesting beyond the parser's depth gives
    // what the parser kept, not a crash.
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "<div>";
    EXPECT_EQ(PageWebView::pageMarkup(deep + "deep"), "deep");
    // Adds to the same text, so the nesting is now 5200 deep and the input 26000 bytes long before
    // the final word.
    for (int i = 0; i < 5000; ++i) deep += "<div>";
    // Only the size is bounded, at 16 times 26007 bytes, because how much text survives depends on
    // the parser. The bound catches output that grows out of proportion to the depth.
    EXPECT_LE(PageWebView::pageMarkup(deep + "deeper").size(), 16u * (deep.size() + 7));
}

// The desktop's embedded view: the page fetched with the client's HTTP and
// its text drawn in the viewport, above the whole display tree.
TEST_F(HttpTest, TheDesktopPageViewDrawsThePagesTextAboveTheDisplayTree) {
    using client::platform::PageWebView;
    // Starts from a new Runtime, so the child counts below are not affected by what other tests
    // put on the stage.
    client::platform::Runtime::reset();
    auto& stage = client::platform::Runtime::get().stage();
    // Gives the view something to be above; on an empty stage any position would be the top one.
    stage.addChild(client::platform::Sprite::create()); // the dialogs' layers
    HttpClient http{loopback()};
    // The view gets a function that returns the client, not the client itself, so http has to
    // outlive every load.
    auto view = std::make_shared<PageWebView>([&http] { return &http; });
    int loaded = 0;
    std::vector<std::string> errors;
    view->onLoadComplete = [&] { ++loaded; };
    view->onError = [&](const std::string& e) { errors.push_back(e); };
    view->setViewport({100, 50, 400, 300});
    ASSERT_TRUE(view->view());
    // Setting the viewport is enough to put the view on the stage; no page has been loaded yet.
    EXPECT_EQ(view->view()->parent(), &stage);
    EXPECT_EQ(stage.getChildIndex(view->view().get()), stage.numChildren() - 1) << "above the display tree";
    EXPECT_EQ(view->view()->x(), 100);
    EXPECT_EQ(view->view()->y(), 50);

    // A true result means only that the load has begun; the page arrives during polling and is
    // announced through onLoadComplete.
    ASSERT_TRUE(view->load(peer_->url("/page.html")));
    ASSERT_TRUE(pollUntil([&] { return loaded > 0; }, 5000));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(view->location(), peer_->url("/page.html"));
    // The source breaks the paragraph with a newline and two spaces, which come out as a single
    // space.
    EXPECT_EQ(view->text()->text(), "<font size='28'><b>特权</b></font><br>每日 礼包<br>· 经验 +10%<br>· a &lt; b")
        << "heading, paragraph and list, without the title (a browser's tab shows it), the style, the script or the comment";
    EXPECT_LE(view->text()->x() + view->text()->width(), 400) << "the text inside the viewport";

    // A failed page: the error event, the location kept for the reload.
    ASSERT_TRUE(view->load(peer_->url("/broken.php")));
    // Waits for the error callback, since a failed page does not call onLoadComplete; the check on
    // loaded below confirms that it stayed at 1.
    ASSERT_TRUE(pollUntil([&] { return !errors.empty(); }, 5000));
    EXPECT_EQ(errors.front(), "HTTP 500");
    EXPECT_EQ(view->location(), peer_->url("/broken.php"));
    EXPECT_EQ(loaded, 1);

    // Takes the view off the stage and lets go of it, so only the Sprite added at the start
    // remains.
    view->dispose();
    EXPECT_FALSE(view->view());
    EXPECT_EQ(stage.numChildren(), 1) << "off the stage";
    // Comes last because stage was taken from this Runtime and is not to be used after the reset.
    // It also leaves nothing behind for later tests.
    client::platform::Runtime::reset();
}
