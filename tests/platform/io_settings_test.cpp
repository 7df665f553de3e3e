/*
 * Tests how settings are gathered from a JSON file and command-line flags, then read back through
 * typed getters with dotted keys. The fixture writes files into a temporary folder and turns a
 * list of texts into an argument vector for the parser. Flags are laid over the file, so the tests
 * look at the merged result, at what a getter gives when the value does not fit, and at what is
 * logged on the way. Bad input has to end in a false result and an error text, never in an abort.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "io_test_support.h"
#include "platform/Settings.h"

using client::platform::Settings;

namespace {

struct SettingsTest : ::testing::Test {
    iotest::TempDir dir{"settings"};
    std::filesystem::path write(const std::string& name, const std::string& text) {
        auto p = dir.path() / name;
        std::ofstream(p) << text;
        return p;
    }
    // Puts a program name in front, as a real command line has one. args is a copy, and argv
    // points into its strings, so args must not change once the pointers are taken.
    bool parse(Settings& s, std::vector<std::string> args, const std::filesystem::path& def = {},
               std::vector<std::string>* rest = nullptr, std::string* error = nullptr) {
        args.insert(args.begin(), "client");
        std::vector<const char*> argv;
        for (auto& a : args) argv.push_back(a.c_str());
        return s.parseCommandLine(static_cast<int>(argv.size()), argv.data(), def, rest, error);
    }
};

TEST_F(SettingsTest, FlagsOverrideTheFileWithTypedValuesAndDottedKeys) {
    auto file = write("a.json", R"({"login":{"host":"10.0.0.1","port":8001},"edition":"desktop","fps":60})");
    Settings s;
    std::vector<std::string> rest;
    // Covers both spellings, "--set key=value" and "--set=key=value". For fps the file says 60,
    // the first flag 30 and the second 45, so 45 remains.
    ASSERT_TRUE(parse(s,
                      {"--headless", "--settings", file.string(), "--set", "login.port=9001", "--set=edition=android",
                       "--set", "window.size.w=1366", "--set", "sound=false", "--set", "zone=0123", "--set",
                       "fps=30", "--set", "fps=45"},
                      {}, &rest));
    EXPECT_EQ(s.getString("login.host"), "10.0.0.1");
    EXPECT_EQ(s.getInt("login.port"), 9001);
    EXPECT_EQ(s.getString("edition"), "android");
    EXPECT_EQ(s.getInt("window.size.w"), 1366);
    EXPECT_FALSE(s.getBool("sound", true));
    EXPECT_EQ(s.getString("zone"), "0123"); // not a JSON number: kept as the text typed
    EXPECT_EQ(s.getInt("fps"), 45);         // the last flag wins
    // Arguments the settings do not know are handed back for others to read, without the program
    // name.
    EXPECT_EQ(rest, std::vector<std::string>{"--headless"});
}

TEST_F(SettingsTest, GettersGiveDefaultsForMissingKeysAndOtherTypes) {
    // A braced list made up of [text, value] pairs becomes a JSON object, so "a" holds an object,
    // while {1, 2} stays an array.
    Settings s(nlohmann::json{{"a", {{"b", "text"}}}, {"n", 3}, {"f", 2.5}, {"list", {1, 2}}});
    EXPECT_EQ(s.getInt("a.b", 7), 7);
    EXPECT_EQ(s.getInt("missing", -1), -1);
    EXPECT_EQ(s.getInt("a.b.c", 5), 5); // a path through a text
    // A number can be read as text, but not every conversion is made: 2.5 read as a whole number
    // gives the default 9 rather than 2, and a list read as text gives "x".
    EXPECT_EQ(s.getString("n"), "3");
    EXPECT_EQ(s.getInt("f", 9), 9);
    EXPECT_DOUBLE_EQ(s.getDouble("f"), 2.5);
    EXPECT_EQ(s.getString("list", "x"), "x");
    EXPECT_TRUE(s.get("nothing").is_null());
    EXPECT_FALSE(s.has(""));
    EXPECT_TRUE(s.has("a.b"));
}

TEST_F(SettingsTest, DefaultFileIsReadOnlyWhenPresentAndANamedMissingFileIsAnError) {
    Settings a;
    // The default file is optional, so its absence is a success that leaves the settings empty. A
    // file named by --settings was asked for, so its absence is an error.
    EXPECT_TRUE(parse(a, {}, dir.path() / "none.json"));
    EXPECT_TRUE(a.root().empty());

    Settings b;
    EXPECT_TRUE(parse(b, {}, write("client.settings.json", R"({"x":1})")));
    EXPECT_EQ(b.getInt("x"), 1);

    iotest::LogCapture logs;
    Settings c;
    std::string error;
    EXPECT_FALSE(parse(c, {"--settings", (dir.path() / "gone.json").string(), "--set", "y=2"}, {}, nullptr, &error));
    EXPECT_NE(error.find("gone.json"), std::string::npos) << error;
    EXPECT_TRUE(logs.hasProblem({"gone.json"}));
    EXPECT_EQ(c.getInt("y"), 2); // the flags still apply
}

TEST_F(SettingsTest, BrokenInputIsReportedNotFatal) {
    struct Case {
        std::vector<std::string> args;
        std::string errorHas;
    };
    auto broken = write("broken.json", "{not json");
    auto array = write("array.json", "[1,2]");
    // The two file cases separate text that is no JSON from valid JSON with the wrong root. The
    // flag cases cover a missing "=", an empty part in a dotted key, and --set as the last
    // argument with nothing behind it.
    const std::vector<Case> cases = {
        {{"--settings", broken.string()}, "not JSON"},
        {{"--settings", array.string()}, "not a JSON object"},
        {{"--set", "novalue"}, "malformed"},
        {{"--set", "a..b=1"}, "malformed"},
        {{"--set"}, "needs a value"},
    };
    for (const auto& c : cases) {
        // Names the case by its last argument in any failure message.
        SCOPED_TRACE(c.args.back());
        Settings s;
        std::string error;
        EXPECT_FALSE(parse(s, c.args, {}, nullptr, &error));
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
    }
}

TEST_F(SettingsTest, SecretValuesNeverReachTheLog) {
    iotest::LogCapture logs;
    // All secret values start with "K-", so one search finds any leak. The key names vary in case
    // and position (signKey, userPassword, TOKEN), so matching must not depend on one exact
    // spelling.
    auto file = write("s.json", R"({"sdk":{"signKey":"K-111"},"login":{"host":"h"}})");
    Settings s;
    ASSERT_TRUE(parse(s, {"--settings", file.string(), "--set", "sdk.signKey=K-222", "--set", "pay.secret=K-333",
                          "--set", "userPassword=K-444", "--set", "push.TOKEN=K-555", "--set", "login.port=8001"}));
    EXPECT_EQ(s.getString("sdk.signKey"), "K-222");
    std::string dump = s.redactedDump();
    for (const auto& line : logs.lines()) EXPECT_EQ(line.message.find("K-"), std::string::npos) << line.message;
    EXPECT_EQ(dump.find("K-"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"host\":\"h\""), std::string::npos) << dump;
    EXPECT_TRUE(logs.mentions("login.port = 8001")); // ordinary values are shown
    // A malformed flag is named by its key part only.
    Settings t;
    // The key part is empty here, so a log line must not help the reader by repeating the whole
    // flag.
    EXPECT_FALSE(t.applyOverride("=K-666"));
    for (const auto& line : logs.lines()) EXPECT_EQ(line.message.find("K-666"), std::string::npos);
}

TEST_F(SettingsTest, SecretsInsideARecordOrListAreHiddenToo) {
    iotest::LogCapture logs;
    Settings s;
    // Neither "sdk" nor "servers" sounds secret by itself; the secret keys sit inside the JSON
    // values. Hiding by the flag's own key would miss them, so records and lists have to be
    // walked.
    ASSERT_TRUE(parse(s, {"--set", R"(sdk={"signKey":"K-1","channel":"c"})", "--set",
                          R"(servers=[{"host":"h1","password":"K-2"},{"host":"h2","token":"K-3"}])"}));
    EXPECT_EQ(s.getString("sdk.signKey"), "K-1"); // the value itself is kept
    EXPECT_EQ(s.get("servers")[0]["password"], "K-2");
    for (const auto& line : logs.lines()) EXPECT_EQ(line.message.find("K-"), std::string::npos) << line.message;
    // Hiding works key by key: harmless neighbours of a secret stay readable.
    EXPECT_TRUE(logs.mentions("\"channel\":\"c\""));
    std::string dump = s.redactedDump();
    EXPECT_EQ(dump.find("K-"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"host\":\"h2\""), std::string::npos) << dump;
}

TEST_F(SettingsTest, AWholeNumberBeyondTheSignedRangeGivesTheDefault) {
    // The first number is 2^64 - 1, which JSON holds as unsigned and which does not fit a signed
    // 64-bit result. The second, 2^63 - 1, is the largest that fits and must come through
    // unchanged.
    Settings s(nlohmann::json{{"big", 18446744073709551615ull}, {"max", 9223372036854775807ull}});
    EXPECT_EQ(s.getInt("big", 7), 7); // not wrapped to -1
    EXPECT_EQ(s.getInt("max", 7), INT64_MAX);
}

TEST_F(SettingsTest, NestingBeyondTheLimitIsAClearErrorNotAStackOverflow) {
    // 200000 nested lists would exhaust the stack of a reader that recurses once per level. The
    // limit is tried through a file and through a flag.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    auto file = write("deep.json", "{\"x\":" + deep + "}");
    Settings s;
    std::string error;
    EXPECT_FALSE(parse(s, {"--settings", file.string()}, {}, nullptr, &error));
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;

    Settings t;
    EXPECT_FALSE(parse(t, {"--set", "x=" + deep}, {}, nullptr, &error));
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
    // A refused value leaves no trace under its key.
    EXPECT_FALSE(t.has("x"));

    // Brackets inside texts are no nesting; a depth within the limit is read.
    Settings u;
    // The real depth is 200. The innermost text holds four more opening brackets that are never
    // closed, so a count that ignored quoting would come out wrong.
    const std::string fine = std::string(200, '[') + "\"[[[{\"" + std::string(200, ']');
    EXPECT_TRUE(parse(u, {"--set", "y=" + fine}, {}, nullptr, &error)) << error;
    EXPECT_TRUE(u.get("y").is_array());
}

TEST_F(SettingsTest, ValuesOfTheWrongTypeOrOutOfRangeWarnAndGiveTheDefault) {
    iotest::LogCapture logs;
    Settings s;
    ASSERT_TRUE(parse(s, {"--set", "login.port=99999", "--set", "wide=4294975297", "--set", "ok=8001", "--set",
                          "folders.application=42", "--set", "folders.documents=\"/tmp/d\""}));
    // The default 0 lies outside 1..65535 itself: the range applies to the stored value, and the
    // default is returned as given.
    EXPECT_EQ(s.getInt("login.port", 0, 1, 65535), 0);
    EXPECT_TRUE(logs.hasProblem({"login.port", "99999", "1..65535"}));
    // Cut to 32 bits, 4294975297 would become 8001 and pass, so the range has to be checked on the
    // full value.
    EXPECT_EQ(s.getInt("wide", 0, 1, 65535), 0); // 2^32 + 8001 is not port 8001
    EXPECT_EQ(s.getInt("ok", 0, 1, 65535), 8001);
    EXPECT_EQ(s.getPath("folders.application", "/app"), "/app");
    EXPECT_TRUE(logs.hasProblem({"folders.application"}));
    // The flag's value was typed with quotes and so read as a JSON text; the quotes are not part
    // of the path.
    EXPECT_EQ(s.getPath("folders.documents"), "/tmp/d");
}

TEST_F(SettingsTest, SetReplacesAPlainValueOnTheWayAndRemoveForgets) {
    Settings s(nlohmann::json{{"a", 1}});
    // "a" holds the number 1, which cannot have children, so set replaces it with an object
    // holding "b".
    s.set("a.b", "x");
    EXPECT_EQ(s.getString("a.b"), "x");
    EXPECT_TRUE(s.remove("a.b"));
    EXPECT_FALSE(s.has("a.b"));
    // Removing a path whose parent does not exist reports false and changes nothing.
    EXPECT_FALSE(s.remove("a.b.c"));
}

} // namespace
