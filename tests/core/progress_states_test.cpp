// The entry object's application-level handlers after a real start-up:
// entering each progress state, the way back to server selection, the
// stage-ready timer of the game state, network-type reports, activation,
// the keys and the ping reply.
#include "ShellFixture.h"
#include "core/LoadingSpinner.h"
#include "core/MsgProc_KeepAlive.h"
#include "core/MsgProc_Reconnect.h"
#include "component/VzButton.h"
#include "network/Struct.h"
#include "component/VzDialog.h"
#include "component/VzLabel.h"
#include "platform/display/KeyCode.h"
#include "ui/zqh/kf_zqhdialog.h"
#include "ui/lua/LuaScript.h"
#include "MsgDefines/ChatMessageEnDecoder.h"
#include "component/VzEdit.h"
#include "platform/Gb2312.h"
#include "sdk/yaya/yayasdk.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/chatsystem/chatDialog.h"
#include "creatures/MainPlayer.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stSkillLvl.h"

using namespace client;
using shelltest::ShellFixture;

namespace {

// Puts a plain VzDialog on the UI root under the given name, so rules that go by name can be
// tested without the real window. Later calls land above earlier ones. The caller's shared_ptr
// keeps the dialog alive after it has left the layer, which is what makes isDisposed() readable
// afterwards.
std::shared_ptr<VzDialog> dialogOnLayer(const std::string& name, bool closeButton = true) {
    auto d = std::make_shared<VzDialog>();
    d->setDialogName(name);
    d->setName(name);
    d->setNoCloseBtn(!closeButton);
    VzUIManager::UIRoot()->addChild(d);
    return d;
}

class ProgressStates : public ShellFixture {
protected:
    // edition() is virtual and reaches the derived fixture's override because SetUp runs after
    // construction; called from the constructor it would give the base value. The recorder is
    // emptied last, so tests see only the sounds that follow the start-up.
    void SetUp() override {
        ShellFixture::SetUp();
        startToLogin(edition());
        recorder().clearEvents();
    }
    virtual std::string edition() const { return "desktop"; }
    Brov_Main& brov() { return *Brov_Main::current(); }
    // Sends a press and then a release. The result is that of the release alone; what the press
    // returned is dropped.
    bool key(uint32_t code, bool inTextEntry = false) {
        rt().stage().injectKey(true, code, 0, false, false, false, inTextEntry);
        return rt().stage().injectKey(false, code, 0, false, false, false, inTextEntry);
    }
};

class ProgressStatesAndroid : public ProgressStates {
protected:
    std::string edition() const override { return "android"; }
};

} // namespace

TEST_F(ProgressStates, LoginEmptiesTheDialogLayerClosingAllButTheSparedOnes) {
    auto a = dialogOnLayer("bag"), b = dialogOnLayer("mailDialog");
    // These three are plain dialogs that differ from the two above in name, so it is the name that
    // spares them from being disposed. They still leave the layer, and the chat is hidden as well.
    auto hud = dialogOnLayer("control"), chat = dialogOnLayer("chatDialog"), server = dialogOnLayer("NewselectserverDialog");
    chat->setVisible(true);
    reviveDialog::getme().setVisible(true);
    // Called for its side effect: getme() makes the instance whose removal is checked below.
    characterDialog::getme();
    // A known width makes the centred position checkable: on a stage 1000 wide, x would be (1000 -
    // 400) / 2 = 300.
    NewselectserverDialog::getme().setWidth(400);
    gamemap::getme().setMapIdForTest(1000);

    Brov_Main::SetGameProgress(Brov_Main::PROG_LOGIN);

    // Only the login screen stays on the layer.
    for (const auto& c : VzUIManager::UIRoot()->children())
        EXPECT_NE(dynamic_cast<NewselectserverDialog*>(c.get()), nullptr) << c->name();
    EXPECT_TRUE(a->isDisposed());
    EXPECT_TRUE(b->isDisposed());
    EXPECT_FALSE(hud->isDisposed());
    EXPECT_FALSE(server->isDisposed());
    EXPECT_FALSE(chat->isDisposed());
    EXPECT_FALSE(chat->visible());
    // The instance pointer is read directly, since getme() would make a new object and hide the
    // removal.
    EXPECT_EQ(reviveDialog::instance, nullptr);
    EXPECT_EQ(characterDialog::instance, nullptr);
    EXPECT_FLOAT_EQ(NewselectserverDialog::getme().x(), (Brov_Main::StageWidth - 400) / 2.0f);
    EXPECT_EQ(recorder().currentMusic(), "bgsound_login");
    EXPECT_EQ(Game::getme()->backgroundName(), "login_dlbg");
    EXPECT_NE(control::instance, nullptr); // a fresh HUD
    EXPECT_EQ(gamemap::getme().mapId(), 0) << "the world was left";
}

