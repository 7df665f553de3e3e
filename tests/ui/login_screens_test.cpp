// The login screens: the server list with its ranges and states, the saved
// login data and the protected password, the internal panel's rows and
// gesture, role selection and creation, the loading screen and the notice.
#include <chrono>

#include "../core/ShellFixture.h"

#include "com/ostrel/deviceInfo.h"
#include "component/VzButton.h"
#include "component/VzEdit.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/VzPanel.h"
#include "component/VzProgressBar.h"
#include "component/VzTouchSheet.h"
#include "platform/CredentialStore.h"
#include "platform/Files.h"
#include "platform/Gb2312.h"
#include "platform/Log.h"
#include "ui/login/MsgDef/stSelectPlayerInfo.h"
#include "ui/notice/noticedialog.h"
#include "ui/alertdialogmanager.h"
#include "core/ShellLoginHost.h"
#include "platform/Browser.h"
#include "platform/gfx/TtfFontEngine.h"
#include "component/VzAnimation.h"
#include "engine/VzFilter.h"
#include "engine/BdfManager.h"
#include <cstring>

using namespace client;
using shelltest::ShellFixture;

namespace {

std::string serverList(int n, int status = 101) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 1; i <= n; ++i)
        list.push_back({{"server_id", i}, {"tid", i}, {"server_name", "S" + std::to_string(i)},
                        {"server_address", "127.0.0.1:" + std::to_string(7000 + i)}, {"server_status", status},
                        {"tradeid", 1}});
    return nlohmann::json({{"Ver", "7"}, {"server_list", list}}).dump();
}

// The shown label of that id (and text, unless empty) in a dialog's tree.
VzLabel* labelIn(platform::DisplayObjectContainer& in, int id, const std::string& text) {
    for (const auto& c : in.children()) {
        auto* k = dynamic_cast<VzComponent*>(c.get());
        if (!k || !k->visible()) continue;
        auto* l = dynamic_cast<VzLabel*>(k);
        if (l && l->ID() == id && (text.empty() || l->text() == text)) return l;
        if (auto* deeper = labelIn(*k, id, text)) return deeper;
    }
    return nullptr;
}

class LoginScreens : public ShellFixture {
protected:
    // The desktop's start: the internal panel shows at once. Without it the
    // player hides the panel with four quick taps on the logo, for the
    // server-list road of the saved account.
    void start(bool internalPanel = false) {
        Brov_Main& brov = startToLogin();
        ASSERT_TRUE(runUntil([&] { return brov.doorPictureCount() == 0; })) << "the start-up pictures leave";
        logSink = platform::addLogSink([this](platform::LogLevel, std::string_view, std::string_view m) {
            logs += std::string(m) + "\n";
        });
        ASSERT_TRUE(dialog().internalPanelShown()) << "the desktop shows the internal panel at once";
        if (!internalPanel) {
            tapLogo(4);
            ASSERT_FALSE(dialog().internalPanelShown());
        }
    }
    // Quick taps on the logo through the stage, one frame apart.
    void tapLogo(int times) {
        auto logo = dialog().control(1);
        ASSERT_TRUE(logo && logo->stage());
        const auto b = logo->getBounds(nullptr);
        const platform::DisplayObject* hit = rt().stage().hitTest({b.x + b.width / 2, b.y + b.height / 2});
        ASSERT_TRUE(hit && hit->isInside(logo.get())) << "the logo at " << b.x << "," << b.y << " " << b.width << "x" << b.height
                                                      << " is covered by " << (hit ? hit->name() : std::string("nothing"));
        for (int i = 0; i < times; ++i) {
            rt().stage().injectTouch(1, platform::TouchPhase::Began, b.x + b.width / 2, b.y + b.height / 2);
            rt().runFrames(1, 16);
            rt().stage().injectTouch(1, platform::TouchPhase::Ended, b.x + b.width / 2, b.y + b.height / 2);
            rt().runFrames(1, 16);
        }
    }
    void TearDown() override {
        if (logSink) platform::removeLogSink(logSink);
        ShellFixture::TearDown();
    }
    NewselectserverDialog& dialog() { return NewselectserverDialog::getme(); }
    int logSink = 0;
    std::string logs;
};

TEST_F(LoginScreens, FiftyServersMakeThreeRangesTheNewestFirst) {
    start();
    // The logo sits in the middle of the space above the logged-in page; the
    // last-server entry's label grows from the left with its text.
    auto logo = dialog().control(1), page = dialog().control(6);
    ASSERT_TRUE(logo && page);
    EXPECT_FLOAT_EQ(logo->y(), (page->y() - logo->height()) / 2);
    {
        VzLabel* l = labelIn(*dialog().control(28), 30, "");
        ASSERT_TRUE(l);
        EXPECT_EQ(l->hAlign(), platform::HAlign::Left);
        EXPECT_EQ(l->m_TextField().autoSize(), platform::TextAutoSize::Both);
    }
    dialog().onServerListAnswer(serverList(50), true);
    EXPECT_EQ(dialog().rangeTexts(), (std::vector<std::string>{"43-50", "22-42", "1-21"}));
    auto rows = dialog().shownRows();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows.front().text, "S50(" + NewselectserverDialog::servertStatus(101) + ")");
    EXPECT_FLOAT_EQ(rows.front().x, 0);
    EXPECT_FLOAT_EQ(rows.front().y, 0);
    EXPECT_FLOAT_EQ(rows[1].x, 270);
    EXPECT_FLOAT_EQ(rows[3].x, 0);
    EXPECT_FLOAT_EQ(rows[3].y, 60);
    EXPECT_EQ(rows.back().text.substr(0, 4), "S43(");
    EXPECT_EQ(NewselectserverDialog::serverListVersion, "7");
    // The default choice: the first server at state 101 in list order.
    EXPECT_EQ(NewselectserverDialog::lastServer["server_id"], 1);

    // The tabs are rows of the range list, 60 px apart; a tap on "22-42" shows
    // that range, newest first.
    dialog().openServerList();
    auto list = std::dynamic_pointer_cast<VzListBox>(dialog().control(27));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->comCount(), 3);
    EXPECT_FLOAT_EQ(list->getcom(1)->x(), 0);
    EXPECT_FLOAT_EQ(list->getcom(1)->y(), 60);
    EXPECT_EQ(list->getcom(1)->parent(), list->getContents().get());
    list->getcom(1)->callclick();
    rows = dialog().shownRows();
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ(rows.front().text.substr(0, 4), "S42(");
    EXPECT_EQ(rows.back().text.substr(0, 4), "S22(");

    dialog().onServerListAnswer(serverList(22), true);
    EXPECT_EQ(dialog().rangeTexts(), (std::vector<std::string>{"22-22", "1-21"}));
    dialog().onServerListAnswer(serverList(21), true);
    EXPECT_EQ(dialog().rangeTexts(), std::vector<std::string>{"1-21"});
}

