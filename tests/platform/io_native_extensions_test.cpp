/*
 * Checks the path from a named native call to an installed extension and the way back for status
 * reports. Scripted extensions stand in for the platform side: calls are answered at once, while
 * reports are queued by emit and reach listeners when the registry is polled. The tests therefore
 * emit first, poll next and compare last. They also pin down failures, which come back as null,
 * and lifetimes, since an extension can outlive the registry it was installed in.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "io_test_support.h"
#include "platform/NativeExtensions.h"
#include "platform/Poll.h"
#include "platform/ScriptedExtension.h"

using namespace client::platform;

namespace {

TEST(NativeExtensions, CallsGoToTheInstalledExtensionAndMissingOnesGiveNull) {
    NativeExtensions ext;
    EXPECT_TRUE(ext.call("deviceInfo", "getDeviceid").is_null()); // the desktop edition has none
    auto device = std::make_shared<ScriptedExtension>();
    device->on("getDeviceid", nlohmann::json("dev-1"));
    device->on("echo", [](const nlohmann::json& args) { return args; });
    ext.install("deviceInfo", device);
    EXPECT_EQ(ext.call("deviceInfo", "getDeviceid"), "dev-1");
    // The arguments come back unchanged, which shows that they reach the handler as given.
    EXPECT_EQ(ext.call("deviceInfo", "echo", {{"a", 1}}), (nlohmann::json{{"a", 1}}));
    EXPECT_TRUE(ext.call("deviceInfo", "unknownMethod").is_null());
    EXPECT_EQ(device->callCount("getDeviceid"), 1u);
    ext.uninstall("deviceInfo");
    EXPECT_TRUE(ext.call("deviceInfo", "getDeviceid").is_null());
}

TEST(NativeExtensions, AThrowingExtensionGivesNullAndALogLine) {
    iotest::LogCapture logs;
    NativeExtensions ext;
    auto sdk = std::make_shared<ScriptedExtension>();
    sdk->on("login", [](const nlohmann::json&) -> nlohmann::json { throw std::runtime_error("no context"); });
    ext.install("jwSdk", sdk);
    EXPECT_TRUE(ext.call("jwSdk", "login").is_null());
    // hasProblem joins tag and message and looks at Warn and above, so extension, method and
    // exception text must all be in one such line.
    EXPECT_TRUE(logs.hasProblem({"jwSdk.login", "no context"}));
}

TEST(NativeExtensions, StatusReportsFromAnyThreadArriveInOrderFromPoll) {
    NativeExtensions ext;
    auto net = std::make_shared<ScriptedExtension>();
    ext.install("deviceInfo", net);
    std::vector<std::string> got;
    int listener = ext.addStatusListener([&](const ExtensionStatus& s) { got.push_back(s.extension + ":" + s.code + ":" + s.level); });
    net->emit("networkChange", "WIFI");
    // Joining before going on fixes the order of the two reports, so WIFI must be delivered before
    // NO although they come from different threads.
    std::thread([&] { net->emit("networkChange", "NO"); }).join();
    EXPECT_TRUE(got.empty()); // nothing before the frame loop polls
    PollRegistry::pollAll();
    EXPECT_EQ(got, (std::vector<std::string>{"deviceInfo:networkChange:WIFI", "deviceInfo:networkChange:NO"}));
    ext.removeStatusListener(listener);
    // With the listener gone this report has no receiver, and the count stays at the 2 entries
    // from before.
    net->emit("x", "y");
    PollRegistry::pollAll();
    EXPECT_EQ(got.size(), 2u);
}

TEST(NativeExtensions, ListenersMayRemoveThemselvesAndEmittersOutliveTheRegistry) {
    auto sdk = std::make_shared<ScriptedExtension>();
    {
        NativeExtensions ext;
        ext.install("jwSdk", sdk);
        int calls = 0, other = 0;
        // The listener captures self by reference, because its id is known only after
        // addStatusListener returns. By the time it runs, self holds the real id.
        int self = 0;
        self = ext.addStatusListener([&](const ExtensionStatus&) {
            ++calls;
            ext.removeStatusListener(self);
        });
        ext.addStatusListener([&](const ExtensionStatus&) { ++other; });
        sdk->emit("1", "a");
        sdk->emit("2", "b");
        // Two reports meet two listeners. The first listener leaves during report 1, giving calls
        // = 1, while the second must still see both, giving other = 2.
        ext.poll();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(other, 2);
    }
    sdk->emit("late", "report"); // the registry is gone: dropped, not a crash
}

} // namespace

TEST(ScriptedExtensionScript, AnswersFailuresAndReportsAfterACall) {
    std::string error;
    // Each entry under "after" is a [code, level] pair emitted once the named call was made. Here
    // login leads to two reports, in the order listed.
    auto sdk = ScriptedExtension::fromJson(nlohmann::json::parse(R"({
        "answers": {"get_channel_label": "abc"},
        "fail": ["exit"],
        "after": {"login": [["login_success", "{\"userID\":\"1\"}"], ["x", "y"]]}})"),
                                           &error);
    ASSERT_NE(sdk, nullptr) << error;
    NativeExtensions ext;
    ext.install("sdk", sdk);
    std::vector<std::string> got;
    ext.addStatusListener([&](const ExtensionStatus& s) { got.push_back(s.code + " " + s.level); });
    EXPECT_EQ(ext.call("sdk", "get_channel_label"), "abc");
    EXPECT_TRUE(ext.call("sdk", "exit").is_null());
    ext.call("sdk", "login", nlohmann::json::array());
    PollRegistry::pollAll();
    EXPECT_EQ(got, (std::vector<std::string>{R"(login_success {"userID":"1"})", "x y"}));
    // A call that is scripted to fail is counted like one that succeeds.
    EXPECT_EQ(sdk->callCount("exit"), 1u);

    // Each text breaks one rule of the script format: the root is a list, answers is a number, a
    // fail entry is not a text, and a report has one element instead of two.
    for (const char* bad : {"[]", R"({"answers": 3})", R"({"fail": [1]})", R"({"after": {"login": [["only"]]}})"}) {
        error.clear();
        EXPECT_EQ(ScriptedExtension::fromJson(nlohmann::json::parse(bad), &error), nullptr) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}