TEST_F(ProgressStates, EnteringLoginTwiceKeepsOneCloudAnimation) {
    Brov_Main::SetGameProgress(Brov_Main::PROG_LOGIN);
    Brov_Main::SetGameProgress(Brov_Main::PROG_LOGIN);
    Game* game = Game::getme();
    ASSERT_TRUE(game->cloudRunning());
    const int before = game->cloudindex();
    rt().runFrames(1, 100);
    const int after = game->cloudindex();
    // The index runs through ten pictures, and adding 10 keeps the difference positive over the
    // wrap: from 9 to 0 gives (0 - 9 + 10) % 10 = 1. A second timer left running would give 2.
    EXPECT_EQ((after - before + 10) % 10, 1); // one step per 100 ms, not two
}

TEST_F(ProgressStates, RoleSelectionLoadsTheMaskedWordsAndItsBackground) {
    Brov_Main::SetGameProgress(Brov_Main::PROG_SELCHAR);
    EXPECT_EQ(Game::getme()->backgroundName(), "login_dlbgc");
    // Only a change in the text is checked, not what the masked word is replaced with.
    EXPECT_NE(VzComponent::applyFilterText("这是外挂"), "这是外挂");
    EXPECT_NE(VzComponent::applyFilterText("找私服"), "找私服");
    EXPECT_FALSE(Game::getme()->cloudRunning());
}

TEST_F(ProgressStates, MapLoadingClosesEveryOtherDialog) {
    std::vector<std::shared_ptr<VzDialog>> five;
    for (const char* n : {"bag", "mailDialog", "shop", "rank", "friend"}) five.push_back(dialogOnLayer(n));
    // The HUD and the loading screen are the two names spared here. The dialogs made above have
    // names outside that pair and are disposed.
    auto hud = dialogOnLayer("control");
    auto screen = dialogOnLayer("loadmap");
    control::getme().setVisible(true);
    selectrole::getme();
    Brov_Main::SetGameProgress(Brov_Main::PROG_LOADMAP);
    for (auto& d : five) EXPECT_TRUE(d->isDisposed()) << d->DialogName();
    EXPECT_FALSE(hud->isDisposed());
    EXPECT_FALSE(screen->isDisposed());
    EXPECT_EQ(selectrole::instance, nullptr);
    EXPECT_EQ(NewselectserverDialog::instance, nullptr);
    // Shown, or shown as soon as its atlas has loaded.
    EXPECT_TRUE(loadmap::getme().visible() || loadmap::getme().isloading());
    EXPECT_FALSE(control::getme().visible());
    EXPECT_EQ(Game::getme()->backgroundName(), "ui_bgimg");
}

