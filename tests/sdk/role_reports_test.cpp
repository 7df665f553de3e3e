// The role data reports to the channel SDK and to analytics.
#include <algorithm>
#include "../core/ShellFixture.h"

#include "com/ostrel/RoleReport.h"
#include "com/qk/GameProxy.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "core/MsgProc_Mission.h"
#include "ui/lua/LuaScript.h"
#include "network/Struct.h"

using namespace client;
using shelltest::ShellFixture;

namespace {

// Checks the role data sent on two separate ways: jwSdk builds the channel's set_role_data from
// jwObj, and deviceInfo builds the analytics report from its own roleData. Tests fill those
// records, trigger a report by a direct call, a server message, leaving or paying, and then read
// back the calls that the scripted extensions recorded. The report's _id names its occasion. The
// flags setRoleDataSuc and boEnterServer carry over from one call to the next and decide what a
// later check or payment sends, so the order of calls within a test matters.
class RoleReports : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        startToLogin("android");
        device = std::make_shared<platform::ScriptedExtension>();
        extensions->install(deviceInfo::kExtension, device);
        // Set before the login event, and to something other than "test", the label under which no
        // channel report goes out.
        channelSdk->on("get_channel_label", nlohmann::json("abc"));
        channelSdk->emit("login_success", R"({"userID":"u1","channelUserID":"c9","token":"t"})");
        rt().runFrames(1, 16);
        // A fatal failure in SetUp keeps the test body from running, so no test works on a shell
        // that is not logged in.
        ASSERT_TRUE(jwSdk::isSDKLogined);
    }
    // The channel reports sent so far, parsed.
    std::vector<nlohmann::json> channelReports() const {
        std::vector<nlohmann::json> out;
        for (const auto& [m, args] : channelSdk->calls())
            if (m == "set_role_data") out.push_back(nlohmann::json::parse(args[0].get<std::string>()));
        return out;
    }
    std::vector<nlohmann::json> analyticsReports() const {
        std::vector<nlohmann::json> out;
        // Here the JSON text is the second argument, since the first names the kind of report.
        for (const auto& [m, args] : device->calls())
            if (m == "dataStatitics" && args[0] == "roleData") out.push_back(nlohmann::json::parse(args[1].get<std::string>()));
        return out;
    }
    std::shared_ptr<platform::ScriptedExtension> device;
};

TEST_F(RoleReports, AbsentKeysGoOutWithTheirDefaultsAndTheServerTagIsDropped) {
    jwSdk& sdk = jwSdk::getMe();
    // Five keys go in and 22 come out. Filled-in defaults are text, such as "0" for power, while
    // the given level 35 stays a number.
    sdk.jwObj = {{"roleId", "5"}, {"roleName", "[S1]阿明"}, {"zoneId", "3"}, {"roleLevel", 35}, {"_id", ""}};
    sdk.setExtRoleData();
    auto sent = channelReports();
    ASSERT_EQ(sent.size(), 1u);
    const nlohmann::json& r = sent[0];
    EXPECT_EQ(r.size(), 22u);
    EXPECT_EQ(r["roleName"], "阿明");
    EXPECT_EQ(r["roleLevel"], 35); // a filled value keeps its number
    EXPECT_EQ(r["power"], "0");
    EXPECT_EQ(r["friendlist"], "无");
    EXPECT_EQ(r["partyName"], "无帮派");
    EXPECT_EQ(r["rolepos"], "-1");
    EXPECT_TRUE(sdk.setRoleDataSuc);

    deviceInfo::roleData = {{"roleName", "[S1]阿明"}};
    deviceInfo::setExtRoleData();
    auto analytics = analyticsReports();
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0].size(), 11u); // twelve keys, "_id" absent stays absent
    EXPECT_EQ(analytics[0]["roleName"], "阿明");
    EXPECT_EQ(analytics[0]["userId"], "");
}

