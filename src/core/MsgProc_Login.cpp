/*
 * Takes a player from the login server into the game and handles later server changes, bans and
 * forced logouts. Init hooks the code into the message pump; each new connection then reaches
 * onConnected, which picks the opening message by the host's progress, and the answers come back
 * through handleLogin and handleWorld. Ids, tokens and names from those answers are kept in the
 * one shared LoginSession, from which the login to the next server is built. What the player sees
 * goes through LoginHost. Init must run before a login can start.
 */
#include "core/MsgProc_Login.h"

#include <climits>
#include <ctime>
#include <memory>
#include <optional>

#include "core/MsgProc.h"
#include "core/MsgProc_Reconnect.h"
#include "core/RegData.h"
#include "engine/BaseFunctions.h"
#include "engine/MD5.h"
#include "engine/Sprintf.h"
#include "engine/SystemUtil.h"
#include "network/StructError.h"
#include "network/TcpSock.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Timers.h"
#include "ui/login/MsgDef/AvatarstForceOffline.h"
#include "ui/login/MsgDef/AvaterLoginEncoder.h"
#include "ui/login/MsgDef/AvaterStageReadyEncoder.h"
#include "ui/login/MsgDef/InitGameStageDecoder.h"
#include "ui/login/MsgDef/LoginBanPlayer.h"
#include "ui/login/MsgDef/LoginCreateCharacterDecoder.h"
#include "ui/login/MsgDef/LoginCreateCharacterEncoder.h"
#include "ui/login/MsgDef/NormalUserLogin.h"
#include "ui/login/MsgDef/OriginalBindCoinChangeDecoder.h"
#include "ui/login/MsgDef/OriginalCoinChangeDecoder.h"
#include "ui/login/MsgDef/PreAuthDecoder.h"
#include "ui/login/MsgDef/PreLoginEncoder.h"
#include "ui/login/MsgDef/SelectAvaterDecoder.h"
#include "ui/login/MsgDef/SelectAvaterEncoder.h"
#include "ui/login/MsgDef/TradeUserLogin.h"
#include "ui/login/MsgDef/UserTokenDeocder.h"
#include "ui/login/MsgDef/stChangeGameSvrCmd.h"
#include "ui/login/MsgDef/stTradeInfoexCmd.h"
#include "ui/login/MsgDef/stUpdateUserListDecoder.h"
#include "ui/login/MsgDef/stUserLoginRet.h"
#include "ui/login/MsgDef/stUserReLoginRet.h"

