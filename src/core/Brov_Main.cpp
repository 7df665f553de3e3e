/*
 * Runs the client's shell: start-up, screen fitting, keys, activation and the moves between login,
 * character choice, map loading and game. start() sets up the engine, then two strands run side by
 * side: the load-worker check, which ends in startServices(), and the pictures, which lead through
 * tryStartGate() to the font, the channel SDK, the asset queue and startGame(). From then on
 * SetGameProgress() drives the session. The shell object sits in slot(), while the session values
 * are static, outlive it and are cleared by reset(). Callbacks into the object are removed by the
 * destructor or test alive_ first.
 */
#include "core/Brov_Main.h"
#include "ui/hud/HudPeriphery.h"
#include "questMsg/npcdialog.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "ascript/Script.h"
#include "core/CreatureManager.h"
#include "core/GameServices.h"
#include "core/Game.h"
#include "core/LoadWorkerFileWorker.h"
#include "core/LoadWorkerModuleCheck.h"
#include "core/LoadingSpinner.h"
#include "core/MsgProc.h"
#include "core/ScreenFitting.h"
#include "core/ShellLoginHost.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "creatures/enumCreature.h"
#include "engine/AssetManager.h"
#include "engine/BaseFunctions.h"
#include "engine/BdfManager.h"
#include "engine/RequestController.h"
#include "engine/StageEngine.h"
#include "engine/SystemUtil.h"
#include "network/Struct.h"
#include "network/TcpSock.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/PageWebView.h"
#include "platform/Runtime.h"
#include "platform/Uncaught.h"
#include "platform/Worker.h"
#include "platform/Sound.h"
#include "platform/display/Image.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/gfx/ImageLoader.h"
#include "platform/gfx/TtfFontEngine.h"
#include "sdk/PushNotifications.h"
#include "sdk/deviceInfo.h"
#include "sdk/jwSdk.h"
#include "sdk/yaya/yayasdk.h"
#include "launcher/jwsdkLoader.h"
#include "StructDefines/stMapItem.h"
#include "worker/LoadWorker.h"
#include "ui/login/MsgDef/AvaterStageReadyEncoder.h"
#include "ui/login/MsgDef/stClientErrorMsg.h"
#include "ui/active/ActivityMapPanel.h"
#include "ui/alertdialogmanager.h"
#include "ui/character/characterDialog.h"
#include "ui/chatsystem/chatDialog.h"
#include "core/MsgProc_Group.h"
#include "core/MsgProc_Relation.h"
#include "ui/mail/mailDialog.h"
#include "ui/control.h"
#include "ui/item/MsgProc_Item.h"
#include "ui/guild/MsgProc_Guild.h"
#include "ui/guild/myguildTemData.h"
#include "ui/guildManager.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/login/createhero.h"
#include "ui/login/loadmap.h"
#include "ui/login/selectrole.h"
#include "ui/lua/LuaScript.h"
#include "ui/business/tradeMsg.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/mall/MsgProc_Mall.h"
#include "ui/consignSales/MsgProc_Consignment.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/VVvip/vvVipDialog.h"
#include "ui/reviveDialog.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "ui/tongtiantar/tongtianinfoDailog.h"
#include "ui/treasure/treasureData.h"
#include "ui/rank/rankCenterDialog.h"
#include "ui/ClientDialogs.h"
#include "ui/welcomedialog.h"
#include "ui/zqh/MsgProc_battleTeam.h"
#include "ui/zqh/kf_zqhdialog.h"
#include "component/VzButton.h"
#include "component/VzComponent.h"
#include "component/VzDialog.h"
#include "component/VzEdit.h"
#include "component/VzUIManager.h"

namespace client {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kTag = "shell";
constexpr const char* kLoginMusic = "bgsound_login";
constexpr const char* kDoorSound = "bgsound_openDoor";
// The files are numbered 1 to 9 and the entries of doors_ 0 to 8. doorFrameFor() scales by this
// count and can give 9, which its caller has to reject.
constexpr int kDoorPictures = 9;

std::unique_ptr<Brov_Main>& slot() {
    static std::unique_ptr<Brov_Main> me;
    return me;
}
// Does not own the shell, unlike slot(). It is set by cleanUp() in the middle of start(), so
// getme() gives null until then, while current() answers as soon as create() has stored the
// object.
Brov_Main*& published() {
    static Brov_Main* me = nullptr;
    return me;
}

std::string& passwordStore() {
    static std::string p;
    return p;
}
platform::Bytes& userOnlyIdStore() {
    static platform::Bytes b;
    return b;
}
// The text form of userOnlyIdStore(). Only setDwUserOnlyId() writes the two, so they change
// together.
std::string& userOnlyIdText() {
    static std::string t;
    return t;
}

// The pending 500 ms stage-ready timer of the game state (0: none).
platform::Timers::Id& stageReadyTimer() {
    static platform::Timers::Id id = 0;
    return id;
}

// Keeps the update request alive while its answer is awaited. Making a new request or calling
// reset() destroys the old one.
std::unique_ptr<RequestController>& updateRequest() {
    static std::unique_ptr<RequestController> r;
    return r;
}

platform::Timers& runtimeTimers() { return platform::Runtime::get().timers(); }

bool isDesktop() { return SystemUtil::getme().isDesktop() || SystemUtil::getme().isWindows(); }

// Without a SystemUtil the line is dropped, so this can be called before one exists and after it
// is gone.
void logFile(std::string_view tag, std::initializer_list<std::string_view> texts) {
    if (auto* util = SystemUtil::current()) util->filelog(tag, texts);
}

// Gives back the relative name itself, not the full path, when the application folder has the
// file, and an empty text when it does not.
std::string applicationFile(const std::string& rel) {
    auto* util = SystemUtil::current();
    if (!util) return {};
    return platform::fileExists(util->applicationDirectory() / rel) ? rel : std::string();
}

} // namespace

// ---------------------------------------------------------------- session values

const std::string& Brov_Main::szPassword() { return passwordStore(); }
void Brov_Main::setSzPassword(std::string password) { passwordStore() = std::move(password); }

const platform::Bytes& Brov_Main::dwUserOnlyId() { return userOnlyIdStore(); }

// The text is derived from the stored bytes, so the bytes have to be assigned first. nullopt
// empties the store, and the text is then rebuilt from no bytes.
void Brov_Main::setDwUserOnlyId(const std::optional<platform::Bytes>& bytes) {
    userOnlyIdStore() = bytes ? *bytes : platform::Bytes{};
    userOnlyIdText() = BaseFunctions::ReadInt64Str2(userOnlyIdStore());
}

const std::string& Brov_Main::dwUserOnlyId2() { return userOnlyIdText(); }

// Account "abc" in zone "12" gives "abc@12".
std::string Brov_Main::getAccount() {
    // A server change may bring another account text (szCrossSvrAccount); the
    // composed account is what every login message carries all the same.
    return szAccount + "@" + nSvrZoneid;
}

// App id "7" and version "1.0.0" give "7*1.0.0". Before cleanUp() has published the shell the
// version is asked of SystemUtil; afterwards the copy kept in appVersion_ is used.
std::string Brov_Main::szADUrl() {
    std::string version = published() ? published()->appVersion_ : SystemUtil::getme().applicationVersion();
    return deviceInfo::getAppID() + "*" + version;
}

// Describes the device as one JSON text. A position or a base station that is not known goes out
// as "0", so the keys are the same on every device.
std::string Brov_Main::szJsonPhome() {
    std::string os = "others";
    if (deviceInfo::isWindows()) os = "PC";
    else if (deviceInfo::isIOS()) os = "IOS";
    else if (deviceInfo::isAndroid()) os = "Android";
    const auto position = deviceInfo::getLongitude();
    const auto cell = deviceInfo::getBaseStation();
    std::string deviceId;
    // A device id that cannot be read must not cost the whole description, so an exception here
    // becomes the text "error".
    try {
        deviceId = deviceInfo::getDeviceid();
    } catch (...) {
        deviceId = "error";
    }
    json j = {
        {"mac", deviceInfo::getMacAddress()},
        {"loginsrc", "21"},
        {"Hardware", deviceInfo::getHardware()},
        {"Latitude", position ? position->first : "0"},
        {"Longitude", position ? position->second : "0"},
        {"IMEI", deviceId},
        {"IMSI", deviceInfo::getIMSI()},
        {"BaseStationID", cell ? cell->first : "0"},
        {"BaseStationPosition", cell ? cell->second : "0"},
        {"TerminalType", deviceInfo::getOS()},
        {"terminalID", deviceInfo::getDeviceModel()},
        {"terminalOS", os},
        {"terminalOSVersion", deviceInfo::getOSVersion()},
        {"cityareacode", "cn"},
    };
    return j.dump();
}

// Reads the first four bytes of the stored id. Fewer than four give 0, so 0 also stands for no id
// being set.
uint32_t Brov_Main::IntUserOnlyid() {
    const auto& b = userOnlyIdStore();
    if (b.size() < 4) return 0;
    return BaseFunctions::ReadInt(std::span<const uint8_t>(b.data(), 4));
}