TEST_F(ProgressStates, GameStateShowsTheHudAndIsReadyHalfASecondLater) {
    Brov_Main::SetGameProgress(Brov_Main::PROG_LOADMAP);
    // The dialog name does not exist, so the command has no visible effect when it is replayed;
    // the test follows it through the held list alone.
    LuaScript::script("opendialog`nosuchdialog`1"); // held until the stage is ready
    int catalogueAsks = 0;
    // The comparison adds 1 for each message with command 1087 and 0 for others. The observer is
    // static and refers to a local counter, so it is taken off right after the state change.
    Struct::sendObserver = [&](const Struct& m) { catalogueAsks += m.cmd() == 1087; };
    Brov_Main::SetGameProgress(Brov_Main::PROG_GAME);
    Struct::sendObserver = nullptr;
    EXPECT_TRUE(control::getme().visible());
    EXPECT_EQ(catalogueAsks, 1) << "the shop catalogue is asked for at every entry";
    EXPECT_FALSE(loadmap::getme().visible());
    EXPECT_EQ(Game::getme()->backgroundName(), ""); // cleared by the loading screen
    EXPECT_TRUE(Brov_Main::stageReadyTimerPending());
    // The two frames stand on either side of the half second: 480 ms is too early, and 480 + 30 =
    // 510 ms is past it.
    rt().runFrames(1, 480);
    EXPECT_FALSE(Brov_Main::ClientMapchangeComplete);
    rt().runFrames(1, 30);
    EXPECT_TRUE(Brov_Main::ClientMapchangeComplete);
    EXPECT_TRUE(LuaScript::UIMsg_delayLst.empty()); // replayed
}

TEST_F(ProgressStates, StageReadyTimerIsCancelledWhenTheStateChangesFirst) {
    // Empties the list of held commands, so that the size of exactly 1 checked below counts only
    // the next command.
    LuaScript::reset();
    LuaScript::script("opendialog`nosuchdialog`1");
    Brov_Main::SetGameProgress(Brov_Main::PROG_GAME);
    rt().runFrames(1, 300);
    Brov_Main::SetGameProgress(Brov_Main::PROG_LOADMAP); // a new map before the timer fired
    EXPECT_FALSE(Brov_Main::stageReadyTimerPending());
    // 900 ms in all, far more than the 200 ms the cancelled timer had left. Had it survived, it
    // would have fired here and replayed the held command.
    rt().runFrames(3, 300);
    EXPECT_FALSE(Brov_Main::ClientMapchangeComplete);
    EXPECT_EQ(LuaScript::UIMsg_delayLst.size(), 1u);

    // Entering the game state again starts one timer, which fires once.
    Brov_Main::SetGameProgress(Brov_Main::PROG_GAME);
    rt().runFrames(1, 200);
    // Entered again 200 ms into the first wait, while that timer is still pending. The 900 ms that
    // follow are enough for a timer started afresh here.
    Brov_Main::SetGameProgress(Brov_Main::PROG_GAME);
    rt().runFrames(3, 300);
    EXPECT_TRUE(LuaScript::UIMsg_delayLst.empty());
}

// Walks through login, role selection, map loading and game with isReconnect set. The flag has to
// last through all four: it is what suppresses the screens and music, and entering the game state
// clears it, calls stopTestTime once and ends the spinner.
TEST_F(ProgressStates, SilentReconnectPassesTheStatesWithoutTheirScreens) {
    int stopped = 0;
    Brov_Main::reconnect.stopTestTime = [&] { ++stopped; };
    Brov_Main::isReconnect = true;
    brov().stageNotice("重连中");
    MainPlayer& me = Game::mainPlayer();
    // One entry goes into each store of the player's data, so that an empty store after the login
    // state proves a clearing and not a store that was never filled.
    me.m_GuildJF = 40;
    me.m_LivePets[1] = 60011;
    me.m_BuffMap[1001] = stBuffInfo{};
    bag::m_cAllItemMap.put(HashKey("5"), std::make_shared<stItem>());
    characterDialog::m_cShortMagicArr[0] = std::make_shared<stSkillLvl>();
    Brov_Main::SetGameProgress(Brov_Main::PROG_LOGIN);
    EXPECT_EQ(me.m_GuildJF, 0u) << "the player's data is cleared";
    EXPECT_TRUE(me.m_LivePets.empty());
    EXPECT_TRUE(me.m_BuffMap.empty());
    EXPECT_TRUE(bag::m_cAllItemMap.isEmpty());
    EXPECT_TRUE(characterDialog::m_cShortMagicArr.empty());
    EXPECT_TRUE(recorder().events().empty()); // no login music
    // Role selection enters at once with the role chosen before.
    selectrole::getme().m_strSelectName = "甲";
    // These saved values win over the name already held by the selection screen: 甲 is replaced by
    // 乙.
    Brov_Main::selectroleid = 2;
    Brov_Main::selectrolename = "乙";
    Brov_Main::SetGameProgress(Brov_Main::PROG_SELCHAR);
    EXPECT_EQ(selectrole::getme().m_nSelectID, 2);
    EXPECT_EQ(selectrole::getme().m_strSelectName, "乙");
    Brov_Main::SetGameProgress(Brov_Main::PROG_LOADMAP);
    // Testing the pointer first accepts a screen that was never made, and avoids making one just
    // to ask whether it is visible.
    EXPECT_FALSE(loadmap::instance && loadmap::instance->visible());
    Brov_Main::SetGameProgress(Brov_Main::PROG_GAME);
    EXPECT_FALSE(Brov_Main::isReconnect);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(brov().spinner()->running());
}