TEST_F(LoginScreens, StatesColoursAndClosedServers) {
    start();
    const std::pair<int, const char*> cases[] = {
        {101, "<font color='#00ff00'>流畅</font>"}, {103, "<font color='#ffff00'>繁忙</font>"},
        {104, "<font color='#ff0000'>爆满</font>"}, {105, "<font color='#9933FF'>未开</font>"},
        {111, "维护"}, {112, "关闭"}, {201, "推荐"}, {999, ""}};
    for (const auto& [code, text] : cases) EXPECT_EQ(NewselectserverDialog::servertStatus(code), text) << code;

    // No server at state 101: nothing is chosen and the field asks for one.
    dialog().onServerListAnswer(serverList(3, 111), true);
    EXPECT_TRUE(NewselectserverDialog::lastServer.is_null());
    EXPECT_EQ(dialog().currentServerText(), NewselectserverDialog::NO_SERVER_TEXT);
    dialog().openServerList();
    dialog().tapRow(0); // closed: nothing happens
    EXPECT_TRUE(dialog().isServerListOpen());
    EXPECT_TRUE(NewselectserverDialog::lastServer.is_null());
}

TEST_F(LoginScreens, BadListsKeepTheCacheAndBadAddressesEnterNothing) {
    start();
    dialog().onServerListAnswer(serverList(5), true);
    for (const char* bad : {"<html>busy</html>", "{\"Ver\":\"8\"}", "[]", "nochange"}) {
        dialog().onServerListAnswer(bad, true);
        EXPECT_EQ(NewselectserverDialog::serverList.size(), 5u) << bad;
        EXPECT_EQ(NewselectserverDialog::serverListVersion, "7") << bad;
    }
    dialog().onServerListAnswer("nodata", true);
    EXPECT_TRUE(NewselectserverDialog::serverList.is_null());

    // An address without a port, or with one nothing can listen on: enter
    // takes the two texts as they are and connects; the attempt fails the
    // way an unreachable server does, with its alert and the enter button
    // back.
    const std::pair<const char*, const char*> cases[] = {
        {"127.0.0.1", ""}, {"127.0.0.1:", ""}, {"127.0.0.1:99999", "99999"}, {"127.0.0.1:http", "http"}};
    for (const auto& [address, port] : cases) {
        SCOPED_TRACE(address);
        NewselectserverDialog::lastServer = {{"server_id", 1}, {"server_name", "x"}, {"server_address", address}, {"server_status", 101}};
        dialog().onEnter();
        EXPECT_EQ(Brov_Main::szLastLoginIP, "127.0.0.1");
        ASSERT_TRUE(runUntil([] { return alertdialogmanager::message() != nullptr; }, 200));
        EXPECT_EQ(alertdialogmanager::message()->text(), ShellLoginHost::CONNECT_FAILED_TEXT);
        EXPECT_TRUE(dialog().enterEnabled());
        alertdialogmanager::cancel();
        EXPECT_FALSE(alertdialogmanager::isOpen());
        EXPECT_EQ(NewselectserverDialog::splitAddress(address).second, port);
    }
    EXPECT_EQ(NewselectserverDialog::splitAddress("10.0.0.1:8001"), std::make_pair(std::string("10.0.0.1"), std::string("8001")));
}

// A "nodata" answer empties the rows and leaves the row template without
// the entry it may still carry, its label telling that there are no servers.
TEST_F(LoginScreens, NoDataClearsTheRowTemplatesEntry) {
    start();
    dialog().onServerListAnswer(serverList(5), true);
    ASSERT_FALSE(dialog().shownRows().empty());
    auto tmpl = dialog().control(52);
    ASSERT_TRUE(tmpl);
    tmpl->setExtendData(std::any(NewselectserverDialog::serverList[0]));
    dialog().onServerListAnswer("nodata", true);
    EXPECT_TRUE(dialog().shownRows().empty());
    EXPECT_FALSE(tmpl->getExtendData().has_value());
    VzLabel* label = labelIn(*tmpl, 53, "");
    ASSERT_TRUE(label);
    const std::string* none = BdfManager::getGlobalString("system", 160);
    EXPECT_EQ(label->text(), none ? *none : std::string());
}

// The logo is the file "logo.png" at its own size, centred across and
// half way down to the logged-in page; without the file the layout's
// picture stands there, centred the same way.
TEST_F(LoginScreens, TheLogoComesFromItsFileAtItsOwnSize) {
    for (bool withFile : {true, false}) {
        SCOPED_TRACE(withFile ? "with logo.png" : "without it");
        if (!withFile) {
            TearDown();
            SetUp();
            useApplicationCopy(); // the sample assets without the application folder's files
        }
        start();
        ASSERT_TRUE(runUntil([&] { return !withFile || dialog().logoTexture(); }, 200));
        auto logo = dialog().control(1);
        auto page = dialog().control(6);
        ASSERT_TRUE(logo && page);
        if (withFile) {
            auto t = dialog().logoTexture();
            ASSERT_TRUE(t);
            EXPECT_FLOAT_EQ(logo->width(), 460);
            EXPECT_FLOAT_EQ(logo->height(), 180);
        } else {
            rt().runFrames(10, 16);
            EXPECT_FALSE(dialog().logoTexture());
            EXPECT_FLOAT_EQ(logo->width(), 500); // the layout's size and picture
        }
        EXPECT_FLOAT_EQ(logo->x() + dialog().x(), (float(Brov_Main::StageWidth) - logo->width()) / 2);
        EXPECT_FLOAT_EQ(logo->y(), (page->y() - logo->height()) / 2);
    }
}