// An entry whose value is 0 counts the same as no entry.
bool Brov_Main::selectMon(int monsterTypeId) {
    const int* v = m_TalkmonsterArr.find(monsterTypeId);
    return v && *v != 0;
}

// ---------------------------------------------------------------- pure helpers

std::optional<int> Brov_Main::doorFrameFor(double p) {
    // Written as a negated comparison so that a NaN is turned away together with everything below
    // 0.5. Progress 0.9 has no picture either; onAssetProgress() returns on the same value.
    if (!(p >= 0.5) || p == 0.9) return std::nullopt;
    // Spreads the second half of the progress over the pictures and rounds to the nearest: 0.5
    // gives 0, 0.6 gives 2 (1.8 rounded), 0.75 gives 5 (4.5 rounded up) and 1.0 gives 9, one past
    // the last index.
    return int(std::floor((p - 0.5) * 2 * kDoorPictures + 0.5));
}

// nullopt has two meanings, "nochange" and an answer that cannot be used; askUpdateService()
// compares the text again to warn only about the second. The answer {"content":"x"} gives "x".
std::optional<std::string> Brov_Main::cdnFromUpdateAnswer(const std::string& text) {
    if (text == "nochange") return std::nullopt;
    json j = platform::parseJson(text);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto it = j.find("content");
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// "0xff" and "255" both give 255. std::stoul stops at the first character that is no digit, so
// "12abc" gives 12; it throws on a text without leading digits or on a number too large for it,
// and that gives 0.
uint32_t Brov_Main::colorFromText(const std::string& text) {
    try {
        if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
            return uint32_t(std::stoul(text.substr(2), nullptr, 16));
        return uint32_t(std::stoul(text, nullptr, 10));
    } catch (...) {
        return 0;
    }
}

// ---------------------------------------------------------------- lifetime

Brov_Main& Brov_Main::create(platform::Runtime& runtime, platform::Settings settings) {
    // The old shell has to be gone before the new one is constructed. Otherwise the new
    // constructor would find the old SystemUtil and AssetManager, leave them unowned, and then
    // lose them when the old destructor resets them.
    reset();
    slot() = std::make_unique<Brov_Main>(runtime, std::move(settings));
    return *slot();
}

Brov_Main* Brov_Main::getme() { return published(); }
Brov_Main* Brov_Main::current() { return slot().get(); }

// Destroys the shell first, while the static values its destructor may reach still stand, and then
// puts each session value back to its starting state.
void Brov_Main::reset() {
    slot().reset();
    published() = nullptr;
    StageWidth = ScreenFitting::DesignWidth;
    StageHeight = ScreenFitting::DesignHeight;
    g_gameProc = PROG_LOADING;
    szAccount.clear();
    szLoginTime.clear();
    isISP = false;
    szISPCheckParams.clear();
    nSvrZoneid.clear();
    nTrueZoneid.clear();
    szIp.clear();
    nPort.clear();
    szLastLoginIP.clear();
    nLastLoginPort.clear();
    nPlatformID = 1;
    loginsvr_id_type = 0;
    gamesvr_id_type = 0;
    btSubline = 1;
    nSvrIndex = nFaction = nCountry = 0;
    selectroleid = -1;
    selectrolename.clear();
    szName.clear();
    tokencheck = 0;
    logintoken.clear();
    szCrossSvrAccount.clear();
    isReconnect = isForceKick = m_boChangeZone = ClientMapchangeComplete = false;
    PAYURLSTATIC = "0";
    GamesignalStr = "control_wifi";
    m_pushNotifi.reset();
    m_TalkmonsterArr.clear();
    boCanLargeTexture = false;
    passwordStore().clear();
    setDwUserOnlyId(std::nullopt);
    // Drops the installed reconnection hooks as well, which is why enterGame() and
    // onNetworkChange() test a hook before they call it.
    reconnect = {};
    // The timers belong to the runtime, so the cancel is tried only while one is installed. The id
    // is zeroed in either case, so a stale id is not cancelled later.
    if (stageReadyTimer() && platform::Runtime::installed()) runtimeTimers().cancel(stageReadyTimer());
    stageReadyTimer() = 0;
    updateRequest().reset();
}

namespace {
// The shell that set the desktop's embedded view maker (it ends with it).
const Brov_Main*& webViewMakerOwner() {
    static const Brov_Main* owner = nullptr;
    return owner;
}
} // namespace

// The Content kind puts the request under the content body limit, which the constructor sets apart
// from the one for service answers.
platform::HttpRequest Brov_Main::contentRequest(const std::string& url) {
    platform::HttpRequest req;
    req.url = url;
    req.kind = platform::HttpRequest::Kind::Content;
    return req;
}

// The HTTP client comes first because the request controller, the embedded view and the asset
// services below all take a raw pointer to it.
Brov_Main::Brov_Main(platform::Runtime& runtime, platform::Settings settings)
    : runtime_(runtime), settings_(std::move(settings)) {
    http_ = std::make_unique<platform::HttpClient>(platform::AddressRule::fromSettings(settings_));
    using Kind = platform::HttpRequest::Kind;
    // The upper bounds passed here are 1 << 30 (1 GiB) for service answers and 4 << 30 (4 GiB) for
    // content. The int64_t is needed: the second value does not fit a 32-bit int.
    http_->setBodyLimit(Kind::Service, size_t(settings_.getInt("http.maxServiceAnswerBytes",
                                                               int64_t(platform::HttpClient::kDefaultServiceBodyLimit), 1,
                                                               int64_t(1) << 30)));
    http_->setBodyLimit(Kind::Content, size_t(settings_.getInt("http.maxContentBytes",
                                                               int64_t(platform::HttpClient::kDefaultContentBodyLimit), 1,
                                                               int64_t(4) << 30)));
    RequestController::setHttpClient(http_.get());
    // The desktop embeds no browser engine: its embedded view (the membership
    // page) fetches the page with this client and draws the page's text.
    if (runtime_.edition() == platform::Edition::Desktop && !platform::hasWebView()) {
        // A view made here can outlive the shell, so it shares the alive flag and reads it each
        // time it asks for the client. The destructor sets the flag to false, after which the view
        // gets nullptr and not a dangling pointer.
        platform::setWebViewMaker([alive = alive_, http = http_.get()]() -> std::shared_ptr<platform::WebView> {
            return std::make_shared<platform::PageWebView>(
                [alive, http]() -> platform::HttpClient* { return *alive ? http : nullptr; });
        });
        webViewMakerOwner() = this;
    }
    jwSdk::configure(settings_);
    PushNotifications::configure(settings_);
    deviceInfo::configure(settings_);
    yayasdk::configure(settings_);
    NewselectserverDialog::configure(settings_);
    welcomedialog::configure(settings_);
    HudPeriphery::configure(settings_);
    // A SystemUtil that already exists is used as it is and left in place at the end;
    // ownsSystemUtil_ is set only for one made here.
    if (!SystemUtil::current()) {
        const std::string edition = runtime_.edition() == platform::Edition::Ios       ? "ios"
                                    : runtime_.edition() == platform::Edition::Android ? "android"
                                                                                       : "desktop";
        SystemUtil::Config c = SystemUtil::Config::forEdition(edition);
        c.applicationId = settings_.getString("app.id", "com.ostrel.client");
        c.applicationName = settings_.getString("app.name", "client");
        c.applicationVersion = settings_.getString("app.version", "1.0.0");
        c.systemVersion = settings_.getString("app.systemVersion", c.osText);
        c.folders = runtime_.folders();
        SystemUtil::create(std::move(c));
        ownsSystemUtil_ = true;
    }
    // Has to follow the block above, because the services are built from SystemUtil. The fetch
    // function and the file worker are handed over as raw pointers to members; that holds because
    // the destructor resets an owned AssetManager in its body, before the members are destroyed.
    if (!AssetManager::current()) {
        auto services = AssetManager::Services::fromSystem(SystemUtil::getme(), runtime_.clock());
        platform::HttpClient* http = http_.get();
        services.fetch = [http](const std::string& url, std::function<void(bool, platform::Bytes)> done) {
        http->request(contentRequest(url), [done = std::move(done)](const platform::HttpResponse& r) { done(r.ok, r.body); });
        };
        services.sound = runtime_.service<platform::Sound>();
        fileWorker_ = std::make_unique<LoadWorkerFileWorker>();
        services.worker = fileWorker_.get();
        AssetManager::create(std::move(services));
        ownsAssets_ = true;
    }
}

// Takes back what the constructor and the start-up steps installed outside the object: handlers,
// clocks, timers, listeners and layers. All of it happens in the body, while http_ and the other
// members still exist.
Brov_Main::~Brov_Main() {
    *alive_ = false;
    if (uncaughtHandlerSet_) platform::setUncaughtHandler(nullptr);
    if (published() == this) published() = nullptr;
    if (scriptClockSet_) Script::setClock(nullptr);
    for (auto id : timers_) runtime_.timers().cancel(id);
    // This timer is made directly on the runtime and not through after(), so it is not in timers_
    // and needs its own cancel.
    if (platformLoginTimer_) runtime_.timers().cancel(platformLoginTimer_);
    for (auto& [type, id] : runtimeListeners_) runtime_.removeEventListener(type, id);
    for (auto& [type, id] : stageListeners_) runtime_.stage().removeEventListener(type, id);
    if (sdkListener_) jwSdk::getMe().removeEventListener(jwSdk::SDK_INITED, sdkListener_);
    if (sdkFailListener_) jwSdk::getMe().removeEventListener(jwSdk::SDK_INIT_FAILED, sdkFailListener_);
    // The listener is taken off only if there still is an asset manager; current() is asked
    // because getme() expects one to be there.
    if (assetListener_) {
        if (auto* am = AssetManager::current()) am->removeEventListener(assetListener_);
    }
    runtime_.nativeFrameHandler = nullptr;
    runtime_.drawGate = nullptr;
    if (overlay_) overlay_->removeFromParent(true);
    if (stopLayer_) stopLayer_->removeFromParent(true);
    spinner_.reset();
    if (auto* sock = tcpSockIfMade()) {
        ShellLoginHost::uninstall();
        sock->onSocketActive = nullptr;
    }
    // The pending request goes before the shared client pointer is withdrawn. The pointer is
    // cleared only if it is still this shell's client, so one set by somebody else stays.
    updateRequest().reset();
    if (RequestController::httpClient() == http_.get()) RequestController::setHttpClient(nullptr);
    if (webViewMakerOwner() == this) {
        platform::setWebViewMaker(nullptr);
        webViewMakerOwner() = nullptr;
    }
    // The reverse of the order of construction: the asset manager was built from SystemUtil, so it
    // ends first.
    if (ownsAssets_) AssetManager::reset();
    if (ownsSystemUtil_) SystemUtil::reset();
}

// Gives nullptr until startServices() has finished with the socket, so the destructor does not
// reach for a socket this shell has not set up.
TcpSock* Brov_Main::tcpSockIfMade() { return servicesStarted_ ? &TcpSock::getMe() : nullptr; }

// Runs fn once on the main thread's timers. The id is kept in timers_ while the timer is pending,
// so that the destructor can cancel it.
platform::Timers::Id Brov_Main::after(int64_t ms, std::function<void()> fn) {
    std::weak_ptr<bool> alive = alive_;
    // The callback needs its own id, which exists only once the timer has been made. The shared
    // cell is captured first and filled by the assignment below.
    auto id = std::make_shared<platform::Timers::Id>(0);
    *id = runtime_.timers().after(ms, [this, alive, id, fn = std::move(fn)] {
        if (alive.expired()) return;
        // Removed before fn runs, since fn may call after() again and add to the same list;
        // timers_ then holds only timers still to come.
        std::erase(timers_, *id);
        guarded("timer", fn);
    });
    timers_.push_back(*id);
    return *id;
}

void Brov_Main::guarded(const char* where, const std::function<void()>& fn) { platform::guardCall(where, fn); }

// Writes the local log lines before it tries the server message, so the error is on record even
// when nothing can be sent.
void Brov_Main::reportUncaught(const std::string& title, const std::string& text) {
    platform::logError(kTag, "uncaught error " + title + ": " + text);
    // The report's title is the error id as decimal text; the errors of this
    // program carry none, so it is 0 (the kind stays in the log line above).
    const std::string errorId = "0";
    logFile("error", {errorId, text});
    // An exception thrown while reporting would escape from the error handler itself, so it ends
    // here as a log line.
    try {
        stClientErrorMsg::sendClientError(errorId, text);
    } catch (...) {
        platform::logError(kTag, "the error report could not be sent");
    }
}

void Brov_Main::playMusic(const std::string& name, int loops) { AssetManager::getme().PlayBGSound(name, loops); }

namespace {

// What a background decode of a start-up picture hands back to the main thread.
struct DecodedPicture {
    // The background job writes both fields and the main-thread callback reads them afterwards.
    // Both hold the same shared_ptr, so the result lives until the later of them is done.
    std::shared_ptr<platform::Texture> texture;
    std::string error;
};

} // namespace

// True gives the folder in the user's storage, false the one shipped with the application. The
// callers look in the first and fall back to the second.
fs::path Brov_Main::platformTextures(bool perInstallation) const {
    SystemUtil& util = SystemUtil::getme();
    const fs::path root = perInstallation ? util.userStorageDirectory() : util.applicationDirectory();
    return root / util.platPath("textures");
}

// ---------------------------------------------------------------- start-up

void Brov_Main::start() {
    // 1. Construction: the error handler first; it takes every error that
    // escapes a call of the runtime into the client (timers, sockets, HTTP,
    // workers, input, listeners, the frame handler); then network-type
    // changes; then the content-server address.
    std::weak_ptr<bool> alive = alive_;
    platform::setUncaughtHandler([this, alive](const std::string& title, const std::string& text) {
        if (alive.expired()) platform::logError(kTag, "uncaught error " + title + ": " + text);
        else reportUncaught(title, text);
    });
    uncaughtHandlerSet_ = true;
    auto id = runtime_.addEventListener(platform::EventType::NetworkChange, [this](platform::Event& e) {
        const std::string* type = e.dataAs<std::string>();
        guarded("networkChange", [&] { onNetworkChange(type ? *type : std::string()); });
    });
    runtimeListeners_.emplace_back(platform::EventType::NetworkChange, id);

    // A configured address wins and no question is asked. checkLoadWorker() copies the address
    // during this same start(), so an answer that arrives later serves the asset manager but not
    // that check.
    const std::string cdn = settings_.getString("cdn");
    if (!cdn.empty()) AssetManager::szRemoteCDNUrl = cdn;
    else askUpdateService();

    // 2. The object is on the stage at once.
    onAddedToStage();
}

// The answer only fills in the content-server address. Neither a missing service nor a failed
// request holds up start-up, as the start gate does not look at it.
void Brov_Main::askUpdateService() {
    const std::string base = settings_.getString("services.url");
    if (base.empty()) {
        platform::logWarn(kTag, "no update service is set (services.url); the content-server address stays empty");
        return;
    }
    SystemUtil& util = SystemUtil::getme();
    // Gives "ver=&plat=ios", or "ver=&plat=android" followed by the encoded app id and version.
    // The desktop goes the second way too.
    std::string query = "ver=&plat=";
    if (util.isIOS()) query += "ios";
    else query += "android&appid=" + platform::urlEncode(deviceInfo::getAppID()) + "&appver=" +
                  platform::urlEncode(util.applicationVersion());
    updateRequest() = std::make_unique<RequestController>("application/json:charset=utf-8");
    // Captures nothing of the shell, so it needs no alive test. The text and the error are read
    // from the request before dispose() ends it.
    auto finish = [](RequestController& r, bool ok) {
        if (ok) {
            const std::string text = r.text();
            if (auto cdnUrl = cdnFromUpdateAnswer(text)) AssetManager::szRemoteCDNUrl = *cdnUrl;
            else if (text != "nochange") platform::logWarn(kTag, "the update service's answer is not usable; no content server");
        } else {
            platform::logWarn(kTag, "the update service did not answer: " + r.error());
        }
        r.dispose();
    };
    updateRequest()->onComplete = [finish](RequestController& r) { finish(r, true); };
    updateRequest()->onIoError = [finish](RequestController& r) { finish(r, false); };
    updateRequest()->onSecurityError = [finish](RequestController& r) { finish(r, false); };
    updateRequest()->requestdata("GET", base + "/getUpdate.php", query);
}

// The overlay has to stand before the spinner is shown, because stageNotice() hangs the spinner on
// it. The gate cannot pass yet: doorsRequested_ is set only by loadDoorPictures(), which runs from
// a later timer.
void Brov_Main::onAddedToStage() {
    overlay_ = platform::Sprite::create();
    overlay_->setName("Brov_Main.overlay");
    runtime_.stage().addChild(overlay_);
    spinner_ = std::make_shared<LoadingSpinner>(runtime_.timers(), platformTextures(false));
    stageNotice("游戏初始化");
    createEngine();
    tryStartGate();
}

void Brov_Main::createEngine() {
    platform::Stage& stage = runtime_.stage();
    // 3. The first fitting: the widening rule on every edition.
    const auto fit = ScreenFitting::fit(stage.windowWidth(), stage.windowHeight(), false);
    StageWidth = fit.stageWidth;
    StageHeight = fit.stageHeight;
    stage.setStageSize(float(StageWidth), float(StageHeight));
    if (fit.ok) stage.setViewport(fit.viewport);
    // Reads the stage width and the viewport set just above, so it has to follow them.
    placeOverlay();

    StageEngine::create(runtime_.clock(), FRAMERATEMAX);
    stage.setFrameRate(FRAMERATEMAX);
    auto root = Game::create();
    // Right under the overlay: above whatever the launcher still shows until
    // its hand-over, so the login screen is seen and touched the moment the
    // start-up pictures leave.
    stage.addChildAt(root, overlay_ ? std::max(0, stage.getChildIndex(overlay_.get())) : 0);
    // The engine's frame begins on every native frame, but the game's own step waits for
    // startServices() to set frameHandlerOn_. The lambda holds the bare object, and the destructor
    // therefore clears the handler.
    runtime_.nativeFrameHandler = [this] {
        if (auto* e = StageEngine::current()) e->beginFrame();
        if (frameHandlerOn_) guarded("frame", [this] { onMainEnterFrame(); });
    };
    // In idle mode the engine draws only a few frames a second.
    runtime_.drawGate = [] {
        auto* e = StageEngine::current();
        return e == nullptr || e->drawThisFrame();
    };
    auto id = stage.addEventListener(platform::EventType::EnterFrame, [](platform::Event&) {
        if (auto* e = StageEngine::current()) e->runStageTimers();
    });
    stageListeners_.emplace_back(platform::EventType::EnterFrame, id);
    engineHasRoot_ = true;
    tryStartGate();

    // cleanUp() comes first because it publishes the shell; whatever the picture loading sets off
    // later can then reach it through getme().
    cleanUp();
    loadPictures();
}

void Brov_Main::placeOverlay() {
    // The overlay works in window pixels, like a native layer over the scene.
    if (!overlay_) return;
    platform::Stage& stage = runtime_.stage();
    const auto& vp = stage.viewport();
    // The overlay undoes the viewport's scale and offset. With a stage 960 wide in a viewport 1200
    // wide at x 200, scale is 1.25, so the overlay is scaled by 0.8 and moved to x -160. Its own x
    // 0 then lands at 200 + 1.25 * -160 = 0 in the window. A stage or viewport without width
    // counts as scale 1.
    const float scale = stage.stageWidth() > 0 && vp.width > 0 ? vp.width / stage.stageWidth() : 1.0f;
    overlay_->setScale(1.0f / scale);
    overlay_->setPosition(-vp.x / scale, -vp.y / scale);
    // Centres the spinner in window pixels. Half its size is taken off because the position is its
    // top left corner, and it is done only once the spinner has a parent, so stageNotice() adds it
    // before calling here.
    if (spinner_ && spinner_->parent()) {
        spinner_->setPosition(stage.windowWidth() / 2.0f - LoadingSpinner::kSize / 2.0f,
                              stage.windowHeight() / 2.0f - LoadingSpinner::kSize / 2.0f);
    }
}

void Brov_Main::cleanUp() {
    // 4.
    published() = this;
    SystemUtil& util = SystemUtil::getme();
    util.deleteOldVersionFiles();
    // Kept for szADUrl(), which prefers this copy once the shell is published.
    appVersion_ = util.applicationVersion();
    runtime_.setKeepAwake(true);
    checkLoadWorker();
}

void Brov_Main::checkLoadWorker() {
    // 5. Runs beside the picture road; nothing there waits for it.
    SystemUtil& util = SystemUtil::getme();
    AssetManager& assets = AssetManager::getme();
    LoadWorkerModuleCheck::Inputs in;
    in.iOS = util.isIOS();
    in.perInstallation = util.userStorageDirectory();
    in.application = util.applicationDirectory();
    in.manifestExists = platform::fileExists(in.perInstallation / "lastversion.json");
    // The checksum is asked for only when the manifest exists and has loaded; otherwise the field
    // keeps its default.
    if (in.manifestExists && assets.loadFileVersion()) in.manifestCrc = assets.manifestCrc(LoadWorkerModuleCheck::kModulePath);
    in.cdn = AssetManager::szRemoteCDNUrl;
    platform::HttpClient* http = http_.get();
    in.fetch = [http](const std::string& url, std::function<void(bool, platform::Bytes)> done) {
        http->request(contentRequest(url), [done = std::move(done)](const platform::HttpResponse& r) { done(r.ok, r.body); });
    };
    std::weak_ptr<bool> alive = alive_;
    // The services start whatever the outcome was. It is only kept by name and logged.
    LoadWorkerModuleCheck::run(in, [this, alive](LoadWorkerModuleCheck::Outcome o) {
        if (alive.expired()) return;
        loadWorkerOutcome_ = LoadWorkerModuleCheck::name(o);
        platform::logInfo(kTag, std::string("load-worker module: ") + *loadWorkerOutcome_);
        guarded("services", [this] { startServices(); });
    });
}

void Brov_Main::startServices() {
    // 6.
    SystemUtil& util = SystemUtil::getme();
    LoadWorker& worker = LoadWorker::getMe();
    worker.setFolders(util.applicationDirectory(), util.userStorageDirectory());
    // On iOS a downloaded copy of the module is never used: only the application's.
    const bool ios = runtime_.edition() == platform::Edition::Ios;
    if (auto name = LoadWorkerModuleCheck::workerName(ios ? std::filesystem::path() : util.userStorageDirectory(),
                                                      util.applicationDirectory())) {
        // With no module in either folder workerName() gives nothing, and the worker is then not
        // initialised at all.
        worker.setModuleName(*name);
        worker.init();
    }

    TcpSock& sock = TcpSock::getMe();
    // The socket gets its clock and settings before the game services are installed on it.
    // servicesStarted_ comes last, so tcpSockIfMade() does not hand out a half-prepared socket.
    sock.setClock(runtime_.clock());
    sock.applySettings(settings_);
    installGameServices(runtime_, settings_, sock);
    servicesStarted_ = true;

    // The lambda keeps the pointer type and not a copy of its text, so only names that live as
    // long as the listener may be passed, like the event constants below.
    auto add = [this](const char* type, std::function<void()> fn) {
        auto id = runtime_.addEventListener(type, [this, type, fn](platform::Event&) { guarded(type, fn); });
        runtimeListeners_.emplace_back(type, id);
    };
    add(platform::EventType::Activate, [this] { onActivate(); });
    add(platform::EventType::Deactivate, [this] { onDeActivate(); });
    // The window reports restored textures on the runtime; the spinner, the
    // map and the dialogs listen on the asset manager.
    add(platform::EventType::TexturesRestored, [] {
        if (AssetManager* am = AssetManager::current()) am->notifyTexturesRestored();
    });

    assetListener_ = AssetManager::getme().addEventListener(AssetManager::kTexturesRestored, [this](const std::string&) {
        stageNotice("", false);
    });

    platform::Stage& stage = runtime_.stage();
    // Registers one key direction and stores the id for the destructor. An event that is not a
    // keyboard event is ignored and not cast blindly.
    auto keys = [this, &stage](const char* type, bool down) {
        auto id = stage.addEventListener(type, [this, down](platform::Event& e) {
            auto* k = dynamic_cast<platform::KeyboardEvent*>(&e);
            if (!k) return;
            guarded(down ? "keyDown" : "keyUp", [&] { down ? onKeyDown(*k) : onKeyUp(*k); });
        });
        stageListeners_.emplace_back(type, id);
    };
    keys(platform::EventType::KeyDown, true);
    keys(platform::EventType::KeyUp, false);
    // From the next native frame on, messages, creatures and map items are processed. Setting this
    // earlier would run them before the game services are installed.
    frameHandlerOn_ = true;
    auto id = stage.addEventListener(platform::EventType::Resize, [this](platform::Event&) {
        guarded("resize", [this] { onResize(); });
    });
    stageListeners_.emplace_back(platform::EventType::Resize, id);
}

void Brov_Main::loadPictures() {
    // 7. The background: the first of three places that has one.
    SystemUtil& util = SystemUtil::getme();
    const fs::path loadingJpg = util.applicationDirectory() / "loading.jpg";
    // Decided by the file's presence alone. loadDoorPictures() then uses this one file in place of
    // the numbered door pictures.
    usesLoadingJpg_ = platform::fileExists(loadingJpg);
    std::vector<fs::path> candidates = {loadingJpg, platformTextures(true) / "background.jpg",
                                        platformTextures(false) / "background.jpg"};
    std::optional<platform::Bytes> bytes;
    std::string source;
    // A file that exists but cannot be read does not end the search; the next place is tried.
    // source names the last file tried, for the decoder's messages.
    for (const auto& c : candidates) {
        if (!platform::fileExists(c)) continue;
        bytes = platform::readFile(c);
        source = c.string();
        if (bytes) break;
    }
    // Both images are made before the early return below, because onAssetProgress() sets textures
    // on door_ without testing it.
    background_ = platform::Image::create();
    background_->setName("Brov_Main.background");
    door_ = platform::Image::create();
    door_->setName("Brov_Main.door");
    if (!bytes) {
        platform::logWarn(kTag, "no start-up background picture (loading.jpg, background.jpg); start-up goes on without it");
        // No background counts as settled, and the door pictures are still asked for; otherwise
        // the start gate would stay shut for good.
        backgroundSettled_ = true;
        after(10, [this] { loadDoorPictures(); });
        return;
    }
    // Decoded on a background thread like the door pictures below; it lands
    // from a later frame's poll.
    auto decoded = std::make_shared<DecodedPicture>();
    std::weak_ptr<bool> alive = alive_;
    platform::Worker::runInBackground(
        [decoded, data = std::move(*bytes), source] {
            decoded->texture = platform::decodeImage(data, "background", source, &decoded->error);
        },
        [this, alive, decoded] {
            if (alive.expired()) return;
            backgroundTexture_ = std::move(decoded->texture);
            // Set before the result is looked at, so a picture that does not decode does not hold
            // up the gate either.
            backgroundSettled_ = true;
            if (!backgroundTexture_) {
                platform::logWarn(kTag, "the start-up background does not decode: " + decoded->error);
            } else {
                background_->setTexture(backgroundTexture_);
                background_->readjustSize();
                background_->setSmoothing(platform::TextureSmoothing::Bilinear);
            }
            // The fit inside onResize() does nothing at this point, because the background has no
            // parent yet. That is why fitStartupPictures() is called once more after the two
            // images are added.
            onResize();
            // Index 0 puts the background at the bottom and the door right above it, so a spinner
            // already on the overlay stays in front.
            overlay_->addChildAt(background_, 0);
            overlay_->addChildAt(door_, 1);
            fitStartupPictures(float(runtime_.stage().windowWidth()), float(runtime_.stage().windowHeight()));
            after(10, [this] { loadDoorPictures(); });
        });
}

void Brov_Main::loadDoorPictures() {
    // Opens the gate's third condition. The gate is not tested before the end of this method, when
    // the list is complete.
    doorsRequested_ = true;
    std::vector<fs::path> paths;
    // With loading.jpg the list has one entry, so only frame 0 can be shown while loading.
    if (usesLoadingJpg_) {
        paths.push_back(SystemUtil::getme().applicationDirectory() / "loading.jpg");
    } else {
        for (int i = 1; i <= kDoorPictures; ++i) {
            const std::string name = "kaimentx_" + std::to_string(i) + ".jpg";
            // Chosen file by file: the installation's folder may replace some of the pictures and
            // leave the rest to the application's.
            const fs::path own = platformTextures(true) / name;
            paths.push_back(platform::fileExists(own) ? own : platformTextures(false) / name);
        }
    }
    // All entries are made before the first picture is read. The callbacks find theirs by index,
    // and tryStartGate() would take a half-filled list for a finished one.
    doors_.clear();
    for (const auto& p : paths) doors_.push_back(DoorPicture{p.string(), nullptr, false});
    for (size_t i = 0; i < doors_.size(); ++i) {
        auto bytes = platform::readFile(doors_[i].path);
        if (!bytes) {
            platform::logWarn(kTag, "door picture missing: " + doors_[i].path);
            // A missing picture counts as settled, with no texture; onAssetProgress() skips it and
            // the frame before it stays.
            doors_[i].settled = true;
            continue;
        }
        // Decoded on a background thread (nine full-screen pictures would hold
        // one frame for tens of milliseconds); each lands from a later frame's
        // poll, and the start gate waits for all of them.
        auto decoded = std::make_shared<DecodedPicture>();
        std::weak_ptr<bool> alive = alive_;
        platform::Worker::runInBackground(
            [decoded, data = std::move(*bytes), name = "door" + std::to_string(i + 1), path = doors_[i].path] {
                decoded->texture = platform::decodeImage(data, name, path, &decoded->error);
            },
            [this, alive, decoded, i] {
                // The index is tested because removeElements() empties the list.
                if (alive.expired() || i >= doors_.size()) return;
                auto& d = doors_[i];
                d.texture = std::move(decoded->texture);
                if (!d.texture) platform::logWarn(kTag, "door picture does not decode: " + decoded->error);
                d.settled = true;
                tryStartGate();
            });
    }
    // Needed when no file could be read: no decode job was started then, and no callback would
    // test the gate.
    tryStartGate();
}

// Stretches the pictures over the whole window, each axis by itself: a 960x640 picture in a
// 1920x1080 window gets 2 and 1.6875. The door takes the background's factors, so it fills the
// window only when its pictures have the same size.
void Brov_Main::fitStartupPictures(float screenW, float screenH) {
    if (!background_ || !background_->parent() || !backgroundTexture_) return;
    const float w = backgroundTexture_->width(), h = backgroundTexture_->height();
    if (w <= 0 || h <= 0) return;
    background_->setScaleX(screenW / w);
    background_->setScaleY(screenH / h);
    door_->setScaleX(screenW / w);
    door_->setScaleY(screenH / h);
}

// Called from each place that may meet the last open condition, so the order in which the pictures
// and the engine get ready does not matter.
void Brov_Main::tryStartGate() {
    // 8. The start gate: background, GPU context (always there in this
    // runtime), the door pictures asked for, the stage; once.
    if (gatePassed_ || !backgroundSettled_ || !engineHasRoot_ || !doorsRequested_) return;
    for (const auto& d : doors_)
        if (!d.settled) return;
    // Set before the delay and not inside it, so a second call within those 10 ms does not start
    // the music and the loading twice.
    gatePassed_ = true;
    after(10, [this] {
        playMusic(kLoginMusic);
        loadFontModule();
    });
}

// A missing font file or another kind of font engine is only logged. The step that can hold up
// start-up here is the channel SDK below.
void Brov_Main::loadFontModule() {
    // 9. The text-font module is a font file; the runtime registers it as "msyh".
    const std::string rel = settings_.getPath("fonts.module", "assets/fonts/msyh.ttf");
    const fs::path file = SystemUtil::getme().applicationDirectory() / rel;
    auto* engine = dynamic_cast<platform::TtfFontEngine*>(&platform::fontEngine());
    if (!platform::fileExists(file)) {
        platform::logWarn(kTag, "no text-font module at " + rel + "; the default font stands for \"msyh\"");
    } else if (!engine) {
        platform::logWarn(kTag, "no font engine to register the text-font module with");
    } else {
        engine->registerFont("msyh", file);
    }
    if (jwSdk::isInited) return afterFont();
    std::weak_ptr<bool> alive = alive_;
    // sdkDone_ lets this run once: a second report from the SDK would otherwise queue the assets
    // and start the game again.
    auto go = [this, alive](bool inited) {
        if (alive.expired() || sdkDone_) return;
        sdkDone_ = true;
        if (inited) deviceInfo::data_init();
        else platform::logWarn(kTag, "the channel SDK did not initialise; start-up goes on without it");
        afterFont();
    };
    sdkListener_ = jwSdk::getMe().addEventListener(jwSdk::SDK_INITED, [this, go](platform::Event&) {
        guarded("sdk", [&] { go(true); });
    });
    // A failed initialisation tells the player and offers another try;
    // start-up waits for the channel SDK.
    sdkFailListener_ = jwSdk::getMe().addEventListener(jwSdk::SDK_INIT_FAILED, [this, alive](platform::Event&) {
        if (alive.expired() || sdkDone_) return;
        guarded("sdk", [&] {
            // The retry starts once the box is gone: a failure reported at
            // once would otherwise meet this box still open and be dropped,
            // and start-up would wait without a word.
            alertdialogmanager::setAlertDialog(nullptr, SDK_INIT_FAILED_TEXT, SDK_RETRY_BUTTON, [this, alive] {
                if (!alive.expired()) after(0, [] { jwSdk::getMe().init(); });
            });
        });
    });
    // Called after both listeners are in place, because the SDK may answer at once and that answer
    // would be missed.
    jwSdk::getMe().init();
}

void Brov_Main::afterFont() {
    logFile("", {"begin loadassets"});
    loadAssets();
}

void Brov_Main::loadAssets() {
    // 10.1 The large-texture probe, before any bitmap font is read.
    {
        // A texture here is a picture in memory; what bounds its size is the
        // picture limit, so the probe asks that instead of filling 64 MB.
        const platform::ImageLimits limits = platform::imageLimits();
        boCanLargeTexture = limits.maxWidth >= 4096 && limits.maxHeight >= 4096;
    }
    StageEngine::getme().start();

    SystemUtil& util = SystemUtil::getme();
    AssetManager& assets = AssetManager::getme();
    const std::string font = settings_.getPath("fonts.bitmap", "num_white");
    std::string fontFolder = "assets/fonts/";
    if (boCanLargeTexture) {
        // The large copy is used where there is one; an installation without
        // it keeps the ordinary files rather than losing its digits.
        const std::string large = "assets/fonts/4096/" + font + ".vmpk";
        if (platform::fileExists(util.applicationDirectory() / large) || platform::fileExists(util.userStorageDirectory() / large))
            fontFolder = "assets/fonts/4096/";
    }
    // The font's picture and its description are taken from the same folder, so large and ordinary
    // copies are not mixed. The last entry queues the whole config folder, which the checks in
    // onAssetProgress() rely on.
    assets.enqueue({util.platPath("textures/ui_login.vmpk"), util.platPath("textures/ui_base.vmpk"),
                    util.platPath("textures/creature_atlas.vmpk"),
                    fontFolder + font + ".vmpk", fontFolder + font + ".fnt.json", "assets/config/"});
    stageNotice("", false);
    std::weak_ptr<bool> alive = alive_;
    assets.loadQueue([this, alive](double p) {
        if (alive.expired()) return;
        guarded("loadassets", [this, p] { onAssetProgress(p); });
    });
}

// Receives the queue's progress from 0 to 1. From 0.5 on it opens the door picture by picture, and
// at 1.0 it checks the loaded data and then either starts the game or stops at a message.
void Brov_Main::onAssetProgress(double p) {
    logFile("", {"loadassets", std::to_string(p)});
    progress_.push_back(p);
    if (p == 0.9) return;
    if (p >= 0.5) {
        // Progress is reported many times above 0.5, so a flag keeps the sound from starting over
        // with each report.
        if (!doorSoundPlayed_) {
            doorSoundPlayed_ = true;
            playMusic(kDoorSound, 1); // once, in the login music's place
        }
        // A frame past the last picture does not exist: the frame shown
        // before stays.
        if (auto frame = doorFrameFor(p); frame && size_t(*frame) < doors_.size()) {
            const size_t index = size_t(*frame);
            if (doors_[index].texture) {
                door_->setTexture(doors_[index].texture);
                door_->readjustSize();
                door_->setPosition(0, 0);
                doorFramesShown_.push_back(int(index));
            }
        }
    }
    if (p >= 1.0) {
        // The config folder's containers, then the global strings. Without
        // them the game has no texts and no tables: start-up stops at a
        // message naming the file instead of going on into an empty game.
        AssetManager& assets = AssetManager::getme();
        // The checks go on after the first fault, so the message and the log name every file that
        // needs replacing at once.
        std::vector<std::string> problems;
        for (const char* name : {"string", "tables"}) {
            const std::string file = "assets/config/" + std::string(name) + ".bdf";
            auto bytes = assets.getByteArray(name);
            std::string error;
            if (!bytes) problems.push_back(file + " is missing or cannot be read");
            else if (!BdfManager::loadContainer(name, *bytes, &error))
                problems.push_back(file + " is damaged (" + error + ")");
        }
        // Asked only when both containers have loaded; otherwise the same damage would be listed
        // twice.
        if (problems.empty() && !BdfManager::setGlobalString("string"))
            problems.push_back("assets/config/string.bdf holds no global strings");
        // The login screens and the alert box are drawn from these two
        // atlases. A pack that is there but refused (garbled, cut) means a
        // damaged installation; one that is not there at all is logged by
        // the load and the screens show without its pictures, as for every
        // other file of the queue.
        SystemUtil& util = SystemUtil::getme();
        for (const char* atlas : {"ui_login", "ui_base"}) {
            const std::string pack = util.platPath("textures/" + std::string(atlas) + ".vmpk");
            if (!assets.getTextureAtlas(atlas) && (platform::fileExists(util.applicationDirectory() / pack) ||
                                                   platform::fileExists(util.userStorageDirectory() / pack)))
                problems.push_back(pack + " is damaged (its atlas did not load)");
        }
        // Every map's size comes from the map information: without it each
        // map would be entered with no extent, a black world.
        if (auto mapinfo = assets.getXml("mapinfo"); !mapinfo)
            problems.push_back("assets/config/mapinfo.xml is missing or cannot be read");
        else if (!mapinfo->child("mapinfo"))
            problems.push_back("assets/config/mapinfo.xml is damaged (no \"mapinfo\" root)");
        if (!problems.empty()) {
            stopStartup(problems);
            return;
        }
        // The order of this array has to match the numbering of the texts: entry 1 fills the first
        // state and entry 4 the last. A missing text gives colour 0.
        uint32_t* states[] = {&enumCreature::NORMALSTATE, &enumCreature::POSIONSTATE, &enumCreature::PETRIFACTIONSTATE,
                              &enumCreature::FIREWARNING};
        for (int i = 0; i < 4; ++i) {
            const std::string* text = BdfManager::getGlobalString("basecreature_colorState", i + 1);
            *states[i] = text ? colorFromText(*text) : 0;
        }
        startGame();
    }
}

// Ends the road to startGame() but keeps the runtime going, so that the player can read the
// message and quit from it.
void Brov_Main::stopStartup(const std::vector<std::string>& problems) {
    isLoadingAssets_ = false;
    startupStopped_ = true;
    std::string all, shown;
    for (const auto& p : problems) {
        all += (all.empty() ? "" : "; ") + p;
        // The player's line is cut before the first " (": "a.bdf is damaged (x)" shows as "a.bdf
        // is damaged". A problem without a bracket is shown whole, since find then gives npos. The
        // full texts go to the logs and to the error stream.
        shown += "<br>" + p.substr(0, p.find(" ("));
    }
    platform::logError(kTag, "start-up stopped: " + all);
    logFile("error", {"startup stopped", all});
    std::cerr << "client: cannot start: " + all << std::endl;
    runtime_.setExitCode(3);
    // The message box needs the UI roots, which the game would make.
    if (!VzUIManager::UIRoot()) {
        // One sprite stands for all three UI roots, which is enough for a single message box.
        stopLayer_ = platform::Sprite::create();
        runtime_.stage().addChild(stopLayer_);
        VzUIManager::InitUI(stopLayer_, StageWidth, StageHeight, stopLayer_, stopLayer_);
    }
    // The button keeps the runtime and not the shell, so it does not depend on this object.
    platform::Runtime* rt = &runtime_;
    alertdialogmanager::setAlertDialog(nullptr, "游戏文件缺失或损坏，无法启动，请重新安装：" + shown, "退 出",
                                       [rt] { rt->requestQuit(); });
}

void Brov_Main::startGame() {
    // 11.
    isLoadingAssets_ = false;
    logFile("", {"startGame"});
    // The folder is set before Script::init(), and so is the clock; scriptClockSet_ makes the
    // destructor withdraw the clock, as it belongs to the runtime.
    Script::setScriptFolder(runtime_.folders().application / "script");
    // A script's deadline is read from the runtime's clock: real time in the
    // window, the hand-driven clock headless (where the step budget bounds it).
    Script::setClock(&runtime_.clock());
    scriptClockSet_ = true;
    Script::init(&runtime_.stage());
    if (Game* game = Game::getme()) game->start(StageEngine::getme());
    gameStarted_ = true;
    // The start-up pictures stay above the started game for 150 ms more, since the overlay lies
    // over the game's root.
    after(150, [this] { removeElements(); });
}

// Drops the pictures and the shell's textures, then goes on to the login. A later resize finds the
// background without a parent and leaves the pictures alone.
void Brov_Main::removeElements() {
    logFile("", {"removeElements"});
    if (background_) background_->removeFromParent();
    if (door_) door_->removeFromParent();
    doors_.clear();
    backgroundTexture_.reset();
    after(1, [this] { autoPlatformLogin(); });
}

void Brov_Main::autoPlatformLogin() {
    // 12.
    const std::string manual = settings_.getString("login.twoButtonAppId");
    // For the app id named in this setting the login is not started by itself; toLogin() has the
    // same exception.
    if (!manual.empty() && manual == deviceInfo::getAppID()) return;
    // Succeeds only when the server dialog exists and is visible, and then opens its door. The
    // result tells the caller whether to try again.
    auto attempt = [] {
        if (!NewselectserverDialog::instance || !NewselectserverDialog::instance->visible()) return false;
        NewselectserverDialog::instance->setOpenDoor();
        return true;
    };
    if (attempt()) return;
    std::weak_ptr<bool> alive = alive_;
    // Tries every 10 ms until the dialog shows. The timer repeats, so it has to cancel itself and
    // zero its id, which the destructor reads.
    platformLoginTimer_ = runtime_.timers().every(10, [this, alive, attempt] {
        if (alive.expired()) return;
        guarded("platformLogin", [&] {
            if (attempt()) {
                runtime_.timers().cancel(platformLoginTimer_);
                platformLoginTimer_ = 0;
            }
        });
    });
}

// ---------------------------------------------------------------- spinner and host operations

void Brov_Main::stageNotice(const std::string& notice, bool show) {
    if (!spinner_) return;
    if (!show) {
        spinner_->stop();
        return;
    }
    // placeOverlay() has to follow, since it centres the spinner only once it has a parent.
    if (overlay_) overlay_->addChild(spinner_); // on top
    placeOverlay();
    spinner_->setMessage(notice);
}

void Brov_Main::loginISP(const std::string& account) { NewselectserverDialog::getme().loginISP(account); }
void Brov_Main::alertdialog(const std::string& text) { alertdialogmanager::setAlertDialog(nullptr, text); }
void Brov_Main::SendChat(const std::string& text) { chatDialog::SendChat(text); }
void Brov_Main::stopAudio() { chatDialog::stopAudio(); }

// The stage and the engine have to run at the same rate, so both are told. An unchanged value
// returns early.
void Brov_Main::setFps(int value) {
    if (value == fps_) return;
    fps_ = value;
    runtime_.stage().setFrameRate(value);
    if (auto* e = StageEngine::current()) e->setFrameRate(value);
}

int Brov_Main::getFps() const { return fps_; }

// ---------------------------------------------------------------- progress states

bool Brov_Main::stageReadyTimerPending() { return stageReadyTimer() != 0; }

void Brov_Main::SetGameProgress(int nProgress, bool) {
    // The stage-ready message belongs to the game state it was started in: a
    // state change before it fires (a lost connection, a new map) cancels it,
    // so no 521 reaches a server that is no longer in that state.
    if (stageReadyTimer()) {
        runtimeTimers().cancel(stageReadyTimer());
        stageReadyTimer() = 0;
    }
    // Stored before the enter function runs, so everything called from there already sees the new
    // state. A value without a case is stored and nothing else happens.
    g_gameProc = nProgress;
    switch (nProgress) {
    case PROG_LOGIN: enterLogin(); break;
    case PROG_SELCHAR: enterSelChar(); break;
    case PROG_LOADMAP: enterLoadMap(); break;
    case PROG_GAME: enterGame(); break;
    default: break;
    }
}

// With empty set, every child is taken off the root, the spared dialogs and plain display objects
// too; spared then only means not closed. Without it, spared dialogs stay where they are.
void Brov_Main::closeDialogsOfLayer(const std::vector<std::string>& spared, bool empty) {
    const auto& root = VzUIManager::UIRoot();
    auto isSpared = [&](const std::string& n) { return std::find(spared.begin(), spared.end(), n) != spared.end(); };
    if (root) {
        if (empty) {
            // Takes the first child until none is left and keeps no index, because Close() may
            // change the root's children itself.
            while (root->numChildren() > 0) {
                auto child = root->removeChildAt(0);
                auto dialog = std::dynamic_pointer_cast<VzDialog>(child);
                if (!dialog) continue;
                if (dialog->DialogName() == "chatDialog" && dialog->visible()) dialog->setVisible(false);
                if (!isSpared(dialog->DialogName())) dialog->Close();
            }
        } else {
            // The dialogs are collected first, since closing one may remove it from the list that
            // is being walked.
            std::vector<std::shared_ptr<VzDialog>> dialogs;
            for (const auto& child : root->children())
                if (auto d = std::dynamic_pointer_cast<VzDialog>(child)) dialogs.push_back(d);
            for (const auto& d : dialogs) {
                if (d->DialogName() == "chatDialog" && d->visible()) d->setVisible(false);
                if (!isSpared(d->DialogName())) d->Close();
            }
        }
    }
    // The chat may hang somewhere other than on this root, so it is hidden through its own
    // instance as well.
    if (chatDialog::instance && chatDialog::instance->visible()) chatDialog::instance->setVisible(false);
}

// Does nothing until the game has started. The last argument is the picture's name if the
// application folder has it, otherwise an empty text.
void Brov_Main::setBackground(const std::string& picname) {
    Game* game = Game::getme();
    if (!game || !game->started()) return;
    game->setBackGround(picname, false, applicationFile(picname + ".png"));
}

void Brov_Main::enterLogin() {
    // During a reconnection the open windows and the map stay as they are and only the main
    // player's data is cleaned; a fresh login clears the whole scene.
    if (!isReconnect) {
        if (auto* am = AssetManager::current()) am->PlayBGSound(kLoginMusic);
        closeDialogsOfLayer({"control", "loadmap", "chatDialog", "NewselectserverDialog"}, true);
        if (reviveDialog::instance && reviveDialog::instance->visible()) reviveDialog::instance->Close();
        NewselectserverDialog& server = NewselectserverDialog::getme();
        server.setVisible(true);
        // Centres the dialog: on a stage 960 wide a dialog of 600 stands at x 180.
        server.setX((float(StageWidth) - server.width()) / 2);
        if (gamemap::ins) gamemap::ins->Exit();
        setBackground("login_dlbg");
        if (control::instance) control::instance->Close();
        control::getme();
        if (guildManager::self) guildManager::self->count = 0;
        if (treasureData::_self) treasureData::_self->disposedata();
        myguildTemData::dispose();
    } else {
        Game::mainPlayer().ClearnData();
    }
    if (characterDialog::instance) characterDialog::instance->Close();
}

void Brov_Main::enterSelChar() {
    if (!isReconnect) {
        setBackground("login_dlbgc");
        // Eight texts, numbered from 0, make up the word filter. Missing and empty ones are
        // skipped.
        for (int i = 0; i < 8; ++i) {
            const std::string* word = BdfManager::getGlobalString("maskingword", i);
            if (word && !word->empty()) VzComponent::setFilterText(*word);
        }
    } else {
        // The role was chosen before the connection was lost, so the game is entered without
        // asking again.
        selectrole::getme().EnterGame();
    }
}

void Brov_Main::enterLoadMap() {
    if (selectrole::instance) selectrole::instance->Close();
    if (createhero::instance) createhero::instance->Close();
    if (NewselectserverDialog::instance) NewselectserverDialog::instance->Close();
    if (!isReconnect) {
        // Passes false, unlike enterLogin(), so the spared dialogs keep their place on the root
        // and the load screen can be shown there.
        closeDialogsOfLayer({"control", "loadmap", "chatDialog"}, false);
        loadmap::getme().setVisible(true);
        setBackground("ui_bgimg");
        if (control::instance) control::instance->setVisible(false);
    }
}

void Brov_Main::enterGame() {
    if (isReconnect) {
        // This is where a reconnection ends. The enter functions of the earlier states read the
        // flag, so clearing it sooner would make them close the windows and show the login
        // screens.
        isReconnect = false;
        if (auto* me = current()) me->stageNotice("", false);
        if (reconnect.stopTestTime) reconnect.stopTestTime();
    }
    control::getme().setVisible(true);
    if (tongtianinfoDailog::instance && tongtianinfoDailog::instance->visible()) tongtianinfoDailog::instance->setVisible(true);
    if (active_duobaoinfo::instance && active_duobaoinfo::instance->visible()) active_duobaoinfo::instance->setVisible(true);
    if (active_zhengfenginfo::instance && active_zhengfenginfo::instance->visible())
        active_zhengfenginfo::instance->setVisible(true);
    loadmap::getme().stoploading();
    // Kept in a static id so that SetGameProgress() can cancel it. The callback zeroes the id
    // before anything else, so stageReadyTimerPending() is right while onStageReady() runs.
    stageReadyTimer() = runtimeTimers().after(STAGE_READY_DELAY_MS, [] {
        stageReadyTimer() = 0;
        onStageReady();
    });
    MallAllDatas::onGetAllMall();
}

void Brov_Main::onStageReady() {
    // The server hears of the finished map first. Then the flag is set, and only after that are
    // the script messages that were held back carried out.
    AvaterStageReadyEncoder ready;
    ready.send();
    ready.Clear();
    ClientMapchangeComplete = true;
    LuaScript::Do_delayUIMsg();
    if (m_pushNotifi) m_pushNotifi->sendTokenToGame();
}

void Brov_Main::toSelectServer() {
    // The "leave" report carries the last role's values: it goes out before
    // leaving the map empties the channel role object.
    jwSdk& sdk = jwSdk::getMe();
    sdk.jwObj["_id"] = "leave";
    sdk.setExtRoleData();
    sdk.setBoEnterServer(false);
    kf_zqhdialog::clear();
    // The connection closes before the player's data is cleaned.
    TcpSock::getMe().close();
    Game::mainPlayer().ClearnData();
    // The next character's settings come with its own record; until then
    // nothing of this one's may be sent as that one's.
    stUserSettingsEndecoder::resetForNewCharacter();
    // onStageReady() runs what is left in this list, so the old role's messages have to go before
    // the next role enters a map.
    LuaScript::UIMsg_delayLst.clear();
    if (auto* am = AssetManager::current()) am->removeAllSound();
    if (control::instance) {
        control::instance->m_cQuestPanel.cleanTaskpanelLst();
        // The next role sees none of this role's quests.
        control::instance->m_cQuestPanel.clearForNewRole();
        control::instance->hideTipIcons();
    }
    npcdialog::clearForNewRole();
    // Also cancels a stage-ready message still pending for the role that is leaving.
    SetGameProgress(PROG_LOGIN);
    // An account that is still signed in with the channel is logged in again without asking. It
    // comes after the change of state, which is what brings the server dialog up.
    if (!szAccount.empty() && jwSdk::getMe().getUser()) NewselectserverDialog::getme().loginISP(szAccount);
    if (chatDialog::instance) chatDialog::instance->clearAllRecords();
    // The zone and role entries are erased before the report goes out, so it carries no values of
    // the role that has left.
    deviceInfo::roleData["_id"] = "leaveServer";
    for (const char* k : {"zoneId", "zoneName", "roleName", "roleId"}) deviceInfo::roleData.erase(k);
    deviceInfo::setExtRoleData();
    if (loadmap::instance) loadmap::instance->setVisible(false);
    // The login screens need this atlas; it is queued again only if it is no longer loaded.
    if (auto* am = AssetManager::current(); am && !am->getTextureAtlas("ui_login")) {
        am->enqueue(SystemUtil::getme().platPath("textures/ui_login.vmpk"));
        am->loadQueue();
    }
}

void Brov_Main::setJwsdkLoader(jwsdkLoader& loader) { loader.setJwsdk(&jwSdk::getMe()); }

// Goes further than toSelectServer(): the account is logged out too. The platform login then opens
// by itself, unless noLogin is set or the app id is the one with two buttons.
void Brov_Main::toLogin(bool noLogin) {
    toSelectServer();
    NewselectserverDialog::getme().logout();
    Brov_Main* me = current();
    const std::string manual = me ? me->settings_.getString("login.twoButtonAppId") : std::string();
    if (!manual.empty() && manual == deviceInfo::getAppID()) return;
    if (!noLogin) NewselectserverDialog::getme().onLoginPlat();
}

// ---------------------------------------------------------------- screen fitting

void Brov_Main::onResize() {
    platform::Stage& stage = runtime_.stage();
    // Starts from the design size, so when the fit fails further down these values are what
    // remains.
    StageWidth = ScreenFitting::DesignWidth;
    StageHeight = ScreenFitting::DesignHeight;
    const bool desktop = isDesktop();
    float sw = 0, sh = 0;
    if (desktop) {
        // On the desktop the first call only sets the design size and keeps the viewport. The call
        // from loadPictures() counts as the first if no resize came before it.
        if (!firstResizeDone_) {
            firstResizeDone_ = true;
            stage.setStageSize(float(StageWidth), float(StageHeight));
            return;
        }
        sw = float(stage.windowWidth());
        sh = float(stage.windowHeight());
        stagefullwidth_ = int(sw);
        stagefullheight_ = int(sh);
    } else {
        // Elsewhere the size is read once and kept, so a later change of the window's size does
        // not alter the stage. On a supported Android device the reported screen size is preferred
        // to the window's.
        if (stagefullwidth_ == 0 && stagefullheight_ == 0) {
            if (deviceInfo::isAndroid() && deviceInfo::isSupported() && deviceInfo::Width() > 0 && deviceInfo::Height() > 0) {
                stagefullwidth_ = deviceInfo::Width();
                stagefullheight_ = deviceInfo::Height();
            } else {
                stagefullwidth_ = stage.windowWidth();
                stagefullheight_ = stage.windowHeight();
            }
        }
        sw = float(stagefullwidth_);
        sh = float(stagefullheight_);
    }
    const auto fit = ScreenFitting::fit(sw, sh, desktop);
    if (!fit.ok) {
        platform::logWarn(kTag, "screen size " + std::to_string(int(sw)) + "x" + std::to_string(int(sh)) +
                                    " gives no stage; the design size stays and the viewport is kept");
        return;
    }
    StageWidth = fit.stageWidth;
    StageHeight = fit.stageHeight;
    stage.setStageSize(float(StageWidth), float(StageHeight));
    stage.setViewport(fit.viewport);
    // Both calls read the new stage values or window size, so they come after the stage and the
    // viewport are set.
    placeOverlay();
    fitStartupPictures(sw, sh);
}

// ---------------------------------------------------------------- activation

void Brov_Main::onActivate() {
    // Stands before the loading test, so the login music comes back even while assets are loading.
    if (g_gameProc == PROG_LOGIN && !isReconnect) playMusic(kLoginMusic);
    if (isLoadingAssets_) return;
    logFile("", {"onActivate begin"});
    runtime_.setKeepAwake(true);
    if (stUserSettingsEndecoder::settinginfo.boBGMusic() && g_gameProc == PROG_GAME && gamemap::ins) gamemap::ins->playBgSound();
    // The counterpart of onDeActivate(): off Windows the engine was stopped there and starts again
    // here. On Windows it kept running, so only the fitting is refreshed.
    if (!deviceInfo::isWindows()) StageEngine::getme().start();
    else onResize();
    deviceInfo::onResume();
    logFile("", {"onActivate end"});
}

void Brov_Main::onDeActivate() {
    // The sound is changed even while assets are loading; the rest waits until loading is over, so
    // the engine is not stopped during start-up.
    AssetManager::getme().changeOutSound();
    if (isLoadingAssets_) return;
    logFile("", {"onDeActivate begin"});
    runtime_.setKeepAwake(false);
    if (!deviceInfo::isWindows()) {
        StageEngine::getme().stop();
        if (control::instance) control::instance->stopCheckSpeed();
    }
    logFile("", {"onDeActivate end"});
}

// ---------------------------------------------------------------- keys

void Brov_Main::onKeyDown(platform::KeyboardEvent& e) {
    // The platform's own reaction is held back at key down already, because onKeyUp() decides what
    // these keys do.
    if (e.keyCode() == KEY_BACK || (e.keyCode() == KEY_ESCAPE && deviceInfo::isWindows())) e.preventDefault();
}

void Brov_Main::onKeyUp(platform::KeyboardEvent& e) {
    const uint32_t key = e.keyCode();
    // In the game state key 13 opens a hidden chat and puts the cursor in its edit. With the chat
    // open it sends the text through button 3; an empty text only gets the focus back.
    if (key == 13 && g_gameProc == PROG_GAME) {
        chatDialog& chat = chatDialog::getme();
        auto edit = chat.getEdit(30);
        if (!chat.visible()) {
            chat.setVisible(true);
            if (edit) edit->makeFocus();
        } else if (edit) {
            edit->loseFocus();
            if (edit->text().empty()) {
                edit->makeFocus();
            } else {
                edit->loseFocus();
                if (auto send = chat.getButton(3)) send->onClick();
            }
        }
    }
    if (key == 79 && control::instance) control::instance->setVisible(!control::instance->visible());

    // Which key means back depends on the platform. While a text is being typed the key is left to
    // the entry, so the default action is not prevented either.
    const bool back = (key == KEY_ESCAPE && deviceInfo::isWindows()) || (key == KEY_BACK && deviceInfo::isAndroid());
    if (!back || e.inTextEntry()) return;
    switch (g_gameProc) {
    case PROG_SELCHAR:
        if (createhero::instance && createhero::instance->visible()) createhero::instance->onBack();
        else if (selectrole::instance && selectrole::instance->visible()) selectrole::instance->onBack();
        break;
    case PROG_GAME: escapeInGame(); break;
    case PROG_LOGIN:
        if (NewselectserverDialog::instance && NewselectserverDialog::instance->isServerListOpen())
            NewselectserverDialog::instance->onBackChangeServer();
        else
            jwSdk::getMe().exit();
        break;
    default: break;
    }
    e.preventDefault();
}

// Acts on one window per press, going from the topmost child of the root downwards.
void Brov_Main::escapeInGame() {
    auto hideCover = [] {
        if (control::instance) control::instance->setBGpanelVisible(false);
    };
    bool closed = false;
    if (const auto& root = VzUIManager::UIRoot()) {
        for (int i = root->numChildren() - 1; i >= 0; --i) {
            auto dialog = std::dynamic_pointer_cast<VzDialog>(root->getChildAt(i));
            // Plain display objects and the control dialog are passed over. The first other dialog
            // ends the search whether or not it was closed.
            if (!dialog || dialog->DialogName() == "control") continue;
            if (dialog->name() == "alertdialog" || dialog->DialogName() == "alertdialog") {
                alertdialogmanager::cancel();
                hideCover();
                closed = true;
            } else if (dialog->DialogName() == "chatDialog") {
                if (auto btn = dialog->getButton(1)) btn->onClick();
                closed = true;
            } else if (dialog->DialogName() == "characterDialog") {
                // Only hidden, not closed. If it is hidden already nothing counts as closed, and
                // the question below appears.
                if (dialog->visible()) {
                    dialog->setVisible(false);
                    hideCover();
                    closed = true;
                }
            } else if (dialog->hasCloseBtn()) {
                // A dialog's own close runs as its close button would, and
                // may keep the cover for the window beneath it (the
                // applicants list over the war window); any other is closed.
                hideCover();
                if (!dialog->runOwnClose()) dialog->Close();
                closed = true;
            }
            break;
        }
    }
    // Nothing was closed, so the player is asked whether to go back to the login screen; declining
    // does nothing.
    if (!closed)
        alertdialogmanager::setAlertDialog(nullptr, "是否返回登录界面", "确 定", [] { toSelectServer(); }, "取 消", [] {});
}

// ---------------------------------------------------------------- network, socket, frame

void Brov_Main::onNetworkChange(const std::string& type) {
    if (type == "WIFI") GamesignalStr = "control_wifi";
    else if (type == "WWAN") GamesignalStr = "control_wwan";
    else if (type == "NO") {
        // Only remembered, since there is no network to reconnect over. The change that follows
        // differs from "NO" and sets off the reconnection.
        lastNetType_ = "NO";
        return;
    }
    // The first report has nothing to compare with and is just stored. WIFI, NO, WIFI in the game
    // state closes the socket and reconnects at the third report, though the type is the same as
    // at first. A reconnection already running is not started twice.
    if (!lastNetType_.empty() && lastNetType_ != type && (g_gameProc == PROG_GAME || g_gameProc == PROG_LOGIN) &&
        !isReconnect) {
        TcpSock& sock = TcpSock::getMe();
        if (sock.connected()) sock.close();
        if (reconnect.startreconnecting) reconnect.startreconnecting(runtime_.nowMs());
        else platform::logWarn(kTag, "the network changed and no reconnection handling is installed");
    }
    lastNetType_ = type;
}

void Brov_Main::onMainEnterFrame() {
    Game* game = Game::getme();
    if (!game) return;
    // The messages go first, so the game, the creatures and the map items of this frame already
    // work with what the server has sent.
    MsgProc::DoMsg();
    game->onNativeEnterFrame();
    CreatureManager::Process();
    stMapItem::Process();
}

} // namespace client