TEST_F(ProgressStates, BackToServerSelection) {
    Brov_Main::SetGameProgress(Brov_Main::PROG_GAME);
    // Fills the state that must not carry over to another server: quest rows, chat history, role
    // data, the matching flags and a purchase still under way. toSelectServer() has to clear each
    // of them, as the checks after it show.
    control::getme().m_cQuestPanel.updatevo(0, {{"tital", "a"}});
    control::getme().m_cQuestPanel.updatevo(4, {{"tital", "b"}});
    chatDialog::AddChat(2, "a", "kept until server selection");
    deviceInfo::roleData = {{"zoneId", "3"}, {"roleName", "x"}, {"roleId", "9"}, {"zoneName", "z"}};
    kf_zqhdialog::s_bPIsMatching = kf_zqhdialog::s_bTIsMatching = true;
    // A purchase blocks the next one, so canBuy() turns false here. Without a reset on leaving,
    // the block would last into the next stay.
    kf_zqhdialog::buy(false, "s1");
    ASSERT_FALSE(kf_zqhdialog::canBuy(false));
    Brov_Main::toSelectServer();
    EXPECT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_LOGIN);
    EXPECT_FALSE(kf_zqhdialog::s_bPIsMatching || kf_zqhdialog::s_bTIsMatching) << "the war's matching state is cleared";
    EXPECT_TRUE(kf_zqhdialog::canBuy(false)) << "the honour shop may buy again";
    EXPECT_TRUE(control::getme().m_cQuestPanel.rows().empty());
    EXPECT_EQ(control::getme().m_cQuestPanel.indextask2(0), -1);
    EXPECT_FALSE(chatDialog::msgs.exists(0)) << "the chat's histories are dropped";
    // The "leave" report went out before the stay ended and emptied the object.
    EXPECT_TRUE(jwSdk::getMe().jwObj.empty());
    // The whole object is compared, so none of the four role fields set above may remain beside
    // the _id.
    EXPECT_EQ(deviceInfo::roleData, nlohmann::json({{"_id", "leaveServer"}}));
    EXPECT_FALSE(Brov_Main::stageReadyTimerPending());

    // With the internal panel hidden by the logo gesture, the desktop's login
    // button shows the saved account's logged-in page again.
    for (int64_t t : {1000, 1100, 1200, 1300}) NewselectserverDialog::getme().onLogo(t);
    ASSERT_FALSE(NewselectserverDialog::getme().internalPanelShown());
    // The logged-in page needs a saved account. With the same account, toLogin(false) shows that
    // page and toLogin(true) does not.
    Brov_Main::szAccount = "abc";
    Brov_Main::toLogin(false);
    EXPECT_TRUE(NewselectserverDialog::getme().isLogined());
    Brov_Main::toLogin(true);
    EXPECT_FALSE(NewselectserverDialog::getme().isLogined());
}