TEST_F(LoginScreens, QueriesAreEncodedAndCarryEmptyVersionsAtFirst) {
    start();
    EXPECT_EQ(NewselectserverDialog::noticeQuery(), "ver=&appid=com.ostrel.test&channel=pc&appVer=1.0.0");
    Brov_Main::szAccount = "a b&c=d";
    EXPECT_EQ(NewselectserverDialog::serverListQuery(),
              "channel=pc&ver=&account=a%20b%26c%3Dd&appid=com.ostrel.test&gamever=1.0.0&adtrack=");
}

TEST_F(LoginScreens, SavedDataKeepsEightKeysAndThePasswordGoesToTheStore) {
    start(true);
    ASSERT_FALSE(platform::fileExists(NewselectserverDialog::saveFile()));
    dialog().setAccountFields("玩家一", "s3cret-pw");
    dialog().selectServer({{"name", "本地"}, {"ip", "127.0.0.1"}, {"port", "9"}, {"zoneid", "1"}, {"trueid", "1"}, {"tradeid", "1"}});
    dialog().onLoginPlat(); // the account login: connects (nothing listens) and saves
    auto bytes = platform::readTextFile(NewselectserverDialog::saveFile());
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->find("s3cret-pw"), std::string::npos);
    auto j = nlohmann::json::parse(platform::gb2312ToUtf8(*bytes));
    EXPECT_EQ(j.size(), 8u);
    for (const char* k : {"username", "password", "inter", "svrconfig", "noticeVersion", "serverListVersion", "serverList", "lastserver"})
        EXPECT_TRUE(j.contains(k)) << k;
    EXPECT_EQ(j["username"], "玩家一");
    EXPECT_EQ(j["password"], "");
    EXPECT_EQ(logs.find("s3cret-pw"), std::string::npos);

    // The next start fills the account and takes the password back from the store.
    Brov_Main::szAccount.clear();
    Brov_Main::setSzPassword("");
    NewselectserverDialog::initMsg();
    EXPECT_EQ(Brov_Main::szAccount, "玩家一");
    EXPECT_EQ(Brov_Main::szPassword(), "s3cret-pw");
    const auto store = scratch / "credentials" / "credentials.json";
    ASSERT_TRUE(platform::fileExists(store));
    EXPECT_EQ(std::filesystem::status(store).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(LoginScreens, AnOlderFileWithItsPasswordMovesItIntoTheStore) {
    start();
    nlohmann::json old = {{"username", "abc"}, {"password", "old-pw"}, {"inter", 1}};
    platform::writeFile(NewselectserverDialog::saveFile(), *platform::utf8ToGb2312(old.dump()));
    NewselectserverDialog::initMsg();
    EXPECT_EQ(Brov_Main::szPassword(), "old-pw");
    NewselectserverDialog::saveMsg();
    auto j = nlohmann::json::parse(platform::gb2312ToUtf8(*platform::readTextFile(NewselectserverDialog::saveFile())));
    EXPECT_EQ(j["password"], "");
    platform::CredentialStore::Options o;
    o.folder = scratch / "credentials";
    o.trySecretService = false;
    EXPECT_EQ(platform::CredentialStore(o).lookup("abc"), std::optional<std::string>("old-pw"));
}

// The built-in rows: the first fixed server, the running edition's test
// server from the build's table, the other fixed server; the table's key is
// the application id, four editions share one key, an unknown one takes the
// default row.
TEST_F(LoginScreens, TheEditionsTestServerFollowsTheFirstFixedRow) {
    settings.set("login.internalServers", nlohmann::json::array({{{"name", "开发一"}, {"ip", "10.0.0.1"}, {"tradeid", "4"}},
                                                                 {{"name", "开发二"}, {"ip", "10.0.0.2"}, {"tradeid", "4"}}}));
    settings.set("login.editionTestServers",
                 nlohmann::json{{"rows",
                                 {{"com.ostrel.test", {{"name", "本版测试"}, {"ip", "10.1.0.1"}, {"zoneid", "7"}, {"tradeid", "2"}}},
                                  {"pub", {{"name", "合版测试"}, {"ip", "10.1.0.2"}}},
                                  {"chan", {{"name", "渠道测试"}, {"ip", "10.1.0.3"}}}}},
                                {"default", {{"ip", "10.1.0.9"}}},
                                {"channels", {{{"id", "c1"}, {"key", "chan"}}}},
                                {"sharedAppIds", {"a1", "a2", "a3", "a4"}},
                                {"sharedKey", "pub"}});
    start(true);
    const auto& rows = NewselectserverDialog::mInterSvrList;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["name"], "开发一");
    EXPECT_EQ(rows[1]["name"], "本版测试");
    EXPECT_EQ(rows[1]["ip"], "10.1.0.1");
    EXPECT_EQ(rows[1]["zoneid"], "7");
    EXPECT_EQ(rows[1]["port"], "8001");
    EXPECT_EQ(rows[2]["name"], "开发二");
    // Built on the desktop with no last server: the first row is chosen and
    // its name shows in the chooser; every row logs in on port 8001.
    EXPECT_EQ(NewselectserverDialog::lastServer["name"], "开发一");
    EXPECT_EQ(dynamic_cast<VzLabel&>(*dialog().control(16)).text(), "开发一");
    EXPECT_EQ(Brov_Main::szIp, "10.0.0.1");
    EXPECT_EQ(Brov_Main::nPort, "8001");
    EXPECT_EQ(Brov_Main::nPlatformID, 4);
    const std::pair<const char*, const char*> keys[] = {
        {"com.ostrel.test", "10.1.0.1"}, {"a3", "10.1.0.2"}, {"a4", "10.1.0.2"}, {"other", "10.1.0.9"}};
    for (const auto& [app, ip] : keys) EXPECT_EQ(NewselectserverDialog::changetestserver(app)["ip"], ip) << app;
    // On the desktop the channel label is not read: "c1" in it changes nothing.
    EXPECT_EQ(NewselectserverDialog::changetestserver("c1")["ip"], "10.1.0.9");
    // A row added by the player comes after the three and alone has a delete button.
    ASSERT_TRUE(dialog().addServerRow({"自建", "10.9.9.9", "1", "1", "9"}));
    ASSERT_EQ(rows.size(), 4u);
    dialog().deleteServerRow(1); // a built-in row stays
    EXPECT_EQ(rows.size(), 4u);
    dialog().deleteServerRow(3);
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(NewselectserverDialog::SvrConfig, "");
}

