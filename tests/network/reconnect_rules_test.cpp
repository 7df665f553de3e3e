// Which loss leads to what, without a server: the game state starts a silent
// reconnect, a forced kick or another state shows the disconnect alert once,
// the HUD's no-reconnect flag returns to server selection, a network change
// counts as a loss at that moment; the heartbeat is dropped while no
// connection is open.
#include <gtest/gtest.h>

#include "core/LoginHost.h"
#include "core/MsgProc.h"
#include "core/MsgProc_Login.h"
#include "core/MsgProc_Reconnect.h"
#include "network/TcpSock.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "platform/Timers.h"

using namespace client;

namespace {

// Records calls instead of showing anything. The callback given to alert is dropped, so nothing
// that should follow the player's confirmation happens here. An empty notice means none is shown.
struct Host : LoginHost {
    int alerts = 0, toSelect = 0;
    std::string notice;
    void alert(const std::string&, const std::string&, std::function<void()>) override { alerts++; }
    void toSelectServer() override { toSelect++; }
    void stageNotice(const std::string& t, bool show) override { notice = show ? t : ""; }
};

// The session, message and socket state is reached through static functions and would carry over
// between tests, so it is reset on both sides of each one.
class ReconnectRules : public ::testing::Test {
protected:
    ReconnectRules() : timers(clock)
    {
        TcpSock::resetForTest();
        MsgProc::reset();
        MsgProc_Login::Init(host, TcpSock::getMe(), timers, clock, platform::Settings());
        clock.set(1000);
    }
    ~ReconnectRules() override
    {
        // Init was given host, timers and clock. This body runs before the members are destroyed,
        // so they all still exist during the resets.
        MsgProc_Login::reset();
        MsgProc::reset();
        TcpSock::resetForTest();
    }
    // Declaration order matters: timers is constructed from clock, so clock has to be built first
    // and destroyed later.
    platform::ManualClock clock;
    platform::Timers timers;
    Host host;
};

TEST_F(ReconnectRules, LossInTheGameOrWhileLoadingStartsTheSilentReconnect)
{
    for (int progress : {LoginHost::PROG_GAME, LoginHost::PROG_LOADMAP}) {
        SCOPED_TRACE(progress);
        // The first pass leaves the flag true. Clearing it makes the second progress value set it
        // again.
        MsgProc_Login::session().isReconnect = false;
        host.SetGameProgress(progress);
        MsgProc_Reconnect::onClosedByServer();
        EXPECT_TRUE(MsgProc_Login::session().isReconnect);
        EXPECT_TRUE(MsgProc_Reconnect::timerRunning());
        EXPECT_TRUE(MsgProc_Reconnect::watchdogRunning());
        EXPECT_EQ(MsgProc_Reconnect::m_reconnectStartTime(), 1000);
        EXPECT_EQ(host.notice, MsgProc_Reconnect::WAIT_TEXT);
        EXPECT_EQ(host.alerts, 0);
    }
}

TEST_F(ReconnectRules, ForcedKickOrOtherStatesShowTheAlertOnce)
{
    host.SetGameProgress(LoginHost::PROG_GAME);
    // The state is PROG_GAME, which would otherwise start a reconnect, so this shows that the kick
    // flag takes precedence.
    MsgProc_Login::session().isForceKick = true;
    MsgProc_Reconnect::onClosedByServer();
    EXPECT_FALSE(MsgProc_Login::session().isReconnect);
    EXPECT_EQ(host.alerts, 1);
    for (int progress : {LoginHost::PROG_LOGIN, LoginHost::PROG_SELCHAR}) {
        // With the kick flag cleared, the alerts in this loop can only come from the progress
        // state.
        MsgProc_Login::session().isForceKick = false;
        host.SetGameProgress(progress);
        MsgProc_Reconnect::onClosedByServer();
    }
    // One alert from the kick plus one each for login and character selection makes three.
    EXPECT_EQ(host.alerts, 3);
    EXPECT_FALSE(MsgProc_Reconnect::timerRunning());
}

TEST_F(ReconnectRules, NoReconnectFlagReturnsToServerSelection)
{
    host.SetGameProgress(LoginHost::PROG_GAME);
    host.setWhNoReconnect(true);
    MsgProc_Reconnect::onClosedByServer();
    EXPECT_EQ(host.toSelect, 1);
    EXPECT_FALSE(MsgProc_Login::session().isReconnect);
    EXPECT_EQ(host.alerts, 0);
}

TEST_F(ReconnectRules, NetworkChangeIsALossAtThatMoment)
{
    host.SetGameProgress(LoginHost::PROG_GAME);
    // The fixture left the clock at 1000. Moving it to 5000 proves that the start time is taken
    // when the loss is reported.
    clock.set(5000);
    MsgProc_Reconnect::onNetworkLost();
    EXPECT_TRUE(MsgProc_Login::session().isReconnect);
    EXPECT_EQ(MsgProc_Reconnect::m_reconnectStartTime(), 5000);
    // Entering the game ends it.
    MsgProc_Reconnect::reconnectEnded();
    EXPECT_FALSE(MsgProc_Login::session().isReconnect);
    EXPECT_FALSE(MsgProc_Reconnect::watchdogRunning());
    EXPECT_EQ(host.notice, "");
}

} // namespace