// One box at a time: the lost-connection alert asked for while the player has
// a notice open is dropped, and no box follows the notice.
TEST_F(ProgressStates, TheLostConnectionAlertWhileANoticeIsOpenIsDropped) {
    Brov_Main::SetGameProgress(Brov_Main::PROG_SELCHAR);
    alertdialogmanager::setAlertDialog(nullptr, "a notice");
    ASSERT_TRUE(alertdialogmanager::isOpen());
    MsgProc_Reconnect::onClosedByServer();
    ASSERT_NE(alertdialogmanager::message(), nullptr);
    EXPECT_EQ(alertdialogmanager::message()->text(), "a notice");
    alertdialogmanager::firstButton()->onClick();
    EXPECT_FALSE(alertdialogmanager::isOpen()) << "nothing waited behind the notice";
}

// ---- network-type reports

TEST_F(ProgressStates, NetworkChangesRestartTheConnectionOnlyOnARealChange) {
    // A restart needs an earlier type, a different new one and a state other than map loading. The
    // first report of a sequence has nothing to differ from, so a lone WIFI gives 0, while WIFI
    // then WWAN gives 1. WIFI, NO, WIFI gives 1 and not 2. ETHERNET counts as a change from WIFI
    // but shows the same signal picture.
    struct Case {
        int state;
        std::vector<std::string> reports;
        int restarts;
        std::string signal;
    } cases[] = {
        {Brov_Main::PROG_LOGIN, {"WIFI"}, 0, "control_wifi"},
        {Brov_Main::PROG_LOGIN, {"WIFI", "WWAN"}, 1, "control_wwan"},
        {Brov_Main::PROG_GAME, {"WWAN", "WWAN"}, 0, "control_wwan"},
        {Brov_Main::PROG_GAME, {"WIFI", "NO", "WIFI"}, 1, "control_wifi"},
        {Brov_Main::PROG_LOADMAP, {"WIFI", "WWAN"}, 0, "control_wwan"},
        {Brov_Main::PROG_GAME, {"WIFI", "ETHERNET"}, 1, "control_wifi"},
    };
    for (const auto& c : cases) {
        // A fresh entry object for each sequence: no type stored before.
        Brov_Main::reset();
        startToLogin();
        int restarts = 0;
        // Set after the start-up of each round, so that the count covers only that round's
        // reports.
        Brov_Main::reconnect.startreconnecting = [&](int64_t) { ++restarts; };
        // Assigning g_gameProc sets the state without running its entry actions, which
        // SetGameProgress would do. Other tests here use the same short way when they need only
        // the state.
        Brov_Main::g_gameProc = c.state;
        for (const auto& r : c.reports) rt().reportNetworkType(r);
        rt().runFrames(1, 16);
        EXPECT_EQ(restarts, c.restarts) << c.reports.size() << " reports in state " << c.state;
        EXPECT_EQ(Brov_Main::GamesignalStr, c.signal);
    }
}

TEST_F(ProgressStates, NetworkChangesDuringASilentReconnectAreOnlyRecorded) {
    int restarts = 0;
    Brov_Main::reconnect.startreconnecting = [&](int64_t) { ++restarts; };
    Brov_Main::g_gameProc = Brov_Main::PROG_GAME;
    brov().onNetworkChange("WIFI");
    Brov_Main::isReconnect = true;
    // A real change in the game state, which would restart the connection if the flag were not
    // set. The new type is stored all the same, so the next report is compared with WWAN and not
    // with WIFI.
    brov().onNetworkChange("WWAN");
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(brov().lastNetworkType(), "WWAN");
}

// ---- activation

TEST_F(ProgressStates, DesktopActivationRefitsAndKeepsTheEngineRunning) {
    rt().deactivate();
    EXPECT_TRUE(recorder().musicPaused());
    EXPECT_FALSE(rt().keepAwake());
    // The desktop keeps its engine running in the background; the phone edition in the next test
    // stops it.
    EXPECT_TRUE(StageEngine::getme().isStarted);
    rt().activate();
    EXPECT_EQ(recorder().currentMusic(), "bgsound_login");
    EXPECT_TRUE(rt().keepAwake());
}