TEST_F(LoginScreens, ACorruptSaveFileStartsAsIfAbsent) {
    start();
    const std::string cases[] = {"{not json", std::string("{\"username\":\"\xFF\xFF\"}"), R"({"username": 5})",
                                 R"({"serverList": "x"})", R"([1,2])", R"({"username": "u", "lastserver": 5})"};
    for (const auto& bad : cases) {
        platform::writeFile(NewselectserverDialog::saveFile(), bad);
        NewselectserverDialog::serverListVersion = "5";
        NewselectserverDialog::lastServer = nullptr;
        logs.clear();
        NewselectserverDialog::initMsg();
        EXPECT_FALSE(platform::fileExists(NewselectserverDialog::saveFile())) << bad;
        EXPECT_EQ(NewselectserverDialog::serverListVersion, "") << bad;
        EXPECT_TRUE(NewselectserverDialog::lastServer.is_null()) << bad; // a wrong-typed value is not taken
        EXPECT_NE(logs.find("saved login data is unusable"), std::string::npos) << bad;
    }
    // Entries of a saved list that are not servers are dropped; the screen
    // shows the others.
    platform::writeFile(NewselectserverDialog::saveFile(),
                        R"({"serverListVersion": "3", "serverList": [1, "x", null, {"server_id": 2, "server_name": "S2", "server_status": 101}]})");
    NewselectserverDialog::initMsg();
    ASSERT_EQ(NewselectserverDialog::serverList.size(), 1u);
    dialog().AssignServerList();
    ASSERT_EQ(dialog().shownRows().size(), 1u);
    EXPECT_EQ(dialog().shownRows().front().text.substr(0, 3), "S2(");
}

// A user row logs in with trade id 4 whatever its fifth field says; the
// field stays in the text until a deletion rewrites every row with 4.
TEST_F(LoginScreens, InternalUserRowsLogInWithTradeIdFourAndRefuseDelimiters) {
    start(true);
    EXPECT_FALSE(dialog().addServerRow({"a@b", "1.2.3.4", "1", "1", "9"}));
    EXPECT_FALSE(dialog().addServerRow({"a", "1.2.3.4#", "1", "1", "9"}));
    EXPECT_TRUE(NewselectserverDialog::SvrConfig.empty());
    ASSERT_TRUE(dialog().addServerRow({"mine", "1.2.3.4", "5", "6", "9"}));
    EXPECT_EQ(NewselectserverDialog::SvrConfig, "mine@1.2.3.4@5@6@9#");
    const auto& row = NewselectserverDialog::mInterSvrList.back();
    EXPECT_EQ(row["tradeid"], "4");
    dialog().selectServer(row);
    EXPECT_EQ(Brov_Main::nPlatformID, 4);
    EXPECT_EQ(Brov_Main::nPort, NewselectserverDialog::INTERNAL_PORT);
    // Read back from the saved text at the next build: still 4.
    NewselectserverDialog::initMsg();
    EXPECT_EQ(NewselectserverDialog::mInterSvrList.back()["tradeid"], "4");
    ASSERT_TRUE(dialog().addServerRow({"two", "5.6.7.8", "1", "1", "3"}));
    EXPECT_EQ(NewselectserverDialog::SvrConfig, "mine@1.2.3.4@5@6@9#two@5.6.7.8@1@1@3#");
    dialog().deleteServerRow(NewselectserverDialog::mInterSvrList.size() - 2);
    EXPECT_EQ(NewselectserverDialog::SvrConfig, "two@5.6.7.8@1@1@4#");
}

TEST_F(LoginScreens, TheTwoButtonEditionShowsItsButtonsAndKeepsThePlatform) {
    settings.set("login.twoButtonAppId", deviceInfo::getAppID());
    start();
    auto button = [this](int id) { return std::dynamic_pointer_cast<VzButton>(dialog().getComponent(id)); };
    ASSERT_NE(button(68), nullptr);
    ASSERT_NE(button(69), nullptr);
    EXPECT_FALSE(button(2)->visible());
    EXPECT_TRUE(button(68)->visible());
    EXPECT_TRUE(button(69)->visible());
    // No automatic login in this edition; each button keeps its platform.
    NewselectserverDialog::qfwPlatForm = -1;
    dialog().setOpenDoor();
    EXPECT_EQ(NewselectserverDialog::qfwPlatForm, -1);
    button(69)->callclick();
    EXPECT_EQ(NewselectserverDialog::qfwPlatForm, 1);
    button(68)->callclick();
    EXPECT_EQ(NewselectserverDialog::qfwPlatForm, 0);
}