namespace client {

// Set once the server has confirmed a new role; here only reset() clears it.
bool MsgProc_Login::boSendCreateRole = false;
// Replaces the system clock for the time in the login signature when set. Init begins with
// reset(), which empties it, so it has to be set after Init.
std::function<int64_t()> MsgProc_Login::unixTime;

namespace {

constexpr std::string_view kTag = "login";
constexpr const char* kMaintenance = "服务器维护中... ";

struct RoadSettings {
    int32_t checkCode = 0;
    // Tells a missing check code from one configured as 0, as both leave checkCode at 0.
    bool hasCheckCode = false;
    std::string signKey;
    std::string clientKind;
    std::string invkey, itime, openid;
    std::string storeChannelMarker;
    std::string loginHost;
    int loginPort = 0;
};

// One instance serves the whole client. The pointers are borrowed from Init's caller, who must
// keep those objects alive until reset().
struct State {
    LoginHost fallbackHost;
    // Points into this same object until Init, so H() has a host to return at any time. Assigning
    // a fresh State{} would leave it aimed at the temporary's fallbackHost, so reset() has to set
    // the fields one by one.
    LoginHost* host = &fallbackHost;
    TcpSock* sock = nullptr;
    platform::Timers* timers = nullptr;
    const platform::Clock* clock = nullptr;
    RoadSettings settings;
    LoginSession session;
    std::optional<std::filesystem::path> storage;
    int listener = 0;
    // The first login's deadline: from startLogin until the login server's
    // first answer, or the connection failing or closing.
    platform::Timers::Id answerDeadline = 0;
    bool initialised = false;
};

State& state()
{
    static State s;
    return s;
}

LoginHost& H() { return *state().host; }
LoginSession& S() { return state().session; }

// Id 0 stands for no running deadline, so a second call does nothing.
void endAnswerDeadline()
{
    State& s = state();
    if (s.answerDeadline && s.timers) s.timers->cancel(s.answerDeadline);
    s.answerDeadline = 0;
}

// A login server that accepts the connection and never answers would leave
// the player on the server screen for ever: past the deadline the attempt
// counts as a failed connection. A silent reconnect has its own watchdog.
void startAnswerDeadline()
{
    State& s = state();
    // A new attempt replaces the deadline of the one before; two never run side by side.
    endAnswerDeadline();
    if (!s.timers) return;
    s.answerDeadline = s.timers->after(MsgProc_Login::FIRST_ANSWER_MS, [] {
        // The timer has fired, so its id is forgotten first; a later endAnswerDeadline would
        // otherwise cancel an id that is no longer this deadline's.
        state().answerDeadline = 0;
        if (H().gameProgress() != LoginHost::PROG_LOGIN || S().isReconnect) return;
        H().connectFailed("no answer within " + std::to_string(MsgProc_Login::FIRST_ANSWER_MS) + " ms");
    });
}

int64_t nowUnix()
{
    if (MsgProc_Login::unixTime) return MsgProc_Login::unixTime();
    return static_cast<int64_t>(std::time(nullptr));
}

// The zone ids are texts of the server list; the wire wants numbers.
int64_t zoneNumber(const std::string& text)
{
    try {
        // "12" gives 12, and "12a" gives 12 as well, since stoll stops at the first character that
        // is no digit. "abc" and numbers too large for 64 bits throw and end up as 0 with a
        // warning; an empty text is 0 without one.
        return text.empty() ? 0 : std::stoll(text);
    } catch (const std::exception&) {
        platform::logWarn(kTag, "zone id \"" + text + "\" is not a number; 0 is sent");
        return 0;
    }
}

std::string deviceId()
{
    try {
        std::string id = H().deviceId();
        return id;
    } catch (...) {
        // Whatever the host throws, the login goes on, with this text in place of the id.
        return "error";
    }
}

// A received login answer must hold its whole fixed part: the record model
// would fill a short buffer with zeros, which reads as success (code 0).
template <class T>
std::unique_ptr<T> decode(int number, const Bytes& buffer)
{
    // Callers must test the result for null and leave the message alone then; the warning has
    // already been logged here.
    auto msg = std::make_unique<T>();
    if (buffer.size() < static_cast<size_t>(msg->size())) {
        platform::logWarn(kTag, "message " + std::to_string(number) + " dropped: " + std::to_string(buffer.size()) +
                                    " bytes, its fixed part needs " + std::to_string(msg->size()));
        return nullptr;
    }
    msg->read(buffer); // counts beyond the bytes throw StructError: the pump logs and drops the message
    return msg;
}

const std::string* loginText(int code) { return H().globalString("login", code); }

void alertLoginCode(int code)
{
    // A missing text and an empty one are treated alike: the player sees nothing and the code goes
    // to the log.
    if (const std::string* text = loginText(code); text && !text->empty()) {
        H().alert(*text);
    } else {
        platform::logWarn(kTag, "login error " + std::to_string(code) + " has no text");
    }
}

void closeConnection()
{
    if (state().sock) state().sock->close();
}

// The outgoing messages of this code all end here. A message that can't be sent is only traced,
// not queued or repeated, and it is cleared in both cases, so the caller must not use its values
// afterwards.
void send(Struct& msg)
{
    if (!msg.send()) platform::logTrace(kTag, "message " + std::to_string(msg.cmd()) + " dropped: not connected");
    msg.Clear();
}

// The fields that both kinds of account login share. answerPreAuth calls this first and then adds
// those of the kind it sends.
void fillLoginCommon(LoginEncoder& m)
{
    const LoginSession& s = S();
    m.SetValue("queryhistory", 0);
    m.SetValue("force_login", 1);
    m.SetValue("reserva3", 0);
    m.SetValue("ip_type", 255);
    m.SetValue("fclientver", 1.0f);
    m.SetValue("szMac", deviceId());
    m.SetValue("szAccount", s.getAccount());
    m.SetValue("szADUrl", stTradeInfoexCmd::szadchannelsid());
    m.SetValue("dwZoneid", zoneNumber(s.nSvrZoneid));
    m.SetValue("dwTrueZoneid", zoneNumber(s.nTrueZoneid));
}

void sendPreLogin()
{
    const RoadSettings& rs = state().settings;
    // Only a warning: the message still goes out, with 0 as its code.
    if (!rs.hasCheckCode) platform::logWarn(kTag, "setting login.checkCode is missing; the login server may refuse 257");
    PreLoginEncoder m;
    m.SetValue("dwCheckCode", rs.checkCode);
    m.SetValue("fclientver", 1.0f);
    send(m);
}

// Introduces the player to a game server with what earlier answers left in the session: the token
// from answerToken, loginsvr_id_type from answerLoginRet, and the role name, game server id and
// user id from answerSelect. On a first entry those answers must have been handled before.
void sendAvaterLogin(int reloginType)
{
    const LoginSession& s = S();
    AvaterLoginEncoder m;
    m.SetValue("loginsvr_id_type", s.loginsvr_id_type);
    m.SetValue("tokencheck", s.tokencheck);
    m.SetValue("ip_type", 255);
    m.SetValue("fclientver", 2.0f);
    m.SetValue("logintoken", s.logintoken);
    m.SetValue("gamesvr_id_type", s.gamesvr_id_type);
    m.SetValue("btReloginType", reloginType);
    m.SetValue("szAccount", s.getAccount());
    m.SetValue("szPlayerName", s.szName);
    m.SetValue("szJxSubPlatformName", stTradeInfoexCmd::szadchannelsid());
    m.SetValue("szMac", deviceId());
    m.SetValue("dwUserOnlyId", s.userOnlyId());
    m.SetValue("btmapsubline", s.btSubline);
    m.SetValue("dwTrueZoneid", zoneNumber(s.nTrueZoneid));
    // The device description goes along on entry only; the two server change types send an empty
    // text.
    m.SetValue("szUserExtendJson", reloginType == AvaterLoginEncoder::RELOGIN_ENTRY ? H().deviceJson() : std::string());
    send(m);
}

// The login server's first answer leads to one of two logins. With isISP set, the client signs
// account, time and zone itself and never decodes the buffer; otherwise the passkey from the
// buffer goes into encoding the typed password.
void answerPreAuth(const Bytes& buffer)
{
    LoginSession& s = S();
    const RoadSettings& rs = state().settings;
    if (s.isISP) {
        // Kept in the session because the same text goes into the signature and into checkParam1.
        // Reading the clock twice could give two different seconds, and the hash would no longer
        // fit the time sent with it.
        s.szLoginTime = std::to_string(nowUnix());
        // The key follows the zone number without a separator: account "a", time "100", zone 7 and
        // key "K" give "qid=a&time=100&server_id=7K".
        const std::string signText = sprintf("qid=%s&time=%s&server_id=%d%s", s.getAccount(), s.szLoginTime,
                                             zoneNumber(s.nSvrZoneid), rs.signKey);
        // The hash takes the place of the session's password and is read back from there for
        // szPassMd5Str.
        s.setPassword(MD5::hash(signText));
        TradeUserLogin m;
        fillLoginCommon(m);
        m.SetValue("tokenlogin", 1);
        m.SetValue("szAccountDis", "");
        m.SetValue("dwTradeID", s.nPlatformID);
        m.SetValue("tokencheck", 0);
        m.SetValue("checkParam1", s.szLoginTime);
        m.SetValue("szPassMd5Str", s.password());
        m.SetValue("checkParam2", std::to_string(zoneNumber(s.nSvrZoneid)));
        m.SetValue("paytoken", "");
        m.SetValue("nplatform", 0);
        m.SetValue("nZoneId", zoneNumber(s.nSvrZoneid));
        m.SetValue("ClientVersion", rs.clientKind);
        m.SetValue("Jxinvkey", rs.invkey);
        m.SetValue("Jxitime", rs.itime);
        m.SetValue("Jxiopenid", rs.openid);
        m.SetValue("szCustomData", s.szISPCheckParams);
        send(m);
        return;
    }
    std::unique_ptr<PreAuthDecoder> auth = decode<PreAuthDecoder>(PreAuthDecoder::value, buffer);
    if (!auth) return;
    const Bytes passkey = auth->GetBytes("passkey");
    NormalUserLogin m;
    fillLoginCommon(m);
    m.SetValue("tokenlogin", 0);
    m.SetValue("szAccountDis", s.nSvrZoneid);
    // Computed from the passkey of the answer in hand, while the checksum on the next line depends
    // on the password alone.
    m.SetValue("szPassMd5", BaseFunctions::passwdCypto(s.password(), passkey));
    m.SetValue("dwPassCrc32", static_cast<int32_t>(BaseFunctions::passwordCrc32(s.password())));
    m.SetValue("isSaveEncodePass", false);
    send(m);
    auth->Clear();
}

// The role with the greatest non-negative last-login time, the later one on
// a tie; `start` counts only when every time is negative.
template <class Roles>
int pickRole(const Roles& roles, int start)
{
    int selected = start;
    int64_t best = 0;
    for (size_t i = 0; i < roles.size(); ++i) {
        const int64_t t = roles[i]->GetInt("lastlogintime");
        // With >= a later role wins a tie: times 5, 9, 9 select index 2, and 0, 0 select index 1.
        // With -1, -1 no role passes the test and start is returned.
        if (t >= best) {
            best = t;
            selected = static_cast<int>(i);
        }
    }
    return selected;
}

template <class Roles>
void fillRoleList(const Roles& roles, int start)
{
    // The old list goes first. Roles are pushed under their position in the message, the same
    // index that pickRole returns, so the selection fits the list. An empty list leaves nothing
    // selected.
    H().clearUser();
    for (size_t i = 0; i < roles.size(); ++i) H().pushUser(*roles[i], static_cast<int>(i));
    if (!roles.empty()) H().setSelect(pickRole(roles, start));
}

void reportFirstLogin()
{
    const LoginSession& s = S();
    std::filesystem::path folder;
    // A folder set through setStorageFolder goes before the one of SystemUtil. With neither,
    // nothing is recorded and the host isn't told.
    if (state().storage) {
        folder = *state().storage;
    } else if (SystemUtil* util = SystemUtil::current()) {
        folder = util->storageDirectory();
    } else {
        platform::logWarn(kTag, "no storage folder for regdata.json; first login not recorded");
        return;
    }
    // The record decides whether there is a report: when recordFirstLogin returns false, the host
    // hears nothing.
    if (!RegData::recordFirstLogin(folder, s.szAccount)) return;
    const std::string& marker = state().settings.storeChannelMarker;
    // True when no marker is configured or the app id doesn't contain it; with marker "shop", an
    // app id "my.shop.app" gives false.
    const bool toChannel = marker.empty() || H().appId().find(marker) == std::string::npos;
    H().reportFirstLogin(s.szAccount, toChannel);
}

// A login error that ends a silent reconnect: the wait notice goes, the
// player is back on server selection, and only then the error is shown (the
// return to server selection closes the open dialogs).
void endReconnectWithError(const std::function<void()>& showError)
{
    LoginSession& s = S();
    // The flag is remembered and cleared before the host is called, so host code that asks for it
    // already sees the reconnect as over. Outside a reconnect only the error is shown.
    const bool wasReconnecting = s.isReconnect;
    s.isReconnect = false;
    if (wasReconnecting) {
        MsgProc_Reconnect::stopTestTime();
        H().stageNotice("", false);
        H().toSelectServer();
    }
    showError();
}

// Code 0 fills the session and the role list. The failures differ in what they leave standing:
// -101 and -56 keep both the connection and a running silent reconnect, -6 closes the connection
// but leaves the reconnect flag, 65535 ends the reconnect without closing here, and any other code
// does both. During a silent reconnect -56 and -6 show no text, whereas -101 does.
void answerLoginRet(const Bytes& buffer)
{
    std::unique_ptr<stUserLoginRet> ret = decode<stUserLoginRet>(stUserLoginRet::value, buffer);
    if (!ret) return;
    LoginSession& s = S();
    const int code = static_cast<int>(ret->GetInt("nErrorCode"));
    if (code != 0 && !s.isReconnect) H().enableEnterButton();
    if (code == 0) {
        s.isForceKick = false;
        s.loginsvr_id_type = static_cast<int>(ret->GetInt("loginsvr_id_type"));
        s.nSvrIndex = static_cast<int>(ret->GetInt("nSvrIndex"));
        s.nFaction = static_cast<int>(ret->GetInt("nFaction"));
        s.nCountry = static_cast<int>(ret->GetInt("nCountry"));
        // "0" stands for a zone not chosen yet, and only then does the server's zone go in; a
        // chosen zone is kept.
        if (s.nSvrZoneid == "0") s.nSvrZoneid = std::to_string(ret->GetInt("nSvrZoneid"));
        if (!ret->playsers.empty()) {
            // LastPlayer is just the fallback for pickRole: it counts when each role has a
            // negative last-login time.
            fillRoleList(ret->playsers, static_cast<int>(ret->GetInt("LastPlayer")));
            H().loginSuccess(true);
        } else {
            H().clearUser();
            // An account without roles is what counts as a first login here, so the report is made
            // in this branch alone.
            reportFirstLogin();
            H().loginSuccess(false);
        }
        // From here on onConnected opens a new connection with the game server login instead of
        // the pre-login message.
        H().SetGameProgress(LoginHost::PROG_SELCHAR);
    } else if (code == 65535) {
        endReconnectWithError([] { H().alert(kMaintenance); });
    } else if (code == -101) {
        alertLoginCode(code);
    } else if (code == -56) {
        if (!s.isReconnect) alertLoginCode(code);
    } else if (code == -6) {
        if (!s.isReconnect) alertLoginCode(code);
        closeConnection();
    } else {
        closeConnection();
        endReconnectWithError([code] { alertLoginCode(code); });
    }
    ret->Clear();
}

// The token arrives in a message of its own. It is only stored here; sendAvaterLogin sends it to
// the game server together with tokencheck.
void answerToken(const Bytes& buffer)
{
    std::unique_ptr<UserTokenDeocder> m = decode<UserTokenDeocder>(UserTokenDeocder::value, buffer);
    if (!m) return;
    S().logintoken = m->GetBytes("logintoken");
    S().tokencheck = static_cast<int>(m->GetInt("tokencheck"));
    m->Clear();
}

// The address of a game server: its text when given, else the four bytes.
std::optional<std::string> gameServerAddress(const std::string& text, const Bytes& ip, int port, int number)
{
    // The text wins over the bytes. Fewer than four bytes, or four zero bytes, count as no
    // address, and port 0 is refused even with a good address. The message number is used for the
    // log line only.
    std::string address = text;
    if (address.empty()) {
        const bool none = ip.size() < 4 || (ip[0] == 0 && ip[1] == 0 && ip[2] == 0 && ip[3] == 0);
        if (!none) address = BaseFunctions::inttoip(ip);
    }
    if (address.empty() || port == 0) {
        platform::logWarn(kTag, "message " + std::to_string(number) + " refused: it names no game server address (" +
                                    (address.empty() ? std::string("empty") : address) + ":" + std::to_string(port) +
                                    ")");
        return std::nullopt;
    }
    return address;
}

void answerSelect(const Bytes& buffer)
{
    std::unique_ptr<SelectAvaterDecoder> m = decode<SelectAvaterDecoder>(SelectAvaterDecoder::value, buffer);
    if (!m) return;
    const int code = static_cast<int>(m->GetInt("nErrorCode"));
    // A refused choice leads back to server selection, and the loading display is stopped.
    if (code != 0) {
        alertLoginCode(code);
        H().showServerSelection();
        H().stopLoading();
        m->Clear();
        return;
    }
    const int port = m->port();
    std::optional<std::string> address = gameServerAddress(m->GetString("szVJRip"), m->GetBytes("ip"), port, 264);
    if (!address) {
        // Nothing to connect to: the player stays on the login server and may
        // choose again.
        H().enableEnterButton();
        m->Clear();
        return;
    }
    // The session is written only after the address has passed, so a refused answer leaves the
    // previous name and ids in place.
    LoginSession& s = S();
    s.szName = m->GetString("szName");
    s.gamesvr_id_type = static_cast<int>(m->GetInt("gamesvr_id_type"));
    s.setUserOnlyId(m->GetBytes("dwUserOnlyId"));
    s.btSubline = static_cast<int>(m->GetInt("btmapsubline"));
    m->Clear();
    // Both servers use the same socket, so the login server's connection has to end before the
    // next one begins.
    closeConnection();
    platform::logInfo(kTag, "entering game server " + *address + ":" + std::to_string(port));
    state().sock->ConnectServer(*address, port);
    // onConnected treats PROG_SELCHAR and PROG_LOADMAP alike, so the login message is the same
    // whichever of the two is set when the connection comes up.
    H().SetGameProgress(LoginHost::PROG_LOADMAP);
}

void answerReLogin(const Bytes& buffer)
{
    std::unique_ptr<stUserReLoginRet> m = decode<stUserReLoginRet>(stUserReLoginRet::value, buffer);
    if (!m) return;
    const int code = static_cast<int>(m->GetInt("nErrorCode"));
    m->Clear();
    if (code == 0) {
        H().SetGameProgress(LoginHost::PROG_LOADMAP);
        // A silent reconnect is meant to go unnoticed, so the loading screen is left out.
        if (!S().isReconnect) H().startLoading();
    } else if (code == -6 || code == -1) {
        // Not cancelled by later events, as the server expects a new login.
        state().timers->after(2000, [] {
            // The progress has to be back at PROG_LOGIN before the resend: onConnected sends the
            // pre-login message only in PROG_LOADING and PROG_LOGIN, and from PROG_LOADMAP it
            // would send the game server login.
            H().SetGameProgress(LoginHost::PROG_LOGIN);
            H().reSendLogin();
        });
    } else {
        // Other codes just set the progress back, without a text or a new attempt.
        H().SetGameProgress(LoginHost::PROG_LOGIN);
    }
}

void answerCreate(const Bytes& buffer)
{
    std::unique_ptr<LoginCreateCharacterDecoder> m =
        decode<LoginCreateCharacterDecoder>(LoginCreateCharacterDecoder::value, buffer);
    if (!m) return;
    const int code = static_cast<int>(m->GetInt("errorcode"));
    if (code == 0) {
        // Confirms the creation but doesn't enter the game; that happens in answerUserList when
        // the new role list arrives. Error texts come from the table "loginerrortxt", not from
        // "login" as for the other answers, and a code without a text passes silently.
        MsgProc_Login::boSendCreateRole = true;
        H().reportRoleCreated(m->GetString("szPlayerName"));
    } else if (const std::string* text = H().globalString("loginerrortxt", code); text && !text->empty()) {
        H().alert(*text);
    }
    m->Clear();
}

void answerUserList(const Bytes& buffer)
{
    std::unique_ptr<stUpdateUserListDecoder> m = decode<stUpdateUserListDecoder>(stUpdateUserListDecoder::value, buffer);
    if (!m) return;
    // With start 0 the first role is selected when each last-login time is negative. The game is
    // entered right after, without waiting for the player, and EnterGame is called for an empty
    // list as well.
    fillRoleList(m->playsers, 0);
    m->Clear();
    H().EnterGame();
}

// "year/month/day hour:minute:second" in local time, without leading zeros.
std::string localDateTime(int64_t unixSeconds)
{
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    // localtime returns a pointer to storage that its next call may overwrite, so the fields are
    // read at once. It gives null for a time it can't represent, and the plain number of seconds
    // is shown then.
    const std::tm* tm = std::localtime(&t);
    if (!tm) return std::to_string(unixSeconds);
    // tm_year counts from 1900 and tm_mon from 0, so 130 and 0 become "2030/1".
    return std::to_string(tm->tm_year + 1900) + "/" + std::to_string(tm->tm_mon + 1) + "/" +
           std::to_string(tm->tm_mday) + " " + std::to_string(tm->tm_hour) + ":" + std::to_string(tm->tm_min) + ":" +
           std::to_string(tm->tm_sec);
}

void onBan(const Bytes& buffer)
{
    std::unique_ptr<LoginBanPlayer> m = decode<LoginBanPlayer>(LoginBanPlayer::value, buffer);
    if (!m) return;
    const int64_t until = m->GetInt("dwBanTime");
    m->Clear();
    // Zero or a negative time means no ban: reconnecting stays allowed and no alert is shown.
    if (until <= 0) return;
    // Reconnecting is barred at once, while the alert follows a second later, so a connection lost
    // in between isn't taken up again.
    H().setWhNoReconnect(true);
    // The end time is copied into the timer's function, since the message is gone by then. The
    // texts are looked up when it fires, so no pointer into the host's tables has to last through
    // the delay.
    state().timers->after(1000, [until] {
        const std::string* format = H().globalString("system", 247);
        const std::string* button = H().globalString("system", 8);
        // Without the format there is nothing to show and the ban is only logged; a missing button
        // text merely leaves the button argument empty.
        if (!format) {
            platform::logWarn(kTag, "ban until " + std::to_string(until) + ": the text system 247 is missing");
            return;
        }
        H().alert(sprintf(*format, localDateTime(until)), button ? *button : std::string());
    });
}

void onChangeServer(const Bytes& buffer)
{
    std::unique_ptr<stChangeGameSvrCmd> m = decode<stChangeGameSvrCmd>(stChangeGameSvrCmd::value, buffer);
    if (!m) return;
    const int port = m->port();
    std::optional<std::string> address = gameServerAddress(m->GetString("szVJRip"), m->GetBytes("ip"), port, 522);
    if (!address) {
        // The current server stays: leaving it for nowhere would lose the game.
        m->Clear();
        return;
    }
    LoginSession& s = S();
    s.gamesvr_id_type = static_cast<int>(m->GetInt("gamesvr_id_type"));
    TcpSock& sock = *state().sock;
    // The old connection is closed and its buffers emptied before the new one is opened, so that
    // nothing left over from the old server is read as coming from the new one.
    sock.close();
    sock.ClearBuff();
    platform::logInfo(kTag, "changing to game server " + *address + ":" + std::to_string(port));
    sock.ConnectServer(*address, port);
    // Zone, account and name are replaced only by real values: a zone of 0 or an empty text keeps
    // what the session has. sendAvaterLogin takes its values from the session when the new
    // connection is up.
    if (const int64_t zone = m->GetInt("dwTrueZoneid"); zone > 0) s.nTrueZoneid = std::to_string(zone);
    // Picks the login type for the new connection: with changesvr_type 1, onConnected sends
    // RELOGIN_CHANGEZONE in the game state, otherwise RELOGIN_CHANGESVR.
    s.m_boChangeZone = m->GetInt("changesvr_type") == 1;
    if (std::string account = m->GetString("szAccount"); !account.empty()) s.szCrossSvrAccount = account;
    if (std::string name = m->GetString("szName"); !name.empty()) s.szName = name;
    m->Clear();
    H().clearMainPlayerBuffs();
}

} // namespace

void MsgProc_Login::Init(LoginHost& host, TcpSock& sock, platform::Timers& timers, const platform::Clock& clock,
                         const platform::Settings& settings)
{
    // Takes out the handlers of an earlier Init, so a repeated call doesn't register the
    // connection events twice. It also drops the storage folder and unixTime.
    reset();
    State& s = state();
    s.host = &host;
    s.sock = &sock;
    s.timers = &timers;
    s.clock = &clock;
    RoadSettings& rs = s.settings;
    rs.hasCheckCode = settings.has("login.checkCode");
    // 32 bits on the wire, given signed or unsigned; a wider value is refused, not wrapped.
    rs.checkCode = static_cast<int32_t>(static_cast<uint32_t>(settings.getInt("login.checkCode", 0, INT32_MIN, UINT32_MAX)));
    rs.signKey = settings.getString("login.signKey");
    rs.clientKind = settings.getString("login.clientKind");
    rs.invkey = settings.getString("login.Jxinvkey");
    rs.itime = settings.getString("login.Jxitime");
    rs.openid = settings.getString("login.Jxiopenid");
    rs.storeChannelMarker = settings.getString("login.storeChannelMarker");
    rs.loginHost = settings.getString("login.host");
    rs.loginPort = static_cast<int>(settings.getInt("login.port", 0, 1, 65535));
    // Both functions ask H() when they are called, so they follow whichever host is set at that
    // time.
    stTradeInfoexCmd::appId = [] { return H().appId(); };
    stTradeInfoexCmd::appVersion = [] { return H().appVersion(); };

    // The same list stands in reset(), and handleLogin has a case for each number. A new login
    // message has to be added in all three places.
    for (int number : {PreAuthDecoder::value, stUserLoginRet::value, stUserReLoginRet::value, SelectAvaterDecoder::value,
                       UserTokenDeocder::value, LoginCreateCharacterDecoder::value, stUpdateUserListDecoder::value})
        MsgProc::setMessageHandler(number, handleLogin);
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_CRET, handleWorld, WORLD_SLOT);
    // In order: connected, closed, failed. The last two end the answer deadline, as no answer can
    // come any more; a successful connection leaves it running, because the server still has to
    // answer.
    s.listener = MsgProc::addConnectionEvents({[] { onConnected(); },
                                               [] {
                                                   endAnswerDeadline();
                                                   MsgProc_Reconnect::onClosedByServer();
                                               },
                                               [](const std::string&) { endAnswerDeadline(); }});
    MsgProc_Reconnect::Init(timers, clock, sock);
    // Brov_Main reaches the reconnect code through these two functions; reset() empties them
    // again.
    Brov_Main::reconnect.startreconnecting = [](int64_t lossMs) { MsgProc_Reconnect::startAfterLossAt(lossMs); };
    Brov_Main::reconnect.stopTestTime = [] { MsgProc_Reconnect::stopTestTime(); };
    s.initialised = true;
}