TEST_F(ProgressStatesAndroid, PhoneDeactivationStopsTheEngineAndActivationStartsIt) {
    control::getme();
    rt().deactivate();
    EXPECT_FALSE(StageEngine::getme().isStarted);
    rt().activate();
    EXPECT_TRUE(StageEngine::getme().isStarted);
}

// Uses ShellFixture itself, because the SetUp of ProgressStates already runs on to the login
// screen. No frame is run after start(), which keeps the entry object in its loading phase for the
// whole test.
TEST_F(ShellFixture, ActivationWhileLoadingOnlyTouchesTheSound) {
    auto& brov = make("android");
    brov.start(); // the assets are not loaded yet
    ASSERT_TRUE(brov.isLoadingAssets());
    rt().deactivate();
    EXPECT_TRUE(rt().keepAwake()); // untouched while loading
    rt().activate();
    EXPECT_FALSE(StageEngine::getme().isStarted); // only the asset load starts it
}

// ---- keys

TEST_F(ProgressStates, OKeyTogglesTheHudInEveryState) {
    for (int state : {Brov_Main::PROG_LOGIN, Brov_Main::PROG_SELCHAR, Brov_Main::PROG_LOADMAP, Brov_Main::PROG_GAME}) {
        Brov_Main::g_gameProc = state;
        // Read anew in each round, so the check is for a flip and does not depend on how the round
        // before left the HUD.
        const bool before = control::getme().visible();
        key(platform::Key::O);
        EXPECT_NE(control::getme().visible(), before) << state;
    }
}

TEST_F(ProgressStates, EscapeInGameClosesTheTopmostClosableDialog) {
    Brov_Main::SetGameProgress(Brov_Main::PROG_GAME);
    auto lower = dialogOnLayer("bag");
    auto upper = dialogOnLayer("shop");
    // The HUD lies on top but is passed over, so the search goes down to the shop. One key press
    // closes one dialog, and the bag below stays open.
    dialogOnLayer("control");
    EXPECT_TRUE(key(platform::Key::Escape));
    EXPECT_TRUE(upper->isDisposed());
    EXPECT_FALSE(lower->isDisposed());
    EXPECT_FALSE(alertdialogmanager::isOpen());
}

// A list opened over another window whose own close keeps the modal cover
// for the window beneath it (as the war's applicants list does).
class ListOverAWindow : public VzDialog {
public:
    void onClose() override {
        control::getme().ClosethisDialog(this);
        // Has to follow the close, which hides the cover; in the other order the window beneath
        // would be left without it.
        control::getme().setBGpanelVisible(true);
    }
};

TEST_F(ProgressStates, EscapeRunsADialogsOwnCloseAndKeepsTheCoverItKeeps) {
    Brov_Main::SetGameProgress(Brov_Main::PROG_GAME);
    auto window = dialogOnLayer("kf_zqhdialog");
    auto list = std::make_shared<ListOverAWindow>();
    list->setDialogName("KfyzApplyListDialog");
    VzUIManager::UIRoot()->addChild(list);
    control::getme().setBGpanelVisible(true);
    // Escape has to go through the dialog's virtual onClose(). A plain close of the list would
    // hide the cover while the window below is still open.
    key(platform::Key::Escape);
    EXPECT_TRUE(list->isDisposed());
    EXPECT_FALSE(window->isDisposed());
    EXPECT_TRUE(control::getme().bgPanelVisible()) << "the cover stays under the window left open";
    EXPECT_FALSE(alertdialogmanager::isOpen());
    // The window's close is the plain one: it is closed and the cover goes.
    key(platform::Key::Escape);
    EXPECT_TRUE(window->isDisposed());
    EXPECT_FALSE(control::getme().bgPanelVisible());
}