TEST_F(LoginScreens, TheDropDownListAndTheAddRowForm) {
    start(true);
    auto edit = [this](int id) { return std::dynamic_pointer_cast<VzEdit>(dialog().getComponent(id)); };
    const std::vector<std::string> typed = {"mine", "1.2.3.4", "5", "6", "9"};
    for (int id = 45; id <= 49; ++id) {
        ASSERT_NE(edit(id), nullptr) << id;
        edit(id)->setText(id == 45 ? "bad@name" : typed[size_t(id - 45)]);
    }
    dialog().onAddRow(); // refused: nothing added, the typed text stays
    EXPECT_TRUE(NewselectserverDialog::SvrConfig.empty());
    EXPECT_EQ(edit(45)->text(), "bad@name");
    edit(45)->setText("mine");
    dialog().onAddRow();
    EXPECT_EQ(NewselectserverDialog::SvrConfig, "mine@1.2.3.4@5@6@9#");
    EXPECT_EQ(edit(46)->text(), "1.2.3.4") << "the form keeps what was typed";

    // One line per row, 62 apart; a delete button on user rows only; the
    // add-row entry last; the list's bottom on the chooser's top.
    auto list = dialog().getComponent(13);
    auto entry = dialog().getComponent(37);
    auto chooser = dialog().getComponent(15);
    ASSERT_TRUE(list && entry && chooser);
    std::vector<VzPanel*> lines;
    for (auto& c : list->children())
        if (auto* p = dynamic_cast<VzPanel*>(c.get()); p && p != entry.get()) lines.push_back(p);
    const size_t rows = NewselectserverDialog::mInterSvrList.size();
    ASSERT_EQ(lines.size(), rows);
    for (size_t i = 0; i < rows; ++i) {
        EXPECT_FLOAT_EQ(lines[i]->y(), float(i) * 62) << i;
        bool hasDelete = false;
        for (auto& c : lines[i]->children()) hasDelete = hasDelete || dynamic_cast<VzButton*>(c.get()) != nullptr;
        EXPECT_EQ(hasDelete, i == rows - 1) << i;
    }
    EXPECT_EQ(list->children().back().get(), entry.get());
    EXPECT_FLOAT_EQ(entry->y(), float(rows) * 62);
    EXPECT_FLOAT_EQ(list->y() + list->height(), chooser->y());
}

// The gesture switches the panel in every edition: four quick taps after the
// build, then, after a pause, five; never while the logged-in page shows.
TEST_F(LoginScreens, TheLogoGestureSwitchesThePanel) {
    start(true);
    for (int64_t t : {1000, 1100, 1200, 1300}) dialog().onLogo(t);
    EXPECT_FALSE(dialog().internalPanelShown());
    dialog().onLogo(5000); // a pause starts the count anew
    for (int64_t t : {5100, 5200, 5300}) dialog().onLogo(t);
    EXPECT_FALSE(dialog().internalPanelShown());
    dialog().onLogo(5400);
    EXPECT_TRUE(dialog().internalPanelShown());
    dialog().onLogo(6200); // 800 ms after the one before: the count starts anew
    for (int64_t t : {6300, 6400, 6500}) dialog().onLogo(t);
    EXPECT_TRUE(dialog().internalPanelShown());
    dialog().onLogo(6600);
    EXPECT_FALSE(dialog().internalPanelShown());

    dialog().loginISP("abc");
    ASSERT_TRUE(dialog().isLogined());
    for (int64_t t = 10000; t < 12000; t += 100) dialog().onLogo(t);
    EXPECT_FALSE(dialog().internalPanelShown());
}

void fill(stSelectPlayerInfo& r, const std::string& name, int level, int job, int sex) {
    r.SetValue("szName", name);
    r.SetValue("nlevel", level);
    r.feature.SetValue("job", job);
    r.feature.SetValue("sex", sex);
}

void push(selectrole& s, const std::string& name, int level, int job, int sex, int slot) {
    stSelectPlayerInfo r;
    fill(r, name, level, job, sex);
    s.pushUser(r, slot);
}

TEST_F(LoginScreens, OneRoleGivesOneRowAndThreeEmptyOnes) {
    start();
    selectrole& s = selectrole::getme();
    s.clearUser();
    push(s, "甲", 12, 2, 1, 0);
    auto rows = s.shownRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].name, "甲");
    EXPECT_TRUE(rows[0].selected);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(rows[size_t(i)].name, "");
        EXPECT_FLOAT_EQ(rows[size_t(i)].y - rows[0].y, float(134 * i));
    }
    EXPECT_EQ(s.heroPicture(), "login_hero12");
    // The hero picture is put back at the picture panel's place in the
    // layout (panel 12 of "selectrole"), where the layout drew it.
    ASSERT_TRUE(s.getComponent(12));
    EXPECT_FLOAT_EQ(s.getComponent(12)->x(), 160);
    EXPECT_FLOAT_EQ(s.getComponent(12)->y(), 120);
    // The row's name, level and job plates: outlined; name and level grow
    // from the left with their text.
    for (const auto& [id, text] : std::vector<std::pair<int, std::string>>{{7, "甲"}, {8, "LV.12"}, {9, ""}}) {
        VzLabel* l = labelIn(s, id, text);
        ASSERT_TRUE(l) << id;
        ASSERT_EQ(l->m_TextField().nativeFilters().size(), 1u) << id;
        EXPECT_EQ(l->m_TextField().nativeFilters()[0], VzFilter::nameNativeFilter) << id;
        if (id == 9) continue;
        EXPECT_EQ(l->hAlign(), platform::HAlign::Left) << id;
        EXPECT_EQ(l->m_TextField().autoSize(), platform::TextAutoSize::Horizontal) << id;
    }
    EXPECT_EQ(Brov_Main::selectrolename, ""); // selected by the rebuild, not tapped
    s.tapRow(0);
    EXPECT_EQ(Brov_Main::selectrolename, "甲");

    // More roles than rows: a row for each, no empty one.
    for (int i = 1; i < 5; ++i) push(s, "R" + std::to_string(i), 1, 1, 2, i);
    rows = s.shownRows();
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& r : rows) EXPECT_FALSE(r.name.empty());
}

