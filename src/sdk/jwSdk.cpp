/*
 * Connects the game to the channel SDK: calls go out through GameProxy, and the answers come back
 * to the callbacks that init() hands over. A successful login stores the user, prepares the check
 * parameters and starts the game's own login. Role data gathers in jwObj and is reported once it
 * is complete, and again ahead of a payment if no report has passed the checks yet. On the desktop
 * most calls do nothing, while init() and exit() have a path of their own.
 */
#include "sdk/jwSdk.h"

#include "com/ostrel/RoleReport.h"
#include "com/ostrel/deviceInfo.h"
#include "com/qk/GameProxy.h"
#include "com/qk/QkConst.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "engine/BdfManager.h"
#include "engine/RequestController.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "sdk/PushNotifications.h"
#include "ui/alertdialogmanager.h"
#include "ui/hud/HudText.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/ChongZhiDialog.h"

namespace client {

namespace {

constexpr const char* kTag = "jwsdk";
constexpr int kEnterReportDelayMs = 1500;

// Settings read by configure(). The defaults here are what reset() returns to, which is why
// testLabel has its default in both places.
struct Config {
    std::string suffixLabel;
    std::string aliasFrom, aliasTo;
    std::string testLabel = "test";
    std::string loginService;
    std::string activeSkipMarker;
};

Config& config() {
    static Config c;
    return c;
}

std::shared_ptr<jwSdk>& slot() {
    static std::shared_ptr<jwSdk> me;
    return me;
}

// Empty text counts as no number, so a label needs at least one digit after its prefix to be
// shortened.
bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// A missing string and an empty one both give the fallback, so a dialog never shows a blank text
// or button.
std::string globalText(const char* section, int index, const char* fallback) {
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s && !s->empty() ? *s : std::string(fallback);
}

void quit() {
    if (platform::Runtime::installed()) platform::Runtime::get().requestQuit();
}

} // namespace

// These flags are static and outlive the single object, so reset() has to clear them separately.
bool jwSdk::isInited = false;
bool jwSdk::isSDKLogined = false;

void jwSdk::configure(const platform::Settings& s) {
    Config& c = config();
    c.suffixLabel = s.getString("sdk.suffixLabel");
    c.aliasFrom = s.getString("sdk.aliasFrom");
    c.aliasTo = s.getString("sdk.aliasTo");
    c.testLabel = s.getString("sdk.testLabel", "test");
    c.loginService = s.getString("services.login");
    c.activeSkipMarker = s.getString("login.storeChannelMarker");
}

jwSdk& jwSdk::getMe() {
    // The object must be owned by a shared_ptr, because init() and checkExtendData() call
    // shared_from_this().
    if (!slot()) slot() = std::make_shared<jwSdk>();
    return *slot();
}

void jwSdk::reset() {
    // The timer id lives in the object, so the timer is cancelled before the slot lets go of it.
    if (slot() && slot()->enterTimer_ && platform::Runtime::installed())
        platform::Runtime::get().timers().cancel(slot()->enterTimer_);
    slot().reset();
    GameProxy::reset();
    isInited = false;
    isSDKLogined = false;
    config() = Config{};
}

// ---- calls

void jwSdk::init() {
    if (isInited) return;
    if (deviceInfo::isWindows()) {
        // No channel SDK on the desktop: start-up goes on at once.
        dispatchEventWith(SDK_INITED);
        return;
    }
    // The handlers hold a weak pointer: a strong one would let the proxy keep this object alive
    // after reset(), and a late callback would act on it.
    std::weak_ptr<jwSdk> self = std::static_pointer_cast<jwSdk>(shared_from_this());
    // Wraps a member function so that it runs only while the object still exists; otherwise the
    // callback is dropped.
    auto with = [self](auto fn) {
        return [self, fn](auto&&... a) {
            if (auto me = self.lock()) ((*me).*fn)(a...);
        };
    };
    GameProxy::Handlers h;
    h.onInit = with(&jwSdk::onInit);
    h.onLogin = with(&jwSdk::onLogin);
    h.onLogout = with(&jwSdk::onLogout);
    h.onPay = with(&jwSdk::onPay);
    h.onChannelExit = with(&jwSdk::onChannelExit);
    h.onGameExit = with(&jwSdk::onGameExit);
    GameProxy::getInstance().init2(std::move(h));
}

void jwSdk::login() {
    if (deviceInfo::isWindows()) return;
    GameProxy::getInstance().login();
}

void jwSdk::logout() {
    if (deviceInfo::isWindows()) return;
    GameProxy::getInstance().logout();
    // Cleared at once, which stops role reports right away; user_ stays until onLogout() comes
    // back.
    isSDKLogined = false;
}

void jwSdk::pay(int total, int count, const std::string& callBackInfo, const std::string& callBackUrl) {
    if (deviceInfo::isWindows()) return;
    // The channel should have the role's data before the payment starts, so a report that has not
    // gone through is tried once more.
    checkRoleData();
    GameProxy::getInstance().pay(total, "元宝", count, callBackInfo, callBackUrl);
}

void jwSdk::charge(int unitPrice, int defaultCount, const std::string& callBackInfo, const std::string& callBackUrl) {
    if (deviceInfo::isWindows()) return;
    GameProxy::getInstance().charge("元宝", unitPrice, defaultCount, callBackInfo, callBackUrl);
}

void jwSdk::exit() {
    if (deviceInfo::isWindows()) {
        alertdialogmanager::setAlertDialog(
            nullptr, globalText("system", 184, "是否退出游戏?"), globalText("system", 8, "确定"), [] { quit(); },
            globalText("system", 9, "取消"), [] {});
        return;
    }
    GameProxy::getInstance().exit();
}

std::string jwSdk::getChannelLabel() {
    std::optional<std::string> got;
    if (!deviceInfo::isWindows()) got = GameProxy::getInstance().getChannelLabel();
    // Returned before the rules below, so neither the shortening nor the alias touches "pc".
    if (!got) return "pc";
    std::string label = *got;
    const Config& c = config();
    // Drops a numeric tail on Android: with suffixLabel "abc", "abc123" becomes "abc", while
    // "abc12x" and plain "abc" stay as they are. The size test comes first, so something is left
    // for allDigits() to check.
    if (deviceInfo::isAndroid() && !c.suffixLabel.empty() && label.size() > c.suffixLabel.size() &&
        label.compare(0, c.suffixLabel.size(), c.suffixLabel) == 0 &&
        allDigits(std::string_view(label).substr(c.suffixLabel.size())))
        label = c.suffixLabel;
    // Runs after the shortening, so one alias for "abc" covers "abc123" as well.
    if (!c.aliasFrom.empty() && label == c.aliasFrom) label = c.aliasTo;
    return label;
}

// The label and the channel's user id joined by an underscore; without a user the part after it is
// empty, as in "pc_".
std::string jwSdk::getAccountId() { return getChannelLabel() + "_" + (user_ ? user_->ChannelUserId : std::string()); }

// ---- callbacks

void jwSdk::onInit(int code, const std::string& msg) {
    if (code == QkConst::CODE_SUCCESS) {
        // Set before the event goes out, so that listeners already see the SDK as ready. After a
        // failure the flag stays false and init() may be called again.
        isInited = true;
        dispatchEventWith(SDK_INITED);
        return;
    }
    isInited = false;
    platform::logWarn(kTag, "the channel SDK did not initialise: " + msg);
    dispatchEventWith(SDK_INIT_FAILED, false, msg);
}

void jwSdk::onLogin(int code, const std::string& msg, const std::optional<QkUser>& user) {
    // A success code without a user counts as a failure too, since everything below reads the
    // user.
    if (code != QkConst::CODE_SUCCESS || !user) {
        isSDKLogined = false;
        platform::logInfo(kTag, "the channel login failed: " + msg);
        if (NewselectserverDialog::instance) NewselectserverDialog::instance->loginFailed();
        return;
    }
    isSDKLogined = true;
    // Must come before getAccountId(), which builds the account from user_.
    user_ = user;
    // Location starts once per object, not again at each later login.
    if (deviceInfo::isIOS() && !locationStarted_) {
        locationStarted_ = true;
        deviceInfo::GPS_Init();
    }
    const std::string label = getChannelLabel();
    nlohmann::ordered_json check;
    check["pf"] = label;
    check["productCode"] = user->ProductCode;
    check["channel"] = user->ChannelId;
    check["userId"] = user->UserId;
    check["token"] = user->Token;
    // Stored before loginISP() is called, so the parameters belong to this login and not to the
    // one before it.
    Brov_Main::szISPCheckParams = check.dump();
    const std::string account = getAccountId();
    deviceInfo::roleData["userId"] = account;
    NewselectserverDialog::getme().loginISP(account);
    sendDeviceReport();
    if (!Brov_Main::m_pushNotifi) Brov_Main::m_pushNotifi = std::make_shared<PushNotifications>();
}

void jwSdk::onLogout(int code, const std::string& msg) {
    (void)code;
    // The user goes first, so no account id of the old user can be built from here on. The message
    // "noLogin" reaches toLogin() as true, and any other text as false.
    user_.reset();
    Brov_Main::toLogin(msg == "noLogin");
}

void jwSdk::onPay(int code, const std::string& msg) {
    // The shop dialog hears of each outcome, a cancelled payment included; only the player's alert
    // below is left out for a cancellation.
    ChongZhiDialog::onSdkPay(code == QkConst::CODE_SUCCESS ? 1 : 0);
    if (code == QkConst::CODE_SUCCESS) return;
    if (msg == PAY_CANCELLED) return;
    alertdialogmanager::setAlertDialog(nullptr, "支付失败:" + msg, "确定");
}

void jwSdk::onChannelExit(const std::string&) {
    // Leaves without asking, unlike onGameExit(). The proxy is released before the quit request.
    GameProxy::getInstance().release();
    quit();
}

void jwSdk::onGameExit(const std::string&) {
    // The proxy is released only once the player confirms; after a cancel it must still work.
    alertdialogmanager::setAlertDialog(
        nullptr, "是否退出游戏?", "确定",
        [] {
            GameProxy::getInstance().release();
            quit();
        },
        "取消", [] {});
}

// ---- device-id report

std::string jwSdk::idfaQuery(const std::string& adId, const std::string& deviceId, const std::string& account) {
    // The mac field is sent without a value: "x", "y" and "z" give
    // "&idfa=x&mac=&deviceid=y&account=z".
    return "&idfa=" + platform::urlEncode(adId) + "&mac=" + "&deviceid=" + platform::urlEncode(deviceId) +
           "&account=" + platform::urlEncode(account);
}

void jwSdk::sendDeviceReport() {
    const std::string& base = config().loginService;
    if (base.empty()) {
        platform::logInfo(kTag, "no login web service is set; no device-id report");
        return;
    }
    auto req = std::make_shared<RequestController>("application/json:charset=utf-8");
    // Captures nothing and takes the controller as its argument: a captured req would be held by
    // its own handler and never freed.
    req->onComplete = [](RequestController& r) {
        // The answer is outside input of any size: only its start is logged.
        platform::logInfo(kTag, r.error().empty() ? "device-id report answered: " + hud::trimForReport(r.text())
                                                  : "device-id report failed: " + r.error());
        r.dispose();
    };
    // All three outcomes share one handler, which tells them apart by error() and disposes of the
    // controller.
    req->onIoError = req->onComplete;
    req->onSecurityError = req->onComplete;
    RequestController::sendDetached(std::move(req), "GET", base + "/idfa.php",
                                  idfaQuery(deviceInfo::getADIdentifier(), deviceInfo::getDeviceid(), Brov_Main::szAccount));
}

// ---- channel role data

void jwSdk::setBoEnterServer(bool v) {
    boEnterServer_ = v;
    // Emptying the data makes the next entry wait until the fields are complete again, so no
    // values of the previous role are reported as new.
    if (!v) jwObj = nlohmann::json::object();
}

void jwSdk::setExtRoleData() {
    if (!isSDKLogined || deviceInfo::isWindows()) return;
    nlohmann::json report = RoleReport::channel(jwObj);
    // Under the test label the checks and the flag work as usual, but nothing is handed to the
    // channel.
    const bool test = getChannelLabel() == config().testLabel;
    // An "active" report skips the role checks and leaves setRoleDataSuc as it was.
    if (report.value("_id", nlohmann::json()) == "active") {
        if (!test) GameProxy::getInstance().setExtRoleData(report);
        return;
    }
    // Ids come as numbers or as text; checkRoleData() stores roleId as text, so "0" has to be
    // caught along with 0. Other types, null included, do not count as zero.
    auto isZero = [](const nlohmann::json& v) {
        if (v.is_number()) return v.get<double>() == 0;
        if (v.is_string()) return v.get<std::string>() == "0";
        return false;
    };
    if (report["roleName"] == "noname" || isZero(report["roleId"]) || isZero(report["zoneId"])) {
        // Kept false so that checkRoleData() fills in the data and tries again at the next
        // payment.
        setRoleDataSuc = false;
        platform::logInfo(kTag, "a role report without a role name, role id or zone; not sent");
        return;
    }
    setRoleDataSuc = true;
    if (!test) GameProxy::getInstance().setExtRoleData(report);
}

void jwSdk::checkExtendData() {
    if (!boEnterServer_ && RoleReport::complete(jwObj)) {
        jwObj["_id"] = "enterServer";
        // Set now and not when the timer fires, so a second call during the wait takes the branch
        // below and no second timer is started.
        boEnterServer_ = true;
        // The online time and login count come back before the report goes out.
        LuaScript::sendLuaPack("getonlineinfo", "enterServer");
        if (!platform::Runtime::installed()) return;
        std::weak_ptr<jwSdk> self = std::static_pointer_cast<jwSdk>(shared_from_this());
        enterTimer_ = platform::Runtime::get().timers().after(kEnterReportDelayMs, [self] {
            auto me = self.lock();
            if (!me) return;
            // The timer has fired, so reset() must not try to cancel its id.
            me->enterTimer_ = 0;
            // Written again because a call to checkExtendData() during the wait sets "_id" to an
            // empty string.
            me->jwObj["_id"] = "enterServer";
            me->setExtRoleData();
        });
    } else if (boEnterServer_) {
        jwObj["_id"] = "";
        setExtRoleData();
    }
}

void jwSdk::checkRoleData() {
    // Once a report has passed the checks, the data in jwObj is left alone.
    if (setRoleDataSuc) return;
    const std::string zoneName = NewselectserverDialog::lastServerName();
    jwObj["roleId"] = std::to_string(Brov_Main::IntUserOnlyid());
    jwObj["roleName"] = Game::mainPlayer().m_szName;
    jwObj["serverId"] = Brov_Main::nSvrZoneid;
    jwObj["zoneId"] = Brov_Main::nTrueZoneid;
    jwObj["zoneName"] = zoneName;
    jwObj["_id"] = "payCheckRole";
    // Reads the fields just written to jwObj, so it must follow them. If the role name or an id is
    // still missing, setRoleDataSuc stays false.
    setExtRoleData();
    // Copies key by key, so the userId that onLogin() put into roleData is kept.
    for (const char* k : {"zoneId", "roleId", "roleName", "zoneName", "_id"}) deviceInfo::roleData[k] = jwObj[k];
    deviceInfo::setExtRoleData();
}

} // namespace client