TEST_F(ProgressStates, EscapeWithoutClosableDialogAsksToReturnToLogin) {
    Brov_Main::SetGameProgress(Brov_Main::PROG_GAME);
    // A dialog without a close button does not count as closable, so Escape finds nothing to close
    // and asks its question instead.
    auto fixed = dialogOnLayer("taskpanel", false);
    dialogOnLayer("control");
    key(platform::Key::Escape);
    EXPECT_FALSE(fixed->isDisposed());
    ASSERT_TRUE(alertdialogmanager::isOpen());
    ASSERT_NE(alertdialogmanager::message(), nullptr);
    EXPECT_NE(alertdialogmanager::message()->text().find("是否返回登录界面"), std::string::npos);

    // Escape while the alert box is on the layer presses its second button.
    VzUIManager::UIRoot()->addChild(alertdialogmanager::dialog);
    key(platform::Key::Escape);
    EXPECT_FALSE(alertdialogmanager::isOpen());
    EXPECT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_GAME); // "取 消" does nothing
}

TEST_F(ProgressStates, EscapeHidesAVisibleCharacterWindowAndPressesTheChatClose) {
    Brov_Main::SetGameProgress(Brov_Main::PROG_GAME);
    // This window is hidden and not disposed, unlike the dialogs in the tests above, so the same
    // object can be shown again.
    auto character = dialogOnLayer("characterDialog");
    character->setVisible(true);
    key(platform::Key::Escape);
    EXPECT_FALSE(character->visible());
    EXPECT_FALSE(character->isDisposed());
    EXPECT_FALSE(alertdialogmanager::isOpen());
    // Not visible: the search ends there and the question comes.
    key(platform::Key::Escape);
    EXPECT_TRUE(alertdialogmanager::isOpen());
}

TEST_F(ProgressStates, EscapeAtServerSelectionLeavesTheListOrExits) {
    NewselectserverDialog::getme().openServerList();
    ASSERT_TRUE(NewselectserverDialog::getme().isServerListOpen());
    key(platform::Key::Escape);
    EXPECT_FALSE(NewselectserverDialog::getme().isServerListOpen());
    key(platform::Key::Escape);
    // The desktop's exit question.
    ASSERT_TRUE(alertdialogmanager::isOpen());
    // Clears the exit question, so the last check speaks only for the key sent from inside a text
    // field.
    alertdialogmanager::reset();
    // Not from inside a text field.
    key(platform::Key::Escape, true);
    EXPECT_FALSE(alertdialogmanager::isOpen());
}

TEST_F(ProgressStates, EscapeAtRoleSelectionRunsTheRoleScreensBack) {
    Brov_Main::g_gameProc = Brov_Main::PROG_SELCHAR;
    createhero::getme().setVisible(true);
    selectrole::getme().setVisible(true);
    key(platform::Key::Escape);
    // Role creation's back without roles returns to the login screen.
    EXPECT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_LOGIN);
    // The first Escape has already moved the state to login, so it is set back by hand. Role
    // creation is then hidden to let role selection's own back action answer.
    Brov_Main::g_gameProc = Brov_Main::PROG_SELCHAR;
    createhero::getme().setVisible(false);
    selectrole::getme().setVisible(true);
    key(platform::Key::Escape);
    EXPECT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_LOGIN);
}

TEST_F(ProgressStates, BackKeyOnADesktopOnlyLosesItsDefault) {
    Brov_Main::SetGameProgress(Brov_Main::PROG_GAME);
    dialogOnLayer("shop");
    rt().stage().injectKey(true, platform::Key::Back);
    // On the desktop the release gives false and no question appears; on the android edition the
    // same key gives true, even while a map is loading.
    EXPECT_FALSE(rt().stage().injectKey(false, platform::Key::Back));
    EXPECT_FALSE(alertdialogmanager::isOpen());
}