TEST_F(LoginScreens, HeroEffectsFollowTheTableOnceTheirAtlasIsLoaded) {
    start();
    selectrole& s = selectrole::getme();
    s.clearUser();
    push(s, "甲", 12, 2, 1, 0); // a male wizard: two effects
    // The atlas may load on a worker: poll with a generous real-time deadline.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!s.m_bIsLoaded && std::chrono::steady_clock::now() < end) rt().runFrames(1, 16);
    ASSERT_TRUE(s.m_bIsLoaded);
    auto a1 = s.getComponent(13), a2 = s.getComponent(14);
    ASSERT_TRUE(a1 && a2);
    EXPECT_TRUE(a1->visible());
    EXPECT_TRUE(a2->visible());
    EXPECT_FLOAT_EQ(a1->x(), 368);
    EXPECT_FLOAT_EQ(a2->y(), 552);
    s.clearUser();
    push(s, "乙", 12, 1, 2, 0); // a female warrior: one
    EXPECT_TRUE(s.m_bIsLoaded);
    EXPECT_TRUE(a1->visible());
    EXPECT_FALSE(a2->visible());
    EXPECT_FLOAT_EQ(a1->x(), 355);
}

// The login answer (260) as the server sends it: no error, the roles' records.
Bytes loginAnswer(const std::vector<stSelectPlayerInfo*>& roles) {
    Bytes b(36, 0);
    b[6] = uint8_t(260 >> 8);
    b[7] = uint8_t(260 & 0xFF);
    const int32_t n = int32_t(roles.size());
    std::memcpy(b.data() + 32, &n, 4);
    for (auto* r : roles) {
        const Bytes rec = r->GetData();
        b.insert(b.end(), rec.begin(), rec.end());
    }
    const uint32_t size = uint32_t(b.size() - 6);
    std::memcpy(b.data(), &size, 4);
    return b;
}

class RoleCreation : public LoginScreens {
protected:
    void SetUp() override {
        LoginScreens::SetUp();
        start();
        // The names are checked against the text font as the client draws it.
        platform::setFontEngine(std::make_shared<platform::TtfFontEngine>());
        VzComponent::setFilterText("坏蛋");
    }
    void TearDown() override {
        createhero::random = nullptr;
        LoginScreens::TearDown();
    }
    // A player's tap where a control shows: only what the stage hits there takes it.
    bool stageTap(const std::shared_ptr<VzComponent>& c) {
        if (!c || !c->stage()) return false;
        const platform::Point at = c->localToGlobal({c->width() / 2, c->height() / 2});
        const platform::DisplayObject* hit = rt().stage().hitTest(at);
        if (!hit || !(hit == c.get() || hit->isInside(c.get()))) return false;
        rt().stage().injectTouch(1, platform::TouchPhase::Began, at.x, at.y);
        rt().stage().injectTouch(1, platform::TouchPhase::Ended, at.x, at.y);
        rt().runFrames(1, 16);
        return true;
    }
    bool slidIn(VzDialog& d) {
        const float centre = (float(Brov_Main::StageWidth) - d.width()) / 2;
        return runUntil([&] { return d.x() == centre; }, 200);
    }
    std::string alertText() { return alertdialogmanager::isOpen() ? alertdialogmanager::message()->text() : ""; }
};

// An account without roles meets role creation: each opening draws job 1 or
// 2 (never 3), either sex, and a name from the tables that is never a list's
// last entry; a list of one gives its entry, an empty one nothing.
TEST_F(RoleCreation, TheLoginAnswerWithoutRolesOpensItWithTheDrawsOfTheTables) {
    createhero& c = createhero::getme();
    struct Case {
        double r;
        std::vector<std::string> sur, man, woman;
        int job, sex;
        std::string name;
    };
    const std::vector<std::string> sur{"赵", "钱", "孙"}, man{"一", "二", "三"}, woman{"甲", "乙", "丙"};
    const std::vector<Case> cases{
        {0.0, sur, man, woman, 1, 2, "赵甲"},
        {0.5, sur, man, woman, 2, 2, "钱乙"},
        {0.999, sur, man, woman, 2, 1, "钱二"},
        {0.999, {"周"}, {"五"}, {"戊"}, 2, 1, "周五"},
        {0.999, {"周"}, {}, {}, 2, 1, "周"},
        {0.3, {}, {}, {}, 1, 2, ""},
        // Masked words in a drawn name come out as "*"; a character the
        // font cannot draw is taken out before it is shown.
        {0.0, {"坏"}, {"蛋"}, {"蛋"}, 1, 2, "*"},
        {0.0, {"好😀"}, {"名"}, {"名"}, 1, 2, "好名"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.r);
        c.m_cSurname = k.sur;
        c.m_cManname = k.man;
        c.m_cWomanname = k.woman;
        createhero::random = [r = k.r] { return r; };
        alertdialogmanager::reset();
        MsgProc::ProcessMsg(260, loginAnswer({}));
        EXPECT_TRUE(c.visible());
        EXPECT_EQ(c.m_nJob, k.job);
        EXPECT_EQ(c.m_nSex, k.sex);
        EXPECT_EQ(c.nameFieldText(), k.name);
        EXPECT_EQ(c.m_strSelectName, k.name);
        // The job's animation runs, the others are stopped and hidden.
        for (int a = 26; a <= 28; ++a) {
            auto anim = std::dynamic_pointer_cast<VzAnimation>(c.getComponent(a));
            ASSERT_TRUE(anim);
            EXPECT_EQ(anim->running(), a - 25 == k.job) << a;
            EXPECT_EQ(anim->visible(), a - 25 == k.job) << a;
        }
    }
    EXPECT_EQ(alertText(), std::string(createhero::MISSING_GLYPHS_TEXT) + "😀");
}

