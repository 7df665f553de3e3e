// End-to-end: the client as its executable wires it (the App driver with the
// common flags, the entry object, the built-in load worker), headless, with
// the test server on loopback as update service and content server. It
// reaches the login state; the tree dump shows the game root's layers.
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "TestServerRun.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/LoadWorkerModuleCheck.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "engine/SystemUtil.h"
#include "network/TcpSock.h"
#include "platform/App.h"
#include "platform/Digest.h"
#include "platform/Files.h"
#include "platform/NativeExtensions.h"
#include "platform/Runtime.h"
#include "worker/LoadWorker.h"
#include "worker/LoadWorkerModule.h"

using namespace client;
namespace fs = std::filesystem;

namespace {

// Each test starts a loopback server from a JSON scenario, points the client at it through a --set
// flag and runs the client to its end inside the test process. runClient copies the results into a
// ClientRun before it resets the client's static state, because the runs share one process. The
// tests then compare that copy with the scenario and with the requests the server recorded. Every
// run gets a scratch folder emptied beforehand, so no result carries over on disk.
struct ClientRun {
    int exitCode = -1;
    int progress = -1;
    std::string cdn;
    // Stays empty when the client has no check result; an empty optional never equals a string, so
    // the comparison in the test then fails.
    std::optional<std::string> moduleCheck;
    nlohmann::json tree;
};

// Runs the client in this process as main() does, with its documents and
// storage folders in the scratch folder.
ClientRun runClient(const fs::path& scratch, std::vector<std::string> flags) {
    // The last argument 1 overwrites a value already in the environment, so the folders of the
    // user running the tests are not used. The setting is process-wide and lasts until the next
    // call replaces it.
    setenv("XDG_DOCUMENTS_DIR", (scratch / "documents").c_str(), 1);
    setenv("XDG_DATA_HOME", (scratch / "storage").c_str(), 1);
    const fs::path tree = scratch / "tree.json";
    std::vector<std::string> args = {"client", "--headless", "--frames", "600", "--dump-tree", tree.string(),
                                     "--set", "folders.application=" + std::string(CLIENT_TEST_SOURCE_DIR),
                                     "--set", "app.id=com.ostrel.e2e", "--set", "app.version=1.0.0",
                                     // The test server's HTTP side is plain http on loopback.
                                     "--set", "http.plainHttpHosts=[\"127.0.0.1\"]",
                                     "--settings", (scratch / "none.json").string()};
    // The extra flags have to be in place before argv is built: argv holds pointers into these
    // strings, and growing args afterwards could leave them dangling.
    args.insert(args.end(), flags.begin(), flags.end());
    // The temporary stream is closed at the end of this statement, so the empty settings object is
    // on disk before the client starts.
    std::ofstream(scratch / "none.json") << "{}";
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());

    ClientRun out;
    {
        platform::App app("client", platform::App::HeadlessClock::Manual);
        // A failed start leaves exitCode at -1 and tree as null.
        if (!app.start(int(argv.size()), argv.data())) return out;
        auto& runtime = app.runtime();
        runtime.setService(std::make_shared<platform::NativeExtensions>());
        LoadWorkerModule::registerBuiltin();
        Brov_Main::create(runtime, app.settings()).start();
        out.exitCode = app.run();
        // Progress, CDN address and module check live in the client's statics, so they are read
        // after run() and before the resets below.
        out.progress = Brov_Main::g_gameProc;
        out.cdn = AssetManager::szRemoteCDNUrl;
        out.moduleCheck = Brov_Main::current()->loadWorkerCheck();
        Brov_Main::reset();
        Game::reset();
        LoadWorker::resetForTest();
        TcpSock::resetForTest();
        StageEngine::reset();
        AssetManager::szRemoteCDNUrl.clear();
    }
    std::ifstream in(tree);
    // With exceptions off, a missing or malformed dump gives a discarded value instead of a throw,
    // and is_object() is then false for it.
    out.tree = nlohmann::json::parse(in, nullptr, false);
    return out;
}

// Searches depth first, the node before its children, so the first match wins when a name occurs
// twice. The result points into the given tree and is valid only as long as that tree; nullptr
// means no match.
const nlohmann::json* findNamed(const nlohmann::json& node, const std::string& name) {
    if (node.is_object() && node.value("name", "") == name) return &node;
    if (node.is_object() && node.contains("children"))
        for (const auto& c : node["children"])
            if (auto* f = findNamed(c, name)) return f;
    return nullptr;
}