void MsgProc_Login::reset()
{
    State& s = state();
    // Has to come while timers is still set: endAnswerDeadline can't cancel without it, and the
    // timer would fire after the reset.
    endAnswerDeadline();
    // Without an earlier Init there is nothing to take out, and handlers that others registered
    // stay untouched. The resets further down run in either case.
    if (s.initialised) {
        MsgProc::removeConnectionEvents(s.listener);
        MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_CRET, nullptr, WORLD_SLOT);
        for (int number : {PreAuthDecoder::value, stUserLoginRet::value, stUserReLoginRet::value,
                           SelectAvaterDecoder::value, UserTokenDeocder::value, LoginCreateCharacterDecoder::value,
                           stUpdateUserListDecoder::value})
            MsgProc::setMessageHandler(number, nullptr);
    }
    MsgProc_Reconnect::reset();
    if (s.initialised) Brov_Main::reconnect = {};
    // Back to the built-in host, so H() never refers to the caller's object after a reset.
    s.host = &s.fallbackHost;
    s.sock = nullptr;
    s.timers = nullptr;
    s.clock = nullptr;
    s.settings = RoadSettings{};
    s.session.clear();
    s.storage.reset();
    s.listener = 0;
    s.initialised = false;
    boSendCreateRole = false;
    unixTime = nullptr;
    stTradeInfoexCmd::appId = nullptr;
    stTradeInfoexCmd::appVersion = nullptr;
    AvaterStageReadyEncoder::boisready = false;
}