// The selected role row glows with the engine's default glow; a tap on
// another row moves the glow there, and only there.
// A tap on the sex already chosen keeps the running effects; a tap on the
// other sex shows that sex's effects anew.
TEST_F(RoleCreation, ATapOnTheChosenSexKeepsTheEffectsRunning) {
    selectrole::getme(); // its build loads the effects' atlas
    createhero::random = [] { return 0.6; }; // job 2, male
    createhero& c = createhero::getme();
    c.initSelect();
    c.setVisible(true);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!c.m_bIsLoaded && std::chrono::steady_clock::now() < end) {
        rt().runFrames(1, 16);
        c.loadweaponMagic();
    }
    ASSERT_TRUE(c.m_bIsLoaded);
    auto a1 = std::dynamic_pointer_cast<VzAnimation>(c.getComponent(29));
    ASSERT_TRUE(a1 && a1->running());
    const std::string first = a1->currentFrame();
    for (int i = 0; i < 200 && a1->currentFrame() == first; ++i) rt().runFrames(1, 16);
    const std::string later = a1->currentFrame();
    ASSERT_NE(later, first) << "the effect moves on";
    c.setSex(1);
    EXPECT_EQ(a1->currentFrame(), later) << "the same sex: not started again";
    c.setSex(2);
    EXPECT_NE(a1->currentFrame().find("heroMagic22"), std::string::npos) << a1->currentFrame();
}

TEST_F(RoleCreation, TheSelectedRowGlowsAndATapMovesTheGlow) {
    stSelectPlayerInfo first, second;
    fill(first, "甲", 12, 2, 1);
    fill(second, "乙", 30, 1, 2);
    second.SetValue("lastlogintime", 5); // the last one played is selected
    MsgProc::ProcessMsg(260, loginAnswer({&first, &second}));
    selectrole& s = selectrole::getme();
    ASSERT_TRUE(slidIn(s));
    auto glowing = [&] {
        std::vector<std::string> out;
        for (const auto& r : s.shownRows())
            if (r.glowing) out.push_back(r.name);
        return out;
    };
    EXPECT_EQ(glowing(), std::vector<std::string>{"乙"});
    VzLabel* name = labelIn(s, 7, "甲");
    ASSERT_TRUE(name && name->parent() && name->parent()->parent());
    auto* row = dynamic_cast<VzComponent*>(name->parent()->parent()); // the row holding the name plate
    ASSERT_TRUE(row);
    ASSERT_TRUE(stageTap(std::static_pointer_cast<VzComponent>(row->sharedFromThis())));
    EXPECT_EQ(glowing(), std::vector<std::string>{"甲"});
    EXPECT_EQ(Brov_Main::selectrolename, "甲");
    for (const auto& r : s.shownRows()) EXPECT_EQ(r.selected, r.glowing) << r.name;
}

// Role creation slides in from role selection and, sent back, slides out
// and is hidden once its slide has ended off the centre.
TEST_F(RoleCreation, BackSlidesItOutAndHidesItAtTheSlidesEnd) {
    stSelectPlayerInfo role;
    fill(role, "甲", 12, 2, 1);
    MsgProc::ProcessMsg(260, loginAnswer({&role}));
    selectrole& s = selectrole::getme();
    ASSERT_TRUE(slidIn(s));
    createhero::random = [] { return 0.7; };
    s.openCreation(); // an empty row or enter without a role
    createhero& c = createhero::getme();
    ASSERT_TRUE(slidIn(c));
    EXPECT_TRUE(c.visible()) << "at the centre it stays";
    ASSERT_TRUE(stageTap(std::dynamic_pointer_cast<VzComponent>(c.getComponent(19))));
    ASSERT_TRUE(slidIn(s));
    EXPECT_TRUE(runUntil([&] { return !c.visible(); }, 200)) << "off the stage it hides";
    EXPECT_FLOAT_EQ(c.x(), float(Brov_Main::StageWidth));
    EXPECT_TRUE(s.visible());
}

// Create checks the name as typed: characters the text font lacks are named
// in an alert and nothing goes out; so for forbidden characters; seven
// characters pass.
TEST_F(RoleCreation, NamesWithMissingGlyphsOrForbiddenCharactersAreNotSent) {
    createhero& c = createhero::getme();
    c.typeName("好😀名");
    EXPECT_FALSE(c.onCreate());
    EXPECT_EQ(alertText(), "存在不允许使用的字符:😀");
    EXPECT_EQ(c.nameFieldText(), "好😀名"); // the field keeps what was typed
    alertdialogmanager::reset();
    c.typeName("好@名");
    EXPECT_FALSE(c.onCreate());
    c.typeName("一二三四五六七");
    Brov_Main::selectroleid = 3;
    EXPECT_TRUE(c.onCreate()); // seven characters pass
    EXPECT_EQ(Brov_Main::selectroleid, -1);
    EXPECT_EQ(createhero::testNameValid("好名"), "好名");
    EXPECT_FALSE(alertdialogmanager::isOpen());
    // A typed name is kept over a sex change; after the random button a sex change draws anew.
    c.m_cSurname = {"赵", "钱"};
    c.m_cManname = c.m_cWomanname = {"一", "二"};
    createhero::random = [] { return 0.0; };
    c.typeName("自取");
    c.setSex(2);
    EXPECT_EQ(c.nameFieldText(), "自取");
    c.randomName();
    c.typeName("自取");
    c.randomName();
    c.setSex(1);
    EXPECT_EQ(c.nameFieldText(), "赵一");
}