TEST_F(ProgressStatesAndroid, BackKeyWhileLoadingAMapDoesNothingButSuppress) {
    Brov_Main::g_gameProc = Brov_Main::PROG_LOADMAP;
    EXPECT_TRUE(key(platform::Key::Back));
    EXPECT_FALSE(alertdialogmanager::isOpen());
    EXPECT_EQ(Brov_Main::g_gameProc, Brov_Main::PROG_LOADMAP);
    // Escape is no back key on a phone.
    Brov_Main::g_gameProc = Brov_Main::PROG_LOGIN;
    EXPECT_FALSE(key(platform::Key::Escape));
    // On this edition leaving goes through the channel SDK's exit call. The count stays at 0 after
    // Escape and reaches 1 with the Back key.
    EXPECT_EQ(channelSdk->callCount("exit"), 0u);
    EXPECT_TRUE(key(platform::Key::Back));
    EXPECT_EQ(channelSdk->callCount("exit"), 1u);
}

TEST_F(ProgressStates, EnterOpensAndSendsChatInGame) {
    Brov_Main::g_gameProc = Brov_Main::PROG_GAME;
    key(platform::Key::Enter);
    std::vector<std::string> sent;
    Struct::sendObserver = [&sent](const Struct& m) {
        // Cuts the text out of the chat message: it starts after 8 + 143 = 151 bytes and stops
        // before the last byte. 你好 takes 4 bytes in GB2312, so its message is 151 + 4 + 1 = 156
        // bytes long.
        if (m.cmd() == ChatMessageEnDecoder::value) sent.emplace_back(m.GetData().begin() + 8 + 143, m.GetData().end() - 1);
    };
    chatDialog& chat = chatDialog::getme();
    EXPECT_TRUE(chat.visible() || chat.isloading());
    ASSERT_TRUE(chat.getEdit(30));
    EXPECT_TRUE(chat.getEdit(30)->editing());
    key(platform::Key::Enter); // empty input: keeps the focus
    EXPECT_TRUE(chat.getEdit(30)->editing());
    EXPECT_TRUE(sent.empty());
    chat.getEdit(30)->setText("你好");
    key(platform::Key::Enter);
    EXPECT_EQ(sent, std::vector<std::string>{*platform::utf8ToGb2312("你好")});
    EXPECT_FALSE(chat.getEdit(30)->editing());
    EXPECT_EQ(chat.getEdit(30)->text(), "");
    // The observer is static and refers to the local vector, so it must be gone before the test
    // returns.
    Struct::sendObserver = nullptr;
}

// ---- the ping reply

TEST_F(ProgressStates, PingReplyLeavesTheQueueAtOnceAndShowsItsRoundTrip) {
    Brov_Main::SetGameProgress(Brov_Main::PROG_GAME);
    MsgProc_KeepAlive::startping(); // not connected: not sent, but its time is noted
    rt().manualClock()->advance(1500);
    TcpSock& sock = TcpSock::getMe();
    auto message = [](int number) {
        // An 8-byte message whose last two bytes hold the number, high byte first: 543 is 0x021F
        // and is stored as 2, 31; 286 is 0x011E and is stored as 1, 30.
        auto b = std::make_unique<Bytes>(Bytes{8, 0, 0, 0, 0, 0, uint8_t(number >> 8), uint8_t(number & 0xFF)});
        return b;
    };
    sock.m_MsgList.pushBack(message(543));
    // The ping reply goes in last. onSocketActive() takes it from the end of the queue at once,
    // ahead of the older message, so waiting for the pump does not add to the measured time.
    sock.m_MsgList.pushBack(message(286));
    sock.onSocketActive();
    ASSERT_EQ(sock.m_MsgList.size(), 1u);
    EXPECT_EQ(Struct::ReadPackCmd(sock.m_MsgList.front()), 543);
    // The round trip was 1500 ms, but the number shown stops at 999.
    EXPECT_EQ(control::getme().shownPing, 999);
    // Another message on top: it waits for the pump.
    sock.onSocketActive();
    EXPECT_EQ(sock.m_MsgList.size(), 1u);
    // The socket is a singleton, so the message still queued would otherwise stay there after this
    // test.
    sock.ClearBuff();
}