LoginSession& MsgProc_Login::session() { return S(); }
const std::string& MsgProc_Login::storeChannelMarker() { return state().settings.storeChannelMarker; }
// Before Init and after reset() this is the fallback host, not null.
LoginHost& MsgProc_Login::host() { return H(); }
bool MsgProc_Login::initialised() { return state().initialised; }

// Belongs after Init, which forgets a folder set earlier.
void MsgProc_Login::setStorageFolder(const std::filesystem::path& folder) { state().storage = folder; }

void MsgProc_Login::startLogin(const std::string& hostName, int port)
{
    State& st = state();
    // Does nothing before Init.
    if (!st.sock) return;
    std::string host = hostName;
    // An empty name takes both host and port from the settings, and the port passed in is ignored
    // then.
    if (host.empty()) {
        host = st.settings.loginHost;
        port = st.settings.loginPort;
    }
    // A port outside 1..65535 is the connection's to refuse: the attempt
    // fails as any other does, with its alert on the login screen.
    if (host.empty()) {
        platform::logWarn(kTag, "no login server to connect to");
        return;
    }
    LoginSession& s = S();
    s.szIp = host;
    s.nPort = std::to_string(port);
    s.szLastLoginIP = host;
    s.nLastLoginPort = s.nPort;
    // Started before connecting, so a failure reported during ConnectServer finds the deadline and
    // ends it. In the other order the timer would start after the failure and report it a second
    // time.
    startAnswerDeadline();
    st.sock->ConnectServer(host, port);
}

