/*
 * Runs the start-up sequence as a chain of timers, frame events and network callbacks, with each
 * stage scheduling the next and step_ recording where it stands. setup() makes the one launcher,
 * and being added to the stage sets it going, after the channel SDK has answered if the timing
 * file exists. The path then runs through splash, background and update check to the store box,
 * the file update or straight to startMain(). An update has two independent halves, the worker's
 * start and the manifest download, which meet in tryCheckFiles(). mThisCDN carries the content
 * address along the whole path into the main module.
 */
#include "launcher/Polm_Mobile.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/SystemUtil.h"
#include "launcher/FileManifest.h"
#include "launcher/LauncherSdk.h"
#include "launcher/LauncherWidgets.h"
#include "launcher/LoadRequestController.h"
#include "launcher/MainModule.h"
#include "launcher/UpdateWorker.h"
#include "launcher/Utils.h"
#include "platform/Browser.h"
#include "platform/Files.h"
#include "platform/Gb2312.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Texture.h"
#include "platform/display/Image.h"
#include "platform/gfx/ImageLoader.h"
#include "sdk/deviceInfo.h"

namespace client::launcher {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr std::string_view kTag = "Polm_Mobile";

// Holds the single launcher. The reference lets setup() and reset() replace or clear the pointer
// in place, and the pointer is empty before setup() and after reset().
std::shared_ptr<Polm_Mobile>& slot() {
    static std::shared_ptr<Polm_Mobile> p;
    return p;
}

// True while the system utilities in use were created here. reset() destroys them only then, so
// utilities made earlier by other code outlive the launcher.
bool ownsSystemUtil = false;

// The bridges and the main module read the application through the system
// utilities; the launcher makes them from the same settings when it comes first.
void ensureSystemUtil(const platform::Runtime& runtime, const platform::Settings& settings) {
    if (SystemUtil::current()) return;
    const std::string edition = runtime.edition() == platform::Edition::Ios       ? "ios"
                                : runtime.edition() == platform::Edition::Android ? "android"
                                                                                  : "desktop";
    SystemUtil::Config c = SystemUtil::Config::forEdition(edition);
    c.applicationId = settings.getString("app.id", "com.ostrel.client");
    c.applicationName = settings.getString("app.name", "client");
    c.applicationVersion = settings.getString("app.version", "1.0.0");
    // osText comes from the edition's defaults chosen above, so the configuration must be built
    // before this line can fall back on it.
    c.systemVersion = settings.getString("app.systemVersion", c.osText);
    c.folders = runtime.folders();
    SystemUtil::create(std::move(c));
    ownsSystemUtil = true;
}

// The leading digits of a file name as a number (0 without any).
long long leadingNumber(const std::string& name) {
    // Stops after 18 digits, since the largest 18-digit number still fits a long long and a longer
    // name cannot overflow it. "12_a.png" gives 12, and "logo.png" gives 0.
    long long n = 0;
    size_t i = 0;
    for (; i < name.size() && i < 18 && name[i] >= '0' && name[i] <= '9'; ++i) n = n * 10 + (name[i] - '0');
    return n;
}

// Sorts by number and not by text, so "2.png" comes before "10.png". Names without leading digits
// count as 0 and come first, and the stable sort leaves equal numbers in the order they were
// listed.
std::vector<std::string> numericOrder(std::vector<std::string> names) {
    if (names.size() > 1)
        std::stable_sort(names.begin(), names.end(),
                         [](const std::string& a, const std::string& b) { return leadingNumber(a) < leadingNumber(b); });
    return names;
}

// Takes what follows the last dot, without the dot and with its case unchanged: "a.b.png" gives
// "png", and a name without a dot gives an empty text.
std::string extensionOf(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// Counts a megabyte as 1024 * 1024 bytes, so 1572864 gives "1.50".
std::string megabytes(int64_t bytes) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", double(bytes) / 1024.0 / 1024.0);
    return buf;
}

std::string gbFileText(const platform::Bytes& b) {
    return platform::gb2312ToUtf8(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

} // namespace

// The order matters. The old launcher goes first, and Utils must be configured before the
// constructor runs, because the constructor already asks it for the address rule and the folders.
// The settings are moved last, after both other users have read them.
std::shared_ptr<Polm_Mobile> Polm_Mobile::setup(platform::Runtime& runtime, platform::Settings settings) {
    reset();
    ensureSystemUtil(runtime, settings);
    Utils::configure(runtime, settings);
    slot() = std::make_shared<Polm_Mobile>(runtime, std::move(settings));
    return slot();
}

// Dereferences the slot without a check, so setup() must have run and reset() must not have
// followed. Callers that cannot be sure use current(), which returns nullptr instead.
Polm_Mobile& Polm_Mobile::getme() { return *slot(); }
Polm_Mobile* Polm_Mobile::current() { return slot().get(); }

// Takes the launcher out of the display tree before dropping the slot, since a parent would
// otherwise keep it alive. The worker is reset afterwards because the launcher's destructor still
// talks to it. Calling this with no launcher is fine.
void Polm_Mobile::reset() {
    if (slot()) {
        slot()->removeFromParent();
        slot().reset();
    }
    UpdateWorker::reset();
    LauncherSdk::cancel();
    if (ownsSystemUtil) {
        SystemUtil::reset();
        ownsSystemUtil = false;
    }
}

Polm_Mobile::Polm_Mobile(platform::Runtime& runtime, platform::Settings settings)
    : runtime_(runtime), settings_(std::move(settings)) {
    setName("Polm_Mobile");
    http_ = std::make_unique<platform::HttpClient>(Utils::addressRule());
    // The request controllers get a bare pointer while http_ keeps the ownership, which is why the
    // destructor has to withdraw it.
    LoadRequestController::setHttpClient(http_.get());
    indicator_ = nativeAnimation::create(runtime_.timers(),
                                         Utils::applicationDirectory() / "assets" / Utils::platDir() / "textures");
    // Must come before the initAtStart test below, because reading the file is what sets that
    // flag.
    readTimingFile();
    addEventListener(platform::EventType::AddedToStage, [this](platform::Event&) { onAddedToStage(); });
    if (initAtStart) {
        step_ = Step::SdkStart;
        std::weak_ptr<bool> alive = alive_;
        LauncherSdk::init([this, alive](bool ok) {
            // The SDK may answer after the launcher is gone. The weak pointer tells so without
            // touching any member, so this test has to stay ahead of every use of this.
            if (alive.expired()) return;
            if (!ok) platform::logWarn(kTag, "the channel SDK did not start; the launcher goes on without it");
            // Set after a failed start as well, since the flag means that the SDK has answered. If
            // the launcher is not on the stage yet, onAddedToStage() sees the flag and gives the
            // signal later, so the two events may come in either order.
            sdkInited_ = true;
            if (onStage_) startSignal();
        });
    }
    buildSplashList();
}

Polm_Mobile::~Polm_Mobile() {
    *alive_ = false;
    // The timers, the runtime listeners and the worker's listener all hold a bare this, so each
    // has to be taken back before the object goes.
    for (auto id : timers_) runtime_.timers().cancel(id);
    for (auto& [type, id] : runtimeListeners_) runtime_.removeEventListener(type, id);
    if (workerListener_ && UpdateWorker::getMe().isWorking()) UpdateWorker::getMe().removeListener(workerListener_);
    request_.reset();
    manifestRequest_.reset();
    // Clears the shared client only while it is still this launcher's own, so a client that
    // another owner has set since stays in place.
    if (LoadRequestController::httpClient() == http_.get()) LoadRequestController::setHttpClient(nullptr);
    // The splash holder and the background are children of the stage and not of this sprite, so
    // removing the launcher does not take them off the screen.
    if (holder_) holder_->removeFromParent();
    if (background_) background_->removeFromParent();
}

// Runs a step later, tied to the launcher's life. The id sits in shared storage because it is
// known only once the timer has been made, while the callback needs it to strike its own entry
// from timers_. An exception from the step is logged and goes no further, and step_ then stays at
// whatever the step had reached.
platform::Timers::Id Polm_Mobile::after(int64_t ms, std::function<void()> fn) {
    std::weak_ptr<bool> alive = alive_;
    auto id = std::make_shared<platform::Timers::Id>(0);
    *id = runtime_.timers().after(ms, [this, alive, id, fn = std::move(fn)] {
        if (alive.expired()) return;
        std::erase(timers_, *id);
        try {
            fn();
        } catch (const std::exception& e) {
            platform::logError(kTag, std::string("launcher step failed: ") + e.what());
        }
    });
    timers_.push_back(*id);
    return *id;
}

// ---------------------------------------------------------------- 1. entry

void Polm_Mobile::readTimingFile() {
    const fs::path file = Utils::applicationDirectory() / "start.hbd";
    if (!platform::fileExists(file)) return;
    // The file's presence alone turns the SDK start on, even when its content cannot be read. In
    // that case the delay and the fade step keep their defaults.
    initAtStart = true;
    auto bytes = platform::readFile(file);
    if (!bytes) return;
    const std::string text = gbFileText(*bytes);
    const size_t comma = text.find(',');
    // "500,0.1" splits into a delay of 500 ms and a fade step of 0.1 per frame. Without a comma
    // the whole text is the delay and the second part is empty, which makes stod throw and keeps
    // 0.05.
    const std::string first = text.substr(0, comma), second = comma == std::string::npos ? "" : text.substr(comma + 1);
    try {
        // An integer from the leading digits; the delay is a 32-bit number.
        size_t used = 0;
        const long long n = std::stoll(first, &used);
        // Clamped before the narrowing: 3000000000 becomes 2147483647. A number too large even for
        // a long long makes stoll throw, and the delay stays at 300.
        if (used) TimeNum = int32_t(std::clamp<long long>(n, INT32_MIN, INT32_MAX));
    } catch (...) {
        platform::logWarn(kTag, "start.hbd: no delay number; 300 ms");
    }
    try {
        size_t used = 0;
        const double a = std::stod(second, &used);
        // stod also accepts "nan" and "inf", and neither could drive a fade, so they are turned
        // down here.
        if (used && std::isfinite(a)) TimeAlp = a;
        else platform::logWarn(kTag, "start.hbd: the fade step is no number; 0.05");
    } catch (...) {
        platform::logWarn(kTag, "start.hbd: no fade step; 0.05");
    }
}

void Polm_Mobile::buildSplashList() {
    const fs::path app = Utils::applicationDirectory();
    std::vector<std::string> kept;
    // The pictures of "chameleon" come before those of "flash", each folder in its own number
    // order. The extension test is case-sensitive, so "1.PNG" is left out.
    for (const auto& name : numericOrder(platform::listFolder(app / "chameleon"))) {
        const std::string ext = extensionOf(name);
        const fs::path f = app / "chameleon" / name;
        if ((ext == "png" || ext == "jpg") && platform::fileExists(f) && !platform::isDirectory(f))
            kept.push_back(f.string());
    }
    // Names from this folder are taken unfiltered. An entry that cannot be read or decoded is
    // skipped later, in splashFrame().
    for (const auto& name : numericOrder(platform::listFolder(app / "flash"))) kept.push_back((app / "flash" / name).string());
    splashFiles_ = kept;
    // splashFiles_ stays as the full list, while splashList_ is a working copy that splashFrame()
    // empties from the front.
    splashList_.assign(kept.begin(), kept.end());
}

void Polm_Mobile::onAddedToStage() {
    if (onStage_) return;
    onStage_ = true;
    // With the timing file present and the SDK still silent, nothing happens here, and the SDK
    // callback gives the signal instead.
    if (!initAtStart || sdkInited_) startSignal();
}

std::pair<float, float> Polm_Mobile::screenSize() const {
    const platform::Stage& stage = runtime_.stage();
    float w = float(stage.windowWidth()), h = float(stage.windowHeight());
    // On Android the device's own size replaces the window's when both of its values are positive.
    // Otherwise the window size stands.
    if (Utils::isAndroid() && deviceInfo::isSupported() && deviceInfo::Width() > 0 && deviceInfo::Height() > 0) {
        w = float(deviceInfo::Width());
        h = float(deviceInfo::Height());
    }
    return {w, h};
}

// ---------------------------------------------------------------- 2. splash

void Polm_Mobile::startSignal() {
    // The signal can come from the stage or from the SDK callback. This guard keeps the delay
    // timer and the frame listener from being set up twice.
    if (signalGiven_) return;
    signalGiven_ = true;
    step_ = Step::SplashDelay;
    // Top-left alignment, no automatic scaling: one stage unit is one pixel.
    platform::Stage& stage = runtime_.stage();
    stage.setStageSize(float(stage.windowWidth()), float(stage.windowHeight()));
    stage.setViewport(platform::Rectangle{0, 0, float(stage.windowWidth()), float(stage.windowHeight())});
    after(TimeNum, [this] {
        if (splashList_.empty()) return showBackground();
        step_ = Step::Splash;
        frameListener_ = addEventListener(platform::EventType::EnterFrame, [this](platform::Event&) { splashFrame(); });
    });
}

void Polm_Mobile::splashFrame() {
    // At most one file is read and decoded per frame, which spreads the work over the frames while
    // an earlier picture is already showing.
    if (!splashList_.empty()) {
        const std::string file = splashList_.front();
        splashList_.pop_front();
        std::string error;
        auto bytes = platform::readFile(file, &error);
        auto texture = bytes ? platform::decodeImage(*bytes, "splash", file, &error) : nullptr;
        if (texture) ready_.push_back({file, std::move(texture)});
        else platform::logWarn(kTag, "splash picture skipped: " + error);
    }
    platform::Stage& stage = runtime_.stage();
    if (!ready_.empty() && !holderShowing_) {
        Ready r = std::move(ready_.front());
        ready_.pop_front();
        if (!holder_) holder_ = platform::Image::create();
        holder_->setName("Polm_Mobile.splash");
        holder_->setTexture(r.texture);
        holder_->readjustSize();
        auto [w, h] = screenSize();
        // Width and height are scaled separately, so the picture fills the screen without keeping
        // its proportions: 540x960 on a 1080x2400 screen gets 2 and 2.5. The lower bound of 1
        // guards the division against an empty texture.
        holder_->setScaleX(w / std::max(1.0f, float(r.texture->width())));
        holder_->setScaleY(h / std::max(1.0f, float(r.texture->height())));
        holder_->setAlpha(float(std::clamp(holderAlpha_, 0.0, 1.0)));
        if (holder_->parent() != &stage) stage.addChildAt(holder_, 0);
        holderShowing_ = true;
        holderSince_ = runtime_.nowMs();
        splashShown_.push_back(r.file);
    }
    if (holderShowing_) {
        // For the first 2500 ms the alpha climbs by TimeAlp per frame, then it falls by the same
        // step. With 0.05 each fade takes about 20 frames, so its length in time follows the frame
        // rate, while the showing time follows the clock.
        if (runtime_.nowMs() - holderSince_ < kSplashShowMs) {
            if (holderAlpha_ < 1) holderAlpha_ += TimeAlp;
        } else {
            holderAlpha_ -= TimeAlp;
        }
        // holderAlpha_ can run slightly past 0 or 1, so the clamp applies to the drawn value and
        // the raw one goes on steering the fade.
        holder_->setAlpha(float(std::clamp(holderAlpha_, 0.0, 1.0)));
        if (holderAlpha_ <= 0) {
            holder_->setTexture(nullptr);
            holder_->setVisible(true);
            // Frees the holder for the next picture, which goes up on the following frame at the
            // earliest, because the test for a free holder has already been passed in this one.
            holderShowing_ = false;
        }
    }
    // All three conditions are needed: a file may still be unread, a decoded picture may still be
    // waiting, or one may still be fading. When no file can be decoded, this comes true in the
    // frame that tries the last one.
    if (!holderShowing_ && splashList_.empty() && ready_.empty()) {
        removeEventListener(platform::EventType::EnterFrame, frameListener_);
        frameListener_ = 0;
        if (holder_) holder_->removeFromParent();
        holder_.reset();
        showBackground();
    }
}

// ---------------------------------------------------------------- 3. background

void Polm_Mobile::showBackground() {
    step_ = Step::Background;
    // The ids are kept so that the destructor can unregister them. The listeners therefore stay
    // active after the hand-over, for as long as the launcher object lives.
    runtimeListeners_.emplace_back(platform::EventType::Activate,
                                   runtime_.addEventListener(platform::EventType::Activate,
                                                             [this](platform::Event&) { runtime_.setKeepAwake(true); }));
    runtimeListeners_.emplace_back(platform::EventType::Deactivate,
                                   runtime_.addEventListener(platform::EventType::Deactivate,
                                                             [this](platform::Event&) { runtime_.setKeepAwake(false); }));
    // Only the device's natural orientation turned a quarter either way
    // (landscape on a phone) is taken.
    runtimeListeners_.emplace_back(
        platform::EventType::OrientationChanging,
        runtime_.addEventListener(platform::EventType::OrientationChanging, [](platform::Event& e) {
            const auto* to = e.dataAs<platform::Orientation>();
            if (!to || (*to != platform::Orientation::RotatedLeft && *to != platform::Orientation::RotatedRight))
                e.preventDefault();
        }));
    const fs::path app = Utils::applicationDirectory();
    // A "loading.jpg" in the application folder takes precedence over the background among the
    // platform's textures.
    fs::path file = app / "loading.jpg";
    if (!platform::fileExists(file)) file = app / "assets" / Utils::platDir() / "textures" / "background.jpg";
    // Filled in advance for the case that the file is absent, when neither the read nor the decode
    // runs to give a reason.
    std::string error = "no file " + file.string();
    auto bytes = platform::fileExists(file) ? platform::readFile(file, &error) : std::nullopt;
    auto texture = bytes ? platform::decodeImage(*bytes, "background", file.string(), &error) : nullptr;
    if (texture) {
        background_ = platform::Image::create(texture);
        background_->setName("Polm_Mobile.background");
        runtime_.stage().addChildAt(background_, 0);
    } else {
        platform::logWarn(kTag, "no start-up background: " + error);
    }
    fit();
    after(200, [this] { sendCheck(); });
}

// Measures the screen afresh and stretches the background over it. The indicator takes the
// horizontal scale on both axes, so it keeps its shape. Without a background both scales are 1,
// and the alert box and the progress bar use the same horizontal value.
void Polm_Mobile::fit() {
    auto [w, h] = screenSize();
    if (background_ && background_->texture()) {
        bgScaleX_ = w / std::max(1.0f, background_->texture()->width());
        bgScaleY_ = h / std::max(1.0f, background_->texture()->height());
        background_->setScaleX(bgScaleX_);
        background_->setScaleY(bgScaleY_);
    } else {
        bgScaleX_ = bgScaleY_ = 1;
    }
    if (indicator_) {
        indicator_->setScale(bgScaleX_);
        indicator_->setPosition((w - nativeAnimation::kSize * bgScaleX_) / 2, (h - nativeAnimation::kSize * bgScaleX_) / 2);
    }
}

void Polm_Mobile::stageNotice(const std::string& notice, bool show) {
    if (!show) {
        indicator_->stop();
        return;
    }
    addChild(indicator_);
    // The scale and the centre are worked out again for each notice, since the screen size may
    // have changed since the last one.
    fit();
    indicator_->message(notice);
}

// ---------------------------------------------------------------- 4, 5, 6. update check

void Polm_Mobile::sendCheck() {
    step_ = Step::Checking;
    // Cleared first, so that a missing "update.info" sends an empty version. The watchdog's retry
    // relies on this after it has deleted that file.
    installedVer_.clear();
    if (auto info = UpdateInfo::read(Utils::perInstallFolder() / "update.info")) {
        // The stored address becomes mThisCDN before any answer arrives. It is therefore what the
        // main module receives when the service reports no change or cannot be reached.
        installedVer_ = info->ver;
        // A stored address is checked again: only an allowed one is used.
        if (Utils::addressAllowed(info->cdn)) mThisCDN = info->cdn;
        else if (!info->cdn.empty()) platform::logWarn(kTag, "update.info: the stored content server is not https; not used");
    }
    const std::string appId = deviceInfo::getAppID();
    std::string test;
    if (platform::fileExists(Utils::platformDocuments() / Utils::userStoragePath() / kTestMarker))
        test = settings_.getString("launcher.testAppId");
    using platform::urlEncode;
    // Every value from outside is URL-encoded, so a "&" or "=" within one cannot split the query.
    // Any platform other than iOS is sent as "android", the desktop included.
    const std::string query = "ver=" + urlEncode(installedVer_) + "&plat=" + (Utils::isIOS() ? "ios" : "android") +
                              "&appid=" + urlEncode(appId) + "&spCom=" + urlEncode(test) +
                              "&appver=" + urlEncode(Utils::applicationVersion());
    const std::string base = settings_.getString("services.url");
    request_ = std::make_unique<LoadRequestController>("");
    // All three outcomes lead to onCheckAnswer(), and the flag tells a completed request from a
    // failed one.
    request_->onComplete = [this](LoadRequestController& r) { onCheckAnswer(r, true); };
    request_->onIoError = [this](LoadRequestController& r) { onCheckAnswer(r, false); };
    request_->onSecurityError = [this](LoadRequestController& r) { onCheckAnswer(r, false); };
    ++checksSent_;
    if (base.empty()) platform::logWarn(kTag, "no update service is set (services.url)");
    request_->requestdata("GET", base + "/getUpdate.php", query);
    lastCheckAddress_ = request_->lastAddress();
    stageNotice("检查更新中");
    checkStart_ = runtime_.nowMs();
    after(1000, [this] { watchdog(); });
}

void Polm_Mobile::watchdog() {
    // A negative start means that the check has been answered or the main module is starting, so
    // the chain of one-second ticks ends here.
    if (checkStart_ < 0) return;
    // Exactly 10000 ms still counts as in time. A tick at 10000 waits once more, and the one at
    // about 11000 gives up.
    if (runtime_.nowMs() - checkStart_ <= kCheckTimeoutMs) {
        after(1000, [this] { watchdog(); });
        return;
    }
    // No answer in 10 s: the local version records go, and the check is
    // sent again with no installed version, as often as it takes.
    platform::logWarn(kTag, "no answer from the update service in 10 s; asking again without a version");
    const auto folder = Utils::perInstallFolder();
    for (const char* name : {"filesversion.json", "lastversion.json", "update.info"})
        if (platform::fileExists(folder / name)) platform::removePath(folder / name);
    request_.reset();
    sendCheck();
}

// Reads the answer without throwing. The result starts as StartInstalled and changes only when a
// usable field is found, so plain "nochange", broken JSON and a refused address all start the
// installed version.
Polm_Mobile::CheckAnswer Polm_Mobile::readCheckAnswer(const std::string& body) {
    CheckAnswer a;
    if (body == "nochange") return a;
    json j = json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        platform::logWarn(kTag, "the update answer is not a JSON object");
        return a;
    }
    auto textOf = [&](const char* key) -> std::string {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return {};
        // A value that is not a string is taken as its JSON text, so a "Ver" of 12 gives "12". A
        // missing or null field gives an empty text.
        return it->is_string() ? it->get<std::string>() : it->dump();
    };
    // The store address is looked at first, so an answer that carries both it and "content" leads
    // to the store and no files are fetched.
    a.store = textOf("appstoreurl");
    if (!a.store.empty()) {
        a.kind = CheckAnswer::Kind::Store;
        return a;
    }
    std::string content = textOf("content");
    // File names are appended straight to this address, as fileUpdate() does with the manifest's,
    // so it has to end in a slash.
    if (!content.empty() && content.back() != '/') content += '/';
    if (!Utils::addressAllowed(content)) {
        platform::logWarn(kTag, "the update answer's content server is not an https address; refused");
        return a;
    }
    a.kind = CheckAnswer::Kind::Update;
    a.version = textOf("Ver");
    a.content = content;
    return a;
}

void Polm_Mobile::onCheckAnswer(LoadRequestController& r, bool ok) {
    // Stops the watchdog: its next tick finds no pending check and does not send another.
    checkStart_ = -1;
    fit();
    std::string body = ok ? r.text() : std::string();
    if (!ok) platform::logWarn(kTag, "the update check failed: " + r.error());
    // The request is released whatever the answer (after this handler).
    after(0, [this] { request_.reset(); });
    if (!ok) return startMain();
    const CheckAnswer a = readCheckAnswer(body);
    if (a.kind == CheckAnswer::Kind::Store) return storeAlert(a.store);
    if (a.kind != CheckAnswer::Kind::Update) return startMain();
    mThisUpdateVer = a.version;
    mThisCDN = a.content;
    fileUpdate();
}

// ---------------------------------------------------------------- 7. store

void Polm_Mobile::placeAlert() {
    alert_->setScale(bgScaleX_);
    const float bw = background_ ? background_->width() : screenSize().first;
    const float bh = background_ ? background_->height() : screenSize().second;
    alert_->setPosition((bw - alert_->width() * bgScaleX_) / 2, (bh - alert_->height() * bgScaleX_) / 2);
    // The box is reused from one question to the next, so it is added only when it is not already
    // a child.
    if (alert_->parent() != this) addChild(alert_);
}

void Polm_Mobile::quit() {
    platform::logInfo(kTag, "the player cancelled; quitting");
    runtime_.requestQuit();
}

// Does not lead on to startMain(): confirming opens the page, cancelling quits, and the installed
// version is not started from here.
void Polm_Mobile::storeAlert(const std::string& url) {
    step_ = Step::StoreAlert;
    if (!alert_) alert_ = simplealertbox::create(runtime_.timers());
    const std::string text = Utils::isIOS() ? "有新版本需要更新,前往App Store下载更新,若更新请确认,取消将退出游戏."
                                            : "有新版本需要更新,前往更新,若更新请确认,取消将退出游戏.";
    // The address is captured by value, because the button is pressed long after the caller's
    // answer object has gone.
    alert_->alert(text, [url] { platform::openInBrowser(url); }, [this] { quit(); });
    placeAlert();
    alert_->fadein();
}

// ---------------------------------------------------------------- 8. file update

void Polm_Mobile::fileUpdate() {
    step_ = Step::Preparing;
    UpdateWorker& worker = UpdateWorker::getMe();
    // The listener goes in before init(), so the worker's "init" event cannot be missed. The order
    // in which that event and the manifest arrive does not matter.
    workerListener_ = worker.addListener([this](const std::string& e, int64_t a, int64_t b) { onWorker(e, a, b); });
    worker.init(json{{"plainHttpHosts", Utils::addressRule().plainHttpHosts()}});
    manifestRequest_ = std::make_unique<LoadRequestController>("");
    manifestRequest_->kind = platform::HttpRequest::Kind::Content;
    manifestRequest_->onComplete = [this](LoadRequestController& r) { onManifest(r, true); };
    manifestRequest_->onIoError = [this](LoadRequestController& r) { onManifest(r, false); };
    manifestRequest_->onSecurityError = [this](LoadRequestController& r) { onManifest(r, false); };
    // The version is part of the address, so each update version asks for its manifest under a
    // different one.
    manifestRequest_->requestdata("GET", mThisCDN + "filesversion.json?" + platform::urlEncode(mThisUpdateVer), "");
}

void Polm_Mobile::onManifest(LoadRequestController& r, bool ok) {
    // An answer that arrives once the main module is starting must not touch the stored manifest
    // or begin a file check.
    if (mainStarted_) return;
    if (!ok) {
        platform::logWarn(kTag, "the remote file manifest did not arrive: " + r.error());
        return startMain();
    }
    const fs::path file = Utils::perInstallFolder() / "filesversion.json";
    if (platform::fileExists(file)) platform::removePath(file);
    if (!platform::writeFile(file, r.data()).ok) {
        // Without the remote manifest the worker would compare nothing and
        // report the update complete: the version would be recorded and the
        // files never fetched. The update fails instead, and the next start
        // asks again.
        platform::logWarn(kTag, "the remote file manifest cannot be saved; the update did not complete");
        return startMain();
    }
    mFileVersionLoaded = true;
    tryCheckFiles();
}

void Polm_Mobile::tryCheckFiles() {
    // Called from both halves of the preparation, and whichever finishes second passes this test.
    // checkSent_ keeps the check to a single run. The worker gets its content address before it is
    // told to check.
    if (!mFileVersionLoaded || !mWorkerInited || checkSent_) return;
    checkSent_ = true;
    step_ = Step::FileCheck;
    UpdateWorker::getMe().setcdn(mThisCDN);
    UpdateWorker::getMe().checkfile();
}

// The meaning of the two numbers depends on the event. "begin" uses b as the total bytes to fetch,
// "next" takes a file's number and the file count, and "progress" takes the bytes done and the
// total. "error" and "complete" both end in startMain(), but only "complete" records the new
// version first.
void Polm_Mobile::onWorker(const std::string& event, int64_t a, int64_t b) {
    if (mainStarted_) return;
    if (event == "init") {
        mWorkerInited = true;
        tryCheckFiles();
    } else if (event == "error") {
        platform::logWarn(kTag, "the update did not complete; starting the installed version");
        startMain();
    } else if (event == "begin") {
        step_ = Step::Confirming;
        stageNotice("", false);
        if (!alert_) alert_ = simplealertbox::create(runtime_.timers());
        // Nothing is downloaded yet: the worker goes on only when confirmDownload() calls it. A b
        // of 1572864 shows as "1.50MB".
        alert_->alert("有必要的资源文件需要更新,更新的数据为" + megabytes(b) + "MB,若更新请确认,取消将退出游戏.",
                      [this] { confirmDownload(); }, [this] { quit(); });
        placeAlert();
        alert_->fadein();
        updateCaption();
    } else if (event == "next") {
        // The number is capped at the count, so a 4 reported for 3 files still reads "(3/3)".
        fileProgress_ = "(" + std::to_string(a < b ? a : b) + "/" + std::to_string(b) + ")";
        updateCaption();
    } else if (event == "progress") {
        dataProgress_ = megabytes(a) + "MB/" + megabytes(b) + "MB";
        if (bar_) {
            bar_->setMaxValue(double(b));
            bar_->setValue(double(a));
        }
        updateCaption();
    } else if (event == "complete") {
        record();
    }
}

void Polm_Mobile::confirmDownload() {
    step_ = Step::Downloading;
    if (!bar_) {
        bar_ = ProgressBar::create(runtime_.timers(), 645, 62);
        addChild(bar_);
    }
    bar_->setScale(bgScaleX_);
    const float bw = background_ ? background_->width() : screenSize().first;
    const float bh = background_ ? background_->height() : screenSize().second;
    // Centred across, with its top at four fifths of the height: 1536 on a screen 1920 high.
    bar_->setPosition((bw - bar_->width() * bgScaleX_) / 2, bh * 4 / 5);
    UpdateWorker::getMe().download();
}

void Polm_Mobile::updateCaption() {
    // Does nothing before the player has confirmed, since there is no bar yet. The two texts are
    // kept and appear joined at the next event, for example "(2/5)1.50MB/3.00MB".
    if (bar_) bar_->setText(fileProgress_ + dataProgress_);
}

// ---------------------------------------------------------------- 9, 10. record and start

void Polm_Mobile::record() {
    // Reached on the worker's "complete" alone, so the stored version stands for files that have
    // arrived. The next start sends it as the installed version. A failed write is logged and does
    // not hold up the start.
    UpdateInfo info{mThisUpdateVer, mThisCDN};
    if (!info.write(Utils::perInstallFolder() / "update.info")) platform::logWarn(kTag, "update.info cannot be written");
    startMain();
}

void Polm_Mobile::startMain() {
    // Several paths end here, among them a failed check, a failed manifest, a worker error and a
    // finished update. The first one wins.
    if (mainStarted_) return;
    // Set before the worker is stopped, so that events or answers arriving during the clean-up are
    // dropped by onWorker() and onManifest().
    mainStarted_ = true;
    step_ = Step::Starting;
    checkStart_ = -1;
    indicator_->stop();
    if (workerListener_) UpdateWorker::getMe().removeListener(workerListener_);
    workerListener_ = 0;
    UpdateWorker::getMe().stop();
    manifestRequest_.reset();
    if (bar_) {
        bar_->removeFromParent();
        bar_->dispose();
        bar_.reset();
    }
    fs::path file = Utils::applicationDirectory() / MainModules::kFileName;
    if (Utils::isAndroid()) {
        // On Android a module file in the per-installation folder takes precedence over the one
        // shipped with the application. It is chosen by its presence alone: if it names no
        // registered module, the shipped one is not tried.
        const fs::path own = Utils::perInstallFolder() / MainModules::kFileName;
        if (platform::fileExists(own)) file = own;
    }
    std::string why;
    auto name = MainModules::nameIn(file, &why);
    if (!name) return missingMain(why);
    std::shared_ptr<MainModuleRoot> root;
    try {
        // The module receives the address as it now stands: the new one after an update answer,
        // the stored one otherwise, or an empty text when neither was usable.
        root = MainModules::load(*name, LaunchParameters{mThisCDN});
    } catch (const std::exception& e) {
        return missingMain(std::string("the main module did not start: ") + e.what());
    }
    if (!root) return missingMain("the main module did not start");
    main = root;
    // The starter is passed on only when this launcher started the SDK itself and the module says
    // that it can take it.
    if (initAtStart && root->hasJwsdkLoader()) root->setJwsdkLoader(LauncherSdk::starter());
    platform::logInfo(kTag, "main module started with cdn " + (mThisCDN.empty() ? std::string("(none)") : mThisCDN));
    // The launcher's screen stays up for another 2000 ms while the main module gets going, and is
    // then taken down.
    after(kHandOverMs, [this] {
        step_ = Step::HandedOver;
        if (background_) {
            background_->removeFromParent(true);
            background_.reset();
        }
        // This only takes the launcher off the display. The slot still holds the object, so
        // getme() keeps working until reset().
        removeFromParent();
    });
}

// Nothing is loaded: the launcher's screen stays as it is and the fault is
// only logged.
void Polm_Mobile::missingMain(const std::string& why) {
    // mainStarted_ is already true by now, so no later event can try the start again in this run.
    step_ = Step::NoMainModule;
    platform::logError(kTag, why);
}

// ---------------------------------------------------------------- entry class

std::shared_ptr<Polm_Android_loader> Polm_Android_loader::create() {
    auto loader = std::make_shared<Polm_Android_loader>();
    loader->setName("Polm_Android_loader");
    // Needs setup() to have run. The controller's sequence begins when this loader reaches the
    // stage, because that is when its child receives AddedToStage.
    loader->addChild(Polm_Mobile::getme().sharedFromThis());
    return loader;
}

} // namespace client::launcher
