#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/Settings.h"
#include "platform/Timers.h"
#include "platform/display/Sprite.h"

namespace client::platform {
class HttpClient;
class Image;
class Runtime;
class Texture;
} // namespace client::platform

namespace client::launcher {

class LoadRequestController;
class MainModuleRoot;
class ProgressBar;
class nativeAnimation;
class simplealertbox;

// The launcher's controller: from the application's entry to the start of
// the main module. With the timing file "start.hbd" it starts the channel SDK
// first; it shows the splash pictures of "chameleon/" and "flash/" with their
// fades, then the start-up background; asks the update service; sends the
// player to the store when a new application version is required; otherwise
// lets the update worker fetch the changed files after the player agreed to
// their size, records the update version in "update.info", and starts the
// main module with the content-server address as "cdn". Every failure on the
// way ends in the start of the installed main module.
//
// Settings it reads:
//   "services.url"             the update service's base address ("/getUpdate.php")
//   "launcher.testAppId"       the application id sent while the test marker file exists
//   "http.plainHttpHosts"      hosts reached over plain http (the local test server only)
//   "app.version", "edition"   (through Utils)
class Polm_Mobile : public platform::Sprite {
public:
    static constexpr int kCheckTimeoutMs = 10000;
    static constexpr int kSplashShowMs = 2500;
    static constexpr int kHandOverMs = 2000;
    static constexpr const char* kTestMarker = "k4m7p2w9r5t3x8v6q.txt";

    enum class Step {
        SdkStart, SplashDelay, Splash, Background, Checking, StoreAlert, Preparing, FileCheck,
        Confirming, Downloading, Starting, HandedOver, NoMainModule
    };

    // The launcher of this run, made on the runtime with the settings (once;
    // again replaces it). getme() then gives it.
    static std::shared_ptr<Polm_Mobile> setup(platform::Runtime& runtime, platform::Settings settings);
    static Polm_Mobile& getme();
    static Polm_Mobile* current();
    static void reset();

    // What the update service's answer asks for: nothing ("nochange", or an
    // answer that cannot be used), the store's page, or an update from an
    // allowed content server.
    struct CheckAnswer {
        enum class Kind { StartInstalled, Store, Update };
        Kind kind = Kind::StartInstalled;
        std::string store, content, version;
    };
    static CheckAnswer readCheckAnswer(const std::string& body);

    Polm_Mobile(platform::Runtime& runtime, platform::Settings settings);
    ~Polm_Mobile() override;

    int32_t TimeNum = 300;
    double TimeAlp = 0.05;
    bool initAtStart = false;
    std::shared_ptr<MainModuleRoot> main;

    void stageNotice(const std::string& notice, bool show = true);

    // ---- state, for tests and the tree dump
    Step step() const { return step_; }
    const std::string& updateVersion() const { return mThisUpdateVer; }
    const std::string& cdn() const { return mThisCDN; }
    const std::vector<std::string>& splashFiles() const { return splashFiles_; }
    // The splash files in the order they appeared on screen.
    const std::vector<std::string>& splashShown() const { return splashShown_; }
    // Update checks sent so far (the first and every retry).
    int checksSent() const { return checksSent_; }
    // The address of the last update check, query included.
    const std::string& lastCheckAddress() const { return lastCheckAddress_; }
    simplealertbox* alertBox() { return alert_.get(); }
    ProgressBar* progressBar() { return bar_.get(); }
    nativeAnimation* indicator() { return indicator_.get(); }
    platform::Image* background() { return background_.get(); }
    platform::Image* splashHolder() { return holder_.get(); }
    float backgroundScale() const { return bgScaleX_; }

private:
    void readTimingFile();
    void buildSplashList();
    void onAddedToStage();
    void startSignal();
    void splashFrame();
    void showBackground();
    void sendCheck();
    void watchdog();
    void onCheckAnswer(LoadRequestController& r, bool ok);
    void storeAlert(const std::string& url);
    void fileUpdate();
    void onManifest(LoadRequestController& r, bool ok);
    void tryCheckFiles();
    void onWorker(const std::string& event, int64_t a, int64_t b);
    void confirmDownload();
    void updateCaption();
    void record();
    void startMain();
    void missingMain(const std::string& why);
    void fit();
    void placeAlert();
    void quit();
    std::pair<float, float> screenSize() const;
    platform::Timers::Id after(int64_t ms, std::function<void()> fn);

    platform::Runtime& runtime_;
    platform::Settings settings_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::unique_ptr<platform::HttpClient> http_;
    std::vector<platform::Timers::Id> timers_;
    std::vector<std::pair<std::string, uint64_t>> runtimeListeners_;
    uint64_t frameListener_ = 0;
    uint64_t workerListener_ = 0;
    Step step_ = Step::SplashDelay;
    bool onStage_ = false, sdkInited_ = false, signalGiven_ = false, mainStarted_ = false;

    std::vector<std::string> splashFiles_, splashShown_;
    std::deque<std::string> splashList_;
    struct Ready {
        std::string file;
        std::shared_ptr<platform::Texture> texture;
    };
    std::deque<Ready> ready_;
    std::shared_ptr<platform::Image> holder_;
    double holderAlpha_ = 0;
    bool holderShowing_ = false;
    int64_t holderSince_ = 0;

    std::shared_ptr<platform::Image> background_;
    float bgScaleX_ = 1, bgScaleY_ = 1;

    std::string mThisUpdateVer, mThisCDN;
    bool mFileVersionLoaded = false, mWorkerInited = false, checkSent_ = false;
    std::string fileProgress_, dataProgress_;
    int64_t checkStart_ = -1; // -1: no check pending
    int checksSent_ = 0;
    std::string installedVer_, lastCheckAddress_;
    std::unique_ptr<LoadRequestController> request_, manifestRequest_;

    std::shared_ptr<nativeAnimation> indicator_;
    std::shared_ptr<simplealertbox> alert_;
    std::shared_ptr<ProgressBar> bar_;
};

// The launcher module's entry: takes the controller and adds it as its only child.
class Polm_Android_loader : public platform::Sprite {
public:
    static std::shared_ptr<Polm_Android_loader> create();
};

} // namespace client::launcher
