#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace client {

class InitGameStageDecoder;
class stSelectPlayerInfo;

// What the login road asks of the rest of the client: the entry class's
// progress states and notices, the login screens, the alert box, the HUD's
// reconnect flags, the device and channel-SDK bridges and the map view. The
// shell installs the real one (MsgProc_Login::Init); tests install a recording
// one. Every operation has a harmless default so a partial host works.
class LoginHost {
public:
    static constexpr int PROG_LOADING = 0;
    static constexpr int PROG_LOGIN = 1;
    static constexpr int PROG_SELCHAR = 2;
    static constexpr int PROG_LOADMAP = 3;
    static constexpr int PROG_GAME = 4;

    virtual ~LoginHost() = default;

    // Entry class.
    virtual int gameProgress() const { return progress_; }
    // Entering PROG_SELCHAR during a silent reconnect enters the game with the
    // role chosen before; entering PROG_GAME then ends the reconnect
    // (MsgProc_Reconnect::reconnectEnded). The real entry class does both.
    virtual void SetGameProgress(int progress) { progress_ = progress; }
    virtual void toSelectServer() {}
    // The wait notice (spinner); an empty text with false takes it down.
    virtual void stageNotice(const std::string& /*text*/, bool /*show*/) {}
    // One alert at a time: asked while another is open, it is not shown.
    // `button` empty means the default caption; `onOk` may be empty.
    virtual void alert(const std::string& /*text*/, const std::string& /*button*/ = {},
                       std::function<void()> /*onOk*/ = {})
    {
    }
    // A login attempt failed without the connection's own error (the server
    // never answered): handled as the connection failing on the login screen.
    virtual void connectFailed(const std::string& /*why*/) {}
    // A global string, or nullptr.
    virtual const std::string* globalString(const std::string& section, int index) const;

    // Device bridge. deviceId may throw; the road then sends "error".
    virtual std::string deviceId() { return "error"; }
    virtual std::string deviceJson() { return "{}"; }
    virtual std::string appId() { return {}; }
    virtual std::string appVersion() { return {}; }
    virtual bool isWindows() const { return false; }

    // Server selection screen.
    virtual void enableEnterButton() {}
    virtual void loginSuccess(bool /*withRoles*/) {}
    virtual void reSendLogin() {}
    virtual void showServerSelection() {}
    // Role selection screen.
    virtual void clearUser() {}
    virtual void pushUser(const stSelectPlayerInfo& /*role*/, int /*index*/) {}
    virtual void setSelect(int /*index*/) {}
    virtual void EnterGame() {}
    // Map-loading screen.
    virtual void startLoading() {}
    virtual void stopLoading() {}

    // HUD flags of the reconnection.
    virtual bool whNoReconnect() const { return noReconnect_; }
    virtual void setWhNoReconnect(bool v) { noReconnect_ = v; }
    virtual void clearLuaReady() {}
    // The ping round trip, at most 999 ms, for the HUD's ping display.
    virtual void showPing(int /*ms*/) {}

    // Channel SDK and device analytics reports.
    // A first login without roles: the channel SDK's "active" role report
    // (unless the application id carries the store channel's marker) and the
    // analytics registration of the account.
    virtual void reportFirstLogin(const std::string& /*account*/, bool /*toChannelSdk*/) {}
    virtual void reportRoleCreated(const std::string& /*roleName*/) {}
    virtual void sdkLogout() {}

    // World: premium currencies, buffs, map entry, stage ready.
    virtual void setPremiumCurrency(uint32_t /*amount*/) {}
    virtual void setBoundPremiumCurrency(uint32_t /*amount*/) {}
    virtual void clearMainPlayerBuffs() {}
    // Hands the map entry to the map view, which enters PROG_GAME when ready.
    virtual void enterMap(const InitGameStageDecoder& /*msg*/) {}
    virtual void stageReadyConfirmed() {}

private:
    int progress_ = PROG_LOADING;
    bool noReconnect_ = false;
};

} // namespace client