// The server's script opens "gameCenterDialog": the editions named in the
// settings tell the channel SDK of the game centre, the others nothing.
TEST_F(RoleReports, TheGameCentreIsReportedByTheEditionsOfTheSetting) {
    // This flag and LuaScript's settings are static and outlast the test, so its last two lines
    // put them back.
    Brov_Main::ClientMapchangeComplete = true;
    auto serverOpens = [] {
        const std::string text = "opendialog`gameCenterDialog`1";
        // A 16-byte head comes before the text. The command is stored high byte first: 2329 is
        // 0x0919, so byte 6 is 0x09 and byte 7 is 0x19. Byte 12 holds the text length, here 29,
        // and as a single byte it can describe at most 255.
        platform::Bytes b(16 + text.size(), 0);
        b[6] = 2329 >> 8;
        b[7] = 2329 & 0xFF;
        b[12] = uint8_t(text.size());
        std::copy(text.begin(), text.end(), b.begin() + 16);
        MsgProc_Mission::ProcessMsg(2329, b);
    };
    serverOpens();
    settings.set("script.gameCenterAppIds", nlohmann::json::array({"com.other.app"}));
    // Changing the setting alone does nothing for LuaScript; the list has to be applied before the
    // next message.
    LuaScript::applySettings(settings);
    serverOpens();
    // Covers both messages so far: the one with no list applied and the one whose list names only
    // another app.
    EXPECT_TRUE(channelReports().empty());
    settings.set("script.gameCenterAppIds", nlohmann::json::array({"com.other.app", deviceInfo::getAppID()}));
    LuaScript::applySettings(settings);
    serverOpens();
    auto sent = channelReports();
    ASSERT_EQ(sent.size(), 1u);
    // The whole report is this one key; the defaults of a role report are not added.
    EXPECT_EQ(sent[0], (nlohmann::json{{"_id", "gameCenter"}}));
    LuaScript::applySettings(platform::Settings{});
    Brov_Main::ClientMapchangeComplete = false;
}

TEST(RoleReportRules, ServerTag) {
    // The result is the piece between the first and the second "]", so "[a]b]c" gives "b". No
    // opening bracket is needed, as "]x" shows, and when that piece is empty, as in "abc]", the
    // name stays whole.
    const std::pair<const char*, const char*> cases[] = {
        {"[S1]阿明", "阿明"}, {"abc]", "abc]"}, {"abc", "abc"}, {"[a]b]c", "b"}, {"]x", "x"}, {"", ""}};
    for (const auto& [in, out] : cases) EXPECT_EQ(RoleReport::withoutServerTag(in), out) << in;
}

TEST_F(RoleReports, AReportWithoutARoleIdIsRefusedUnlessItIsTheActiveOne) {
    jwSdk& sdk = jwSdk::getMe();
    sdk.jwObj = {{"roleName", "x"}, {"zoneId", "3"}, {"_id", "levelUp"}};
    // Starts as true so that the refusal can be seen to clear it.
    sdk.setRoleDataSuc = true;
    sdk.setExtRoleData();
    EXPECT_TRUE(channelReports().empty());
    EXPECT_FALSE(sdk.setRoleDataSuc); // the pay role check is armed again
    sdk.jwObj["_id"] = "active";
    sdk.setExtRoleData();
    auto sent = channelReports();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["roleId"], "0");

    // Under the test label nothing goes out.
    channelSdk->on("get_channel_label", nlohmann::json("test"));
    // This record has a role id and would otherwise be sent, so the count staying at 1 is due to
    // the label alone.
    sdk.jwObj = {{"roleId", "5"}, {"roleName", "x"}, {"zoneId", "3"}, {"_id", ""}};
    sdk.setExtRoleData();
    EXPECT_EQ(channelReports().size(), 1u);
}