TEST_F(LoginScreens, LoadingBarShowsItsPercentage) {
    start();
    loadmap& l = loadmap::getme();
    l.startloading();
    l.setMaxValue(200);
    l.setValue(50);
    EXPECT_EQ(l.progressText(), "25%");
    // A new maximum measures the shown percentage against itself.
    l.setMaxValue(50);
    EXPECT_EQ(l.progressText(), "50%");
    l.setMaxValue(100);
    l.setText("加载地图资源:");
    l.setValue(50);
    EXPECT_EQ(l.progressText(), "加载地图资源:50%");
    l.setValue(150);
    EXPECT_EQ(l.progressText(), "加载地图资源:100%");
    l.setValue(10, "下载地图资源:");
    EXPECT_EQ(l.progressText(), "下载地图资源:10%");
    // Both labels are outlined; the progress is markup.
    for (int id : {3, 5}) {
        auto label = std::dynamic_pointer_cast<VzLabel>(l.getComponent(id));
        ASSERT_TRUE(label);
        ASSERT_EQ(label->m_TextField().nativeFilters().size(), 1u) << id;
        EXPECT_EQ(label->m_TextField().nativeFilters()[0], VzFilter::nameNativeFilter) << id;
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<VzLabel>(l.getComponent(3))->m_TextField().isHtmlText());
    auto bar = std::dynamic_pointer_cast<VzProgressBar>(l.getComponent(2));
    ASSERT_TRUE(bar);
    l.stoploading();
    EXPECT_FALSE(l.visible());
    EXPECT_EQ(bar->value(), 0) << "hiding empties the bar with its label";
    EXPECT_EQ(l.progressText(), "0%");
    l.startloading();
    EXPECT_EQ(l.progressText(), "0%");
    // The runner: frames 1..11 at 30 ms, then again from 1.
    const int first = l.runnerFrame();
    rt().runFrames(1, 30);
    EXPECT_EQ(l.runnerFrame(), first + 1);
    EXPECT_FALSE(l.tipText().empty());

    // Without its atlas the runner starts when the atlas has loaded; a load
    // that completes after the screen stopped starts nothing.
    AssetManager* am = AssetManager::current();
    ASSERT_TRUE(am);
    am->removeTextureAtlas(loadmap::RUNNER_ATLAS);
    l.startloading();
    rt().runFrames(1, 30);
    EXPECT_EQ(l.runnerFrame(), 1) << "the runner waits for its atlas";
    l.stoploading();
    ASSERT_TRUE(runUntil([&] { return am->getTextureAtlas(loadmap::RUNNER_ATLAS) != nullptr; }, 200));
    rt().runFrames(3, 30);
    EXPECT_EQ(l.runnerFrame(), 1);
    am->removeTextureAtlas(loadmap::RUNNER_ATLAS);
    l.startloading();
    ASSERT_TRUE(runUntil([&] { return am->getTextureAtlas(loadmap::RUNNER_ATLAS) != nullptr; }, 200));
    rt().runFrames(3, 30);
    EXPECT_GT(l.runnerFrame(), 1);
    EXPECT_EQ(l.getComponent(4)->m_AtlasName, loadmap::RUNNER_ATLAS);
}

TEST_F(LoginScreens, TheNoticeShowsOncePerRun) {
    start();
    noticedialog::haveshowed = false;
    noticedialog::getme().setNotice("<font size='20'>第一</font>");
    ASSERT_NE(noticedialog::getme().textField(), nullptr);
    EXPECT_TRUE(noticedialog::getme().visible());
    // The text sits in the sheet's live content, under the sheet's own background.
    auto sheet = std::dynamic_pointer_cast<VzTouchSheet>(noticedialog::getme().getComponent(3));
    ASSERT_NE(sheet, nullptr);
    ASSERT_FALSE(sheet->getContents()->disposed());
    EXPECT_EQ(noticedialog::getme().textField()->parent(), sheet->getContents().get());
    EXPECT_EQ(sheet->getContentNumChild(), 1);
    noticedialog::getme().Close();
    noticedialog::getme().setNotice("第二");
    EXPECT_EQ(noticedialog::getme().textField(), nullptr);
}

// The advertisement opens its page only on the player's tap, through the
// browser, and no log line shows the address's query.
TEST_F(LoginScreens, ATapOnAnAdvertisementWithAnAddressOpensItOnce) {
    start();
    std::vector<std::string> opened;
    platform::setBrowserOpener([&opened](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    const std::string page = "https://ads.example.org/spring?uid=77&sign=s3cr3t#top";
    auto tapPicture = [this] {
        auto d = AdvertisementDialog::instance;
        auto panel = d ? d->getComponent(1) : nullptr;
        if (!panel) return false;
        const platform::Point c = panel->localToGlobal({panel->width() / 2, panel->height() / 2});
        const platform::DisplayObject* hit = rt().stage().hitTest(c);
        if (!hit || !hit->isInside(panel.get())) return false; // not where the player can reach it
        rt().stage().injectTouch(1, platform::TouchPhase::Began, c.x, c.y);
        rt().runFrames(1, 16);
        rt().stage().injectTouch(1, platform::TouchPhase::Ended, c.x, c.y);
        rt().runFrames(1, 16);
        return true;
    };
    // Shown as the player sees it: the picture loaded and nothing of the
    // login screen over it any more.
    auto shown = [this] {
        return runUntil([this] {
            auto d = AdvertisementDialog::instance;
            auto panel = d ? d->getComponent(1) : nullptr;
            if (!panel || !d->picture() || !d->picture()->texture()) return false;
            const platform::DisplayObject* hit =
                rt().stage().hitTest(panel->localToGlobal({panel->width() / 2, panel->height() / 2}));
            return hit && hit->isInside(panel.get());
        });
    };
    AdvertisementDialog::getme().Adshow();
    ASSERT_TRUE(shown());
    ASSERT_TRUE(tapPicture());
    EXPECT_TRUE(opened.empty()) << "without an address nothing opens";
    EXPECT_FALSE(AdvertisementDialog::instance) << "the tap closes it";

    AdvertisementDialog::getme().Adshow(page);
    ASSERT_TRUE(shown());
    EXPECT_TRUE(opened.empty()) << "showing opens nothing";
    ASSERT_TRUE(tapPicture());
    EXPECT_EQ(opened, std::vector<std::string>{page});
    EXPECT_FALSE(AdvertisementDialog::instance);
    platform::setBrowserOpener(nullptr);

    // Without a window the address is only logged, without its query.
    AdvertisementDialog::getme().Adshow(page);
    ASSERT_TRUE(shown());
    ASSERT_TRUE(tapPicture());
    EXPECT_NE(logs.find("https://ads.example.org/spring"), std::string::npos);
    EXPECT_EQ(logs.find("s3cr3t"), std::string::npos);
    EXPECT_EQ(logs.find("uid=77"), std::string::npos);
}

} // namespace