// index is the role's position in the list, as fillRoleList pushed it. The reply arrives in
// answerSelect, which moves on to the game server.
void MsgProc_Login::selectRole(int index, const std::string& name)
{
    SelectAvaterEncoder m;
    m.SetValue("nselectidx", index);
    m.SetValue("szName", name);
    m.SetValue("btmapsubline", S().btSubline);
    send(m);
}

// Name and country go into the nested playerinfo, sex and job one level deeper into its feature
// part. The country is fixed: an empty text and id 1. The reply arrives in answerCreate.
void MsgProc_Login::createRole(const std::string& name, int sex, int job)
{
    LoginCreateCharacterEncoder m;
    m.SetValue("szCountry", "");
    m.SetValue("szAccount", S().getAccount());
    m.playerinfo.SetValue("szName", name);
    m.playerinfo.SetValue("countryId", 1);
    m.playerinfo.feature.SetValue("sex", sex);
    m.playerinfo.feature.SetValue("job", job);
    send(m);
}

void MsgProc_Login::onConnected()
{
    // Read once, so the reconnect code and the switch below work with the same value even if the
    // former changes the progress.
    const int progress = H().gameProgress();
    MsgProc_Reconnect::onConnected(progress);
    switch (progress) {
    case LoginHost::PROG_LOADING:
    case LoginHost::PROG_LOGIN:
        sendPreLogin();
        break;
    case LoginHost::PROG_SELCHAR:
    case LoginHost::PROG_LOADMAP:
        sendAvaterLogin(AvaterLoginEncoder::RELOGIN_ENTRY);
        break;
    case LoginHost::PROG_GAME:
        sendAvaterLogin(S().m_boChangeZone ? AvaterLoginEncoder::RELOGIN_CHANGEZONE
                                           : AvaterLoginEncoder::RELOGIN_CHANGESVR);
        // The flag holds for one connection: a later reconnect in the game goes out as
        // RELOGIN_CHANGESVR again.
        S().m_boChangeZone = false;
        break;
    default:
        break;
    }
}