TEST_F(RoleReports, FirstCompleteSetEntersTheServerThenLaterChecksReportEmptyKinds) {
    jwSdk& sdk = jwSdk::getMe();
    // The script calls that go to the server (2330: the call text after 16 bytes).
    std::vector<std::string> asked;
    // The observer is static and holds a reference to the local list, so it must be cleared before
    // the test returns.
    Struct::sendObserver = [&asked](const Struct& m) {
        const auto b = m.GetData();
        if (m.cmd() == 2330 && b.size() > 16) asked.emplace_back(b.begin() + 16, std::find(b.begin() + 16, b.end(), 0));
    };
    sdk.jwObj = {{"roleId", "5"}, {"roleName", "x"}, {"roleLevel", 3}, {"zoneId", "3"}};
    sdk.checkExtendData();
    EXPECT_EQ(asked, std::vector<std::string>{"getonlineinfo(enterServer)"});
    EXPECT_TRUE(channelReports().empty()); // the channel waits 1500 ms for the online info
    // Stops one millisecond short of the delay; the 2 ms further down bring the total to 1501 and
    // release the report.
    rt().runFrames(1, 1499);
    EXPECT_TRUE(channelReports().empty());
    // Filled in during the wait and still sent, which shows that the report takes its values when
    // it goes out, not when it was scheduled.
    sdk.jwObj["onLineDuration"] = 77;
    rt().runFrames(1, 2);
    auto sent = channelReports();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["_id"], "enterServer");
    EXPECT_EQ(sent[0]["onLineDuration"], 77);
    // The entry has already been reported, so this check sends at once, without the delay and with
    // an empty _id.
    sdk.checkExtendData();
    ASSERT_EQ(channelReports().size(), 2u);
    EXPECT_EQ(channelReports()[1]["_id"], "");

    deviceInfo::roleData = {{"roleId", "5"}, {"roleName", "x"}, {"roleLevel", 3}, {"zoneId", "3"}};
    deviceInfo::checkExtendData();
    ASSERT_EQ(analyticsReports().size(), 1u);
    EXPECT_EQ(analyticsReports()[0]["_id"], "enterServer"); // analytics at once
    Struct::sendObserver = nullptr;
}

// The "leave" report goes out with the last role's values; then the stay ends.
TEST_F(RoleReports, LeavingReportsTheRoleBeforeEmptyingIt) {
    jwSdk& sdk = jwSdk::getMe();
    sdk.jwObj = {{"roleId", "5"}, {"roleName", "x"}, {"roleLevel", 3}, {"zoneId", "3"}};
    sdk.setBoEnterServer(true);
    // The two records differ in roleId to keep them apart. Analytics replaces the name with
    // "noname" and calls the occasion "leaveServer", while the channel keeps "x" and says "leave".
    deviceInfo::roleData = {{"zoneId", "3"}, {"roleName", "x"}, {"roleId", "9"}, {"zoneName", "z"}};
    Brov_Main::toSelectServer();
    auto sent = channelReports();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["_id"], "leave");
    EXPECT_EQ(sent[0]["roleName"], "x");
    EXPECT_TRUE(sdk.jwObj.empty());
    EXPECT_FALSE(sdk.boEnterServer());
    auto analytics = analyticsReports();
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0]["_id"], "leaveServer");
    EXPECT_EQ(analytics[0]["roleName"], "noname");
}

TEST_F(RoleReports, PayRoleCheckReportsOnceUntilARefusal) {
    jwSdk& sdk = jwSdk::getMe();
    // The two zones differ so that a swap would show: nSvrZoneid goes out as serverId and
    // nTrueZoneid as zoneId.
    Brov_Main::nSvrZoneid = "12";
    Brov_Main::nTrueZoneid = "7";
    // The role chosen by the login answer leaves the chosen name empty, and
    // an older name may stay in the record: the main player's name is sent.
    Brov_Main::selectrolename = "";
    sdk.jwObj["roleName"] = "旧名";
    Game::mainPlayer().m_szName = "阿明";
    // The role id is the first four bytes, low byte first, which gives 5; all eight read as one
    // number would give 4294967301.
    Brov_Main::setDwUserOnlyId(platform::Bytes{0x05, 0, 0, 0, 0x01, 0, 0, 0});
    sdk.pay(600, 1, "{}", "u");
    // The first payment's report was accepted, so this one sends none; a refused report would arm
    // the check again.
    sdk.pay(600, 1, "{}", "u");
    auto sent = channelReports();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["_id"], "payCheckRole");
    EXPECT_EQ(sent[0]["roleId"], "5");
    EXPECT_EQ(sent[0]["zoneId"], "7");
    EXPECT_EQ(sent[0]["serverId"], "12");
    EXPECT_EQ(sent[0]["roleName"], "阿明");
    ASSERT_EQ(analyticsReports().size(), 1u);
    EXPECT_EQ(analyticsReports()[0]["_id"], "payCheckRole");
    EXPECT_EQ(analyticsReports()[0]["roleName"], "阿明");
}

} // namespace