fs::path scratchFor(const std::string& name) {
    fs::path p = fs::path(CLIENT_TEST_BINARY_DIR) / "e2e" / ("clientrun_" + name);
    // Clears what an earlier run left, such as a tree.json that would be read as this run's dump.
    // A folder that does not exist yet is no error here.
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

} // namespace

TEST(ClientStartE2E, LaunchedWithCdnRefusesAModuleWithTheWrongCrcAndReachesLogin) {
    nlohmann::json scenario = {
        {"name", "client_start_cdn"},
        {"timeout_ms", 20000},
        {"steps", nlohmann::json::array({{{"on", {{"http", std::string("/") + LoadWorkerModuleCheck::kModulePath}}}}})},
        {"http", {{"static", std::string(CLIENT_TEST_SOURCE_DIR)}, {"routes", nlohmann::json::object()}}},
    };
    e2e::TestServerRun server("client_start_cdn", scenario);
    ASSERT_TRUE(server.started());
    const fs::path scratch = scratchFor("cdn");
    // The saved manifest wants another module than the application carries;
    // the content server only has the application's copy, whose CRC differs.
    const fs::path own = scratch / "documents" / "client" / "Ostrel" / "com_ostrel_e2e_1_0_0";
    nlohmann::json manifest = {{"files", {{LoadWorkerModuleCheck::kModulePath, {{"crc", 4242}}}}}};
    platform::writeFile(own / "lastversion.json", manifest.dump());

    const std::string cdn = "http://127.0.0.1:" + std::to_string(server.httpPort()) + "/";
    auto run = runClient(scratch, {"--set", "cdn=" + cdn});
    EXPECT_EQ(server.finish(), 0);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.progress, Brov_Main::PROG_LOGIN);
    EXPECT_EQ(run.cdn, cdn);
    EXPECT_EQ(run.moduleCheck, "download refused: CRC-32 differs");
    EXPECT_FALSE(platform::fileExists(own / LoadWorkerModuleCheck::kModulePath));

    // The tree: the game root's seven layers under the stage.
    ASSERT_TRUE(run.tree.is_object());
    const auto* game = findNamed(run.tree, "Game");
    ASSERT_NE(game, nullptr);
    std::vector<std::string> layers;
    for (const auto& c : (*game)["children"]) layers.push_back(c.value("name", ""));
    // Compares order as well as names, so a moved, added or missing layer fails.
    EXPECT_EQ(layers, (std::vector<std::string>{"gamemap", "Game.bagcgroundsprite", "Game.UIRoot", "Game.OverUIRoot",
                                                "Game.displayobj.name.guildlayer", "Game.TopBGLayer", "Game.LoadMapUI"}));
    const auto* background = findNamed(run.tree, "Game.background");
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->value("visible", false));
}

TEST(ClientStartE2E, UpdateServiceAnswers) {
    struct Case {
        const char* name;
        nlohmann::json route;
        // True only where the body is a JSON object with a content address; the other answers must
        // leave the CDN address empty and still let the client reach login.
        bool givesCdn;
    } cases[] = {
        {"json", {{"json", {{"content", "http://cdn.example/"}}}}, true},
        {"notjson", {{"text", "<html>maintenance</html>"}}, false},
        {"nochange", {{"text", "nochange"}}, false},
        {"error", {{"status", 500}, {"text", "oops"}}, false},
    };
    for (const auto& c : cases) {
        nlohmann::json scenario = {
            {"name", std::string("client_update_") + c.name},
            {"timeout_ms", 20000},
            {"steps", nlohmann::json::array({{{"on", {{"http", "/getUpdate.php"}}}}})},
            {"http", {{"routes", {{"/getUpdate.php", c.route}}}}},
        };
        e2e::TestServerRun server(std::string("client_update_") + c.name, scenario);
        ASSERT_TRUE(server.started()) << c.name;
        auto run = runClient(scratchFor(std::string("update_") + c.name),
                             {"--set", "services.url=http://127.0.0.1:" + std::to_string(server.httpPort())});
        EXPECT_EQ(server.finish(), 0) << c.name;
        EXPECT_EQ(run.progress, Brov_Main::PROG_LOGIN) << c.name;
        EXPECT_EQ(run.cdn, c.givesCdn ? "http://cdn.example/" : "") << c.name;
        // Without this flag the loop would pass unnoticed when the client never sent the request.
        bool asked = false;
        for (const auto& line : server.record()) {
            if (line.value("path", "") != "/getUpdate.php") continue;
            asked = true;
            EXPECT_EQ(line.value("query", ""), "ver=&plat=android&appid=com.ostrel.e2e&appver=1.0.0") << c.name;
        }
        EXPECT_TRUE(asked) << c.name;
    }
}