int MsgProc_Login::handleLogin(int number, const Bytes& buffer)
{
    // Any login message proves that the server answers, so the deadline ends before the content is
    // looked at, even for a message that decode then drops.
    endAnswerDeadline();
    switch (number) {
    case PreAuthDecoder::value: answerPreAuth(buffer); break;
    case stUserLoginRet::value: answerLoginRet(buffer); break;
    case stUserReLoginRet::value: answerReLogin(buffer); break;
    case SelectAvaterDecoder::value: answerSelect(buffer); break;
    case UserTokenDeocder::value: answerToken(buffer); break;
    case LoginCreateCharacterDecoder::value: answerCreate(buffer); break;
    case stUpdateUserListDecoder::value: answerUserList(buffer); break;
    default: break;
    }
    return 0;
}

int MsgProc_Login::handleWorld(int number, const Bytes& buffer)
{
    switch (number) {
    case InitGameStageDecoder::value: {
        std::unique_ptr<InitGameStageDecoder> m = decode<InitGameStageDecoder>(number, buffer);
        if (!m) return 0;
        H().enterMap(*m);
        m->Clear();
        // The one result other than 0 in this handler, given only when the map data was complete
        // and enterMap has run; a message that is too short returns 0.
        return 500;
    }
    case LoginBanPlayer::value: onBan(buffer); return 0;
    case AvaterStageReadyEncoder::value:
        // The server's confirmation arrives under the encoder's own number. Its content isn't
        // read, and within this code the flag stays set until reset().
        AvaterStageReadyEncoder::boisready = true;
        H().stageReadyConfirmed();
        return 0;
    case stChangeGameSvrCmd::value: onChangeServer(buffer); return 0;
    case AvatarstForceOffline::value:
        // Reconnecting is barred first, so that the connection lost on the way to server selection
        // doesn't start a silent reconnect.
        H().setWhNoReconnect(true);
        H().toSelectServer();
        // Outside Windows the SDK logout follows half a second later, after the return to server
        // selection has been requested.
        if (!H().isWindows()) state().timers->after(500, [] { H().sdkLogout(); });
        return 0;
    case OriginalCoinChangeDecoder::value:
        // A message that is too short leaves the shown amount alone instead of setting it to 0,
        // and the same holds for the bound currency below.
        if (auto m = decode<OriginalCoinChangeDecoder>(number, buffer)) H().setPremiumCurrency(static_cast<uint32_t>(m->GetInt("dwZhuGold")));
        return 0;
    case OriginalBindCoinChangeDecoder::value:
        if (auto m = decode<OriginalBindCoinChangeDecoder>(number, buffer))
            H().setBoundPremiumCurrency(static_cast<uint32_t>(m->GetInt("dwGiftZhuGold")));
        return 0;
    default: return 0;
    }
}

} // namespace client
