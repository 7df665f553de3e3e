#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/HashMap.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "platform/Timers.h"
#include "platform/display/Rectangle.h"

namespace client::platform {
class Event;
class HttpClient;
class Image;
class KeyboardEvent;
class Runtime;
class Sprite;
class Stage;
class Texture;
} // namespace client::platform

namespace client {

class Game;
class LoadingSpinner;
class TcpSock;
class LoadWorkerFileWorker;
class PushNotifications;
class jwsdkLoader;
class StageEngine;

// The entry object of the main game module: the session values of the
// logged-in account (static, read and written by every subsystem), start-up,
// and the application-level handlers (progress states, screen fitting,
// activation, keys, network-type changes and the native frame loop).
//
// One object per run: create() makes it on the runtime with the settings,
// start() runs start-up, which goes on in later frames (pictures, downloads,
// asset loading) up to the login state. reset() drops the object and puts
// every session value back (tests).
//
// Settings it reads:
//   "cdn"                   the content-server address the launcher passes
//   "services.url"          the update service's base address ("/getUpdate.php")
//   "login.twoButtonAppId"  the application id of the two-button edition, whose login waits for the player
//   "app.id", "app.name", "app.version"  the application (when the system utilities are made here)
//   "fonts.module"          the text-font module (a font file), relative to the application folder
//   "fonts.bitmap"          the bitmap font's name under "assets/fonts/"
//   "login.*"               the login road's settings (MsgProc_Login), given to it at start-up
//   "http.maxServiceAnswerBytes", "http.maxContentBytes"  the largest answer taken from a
//                           service (1 MiB) and from the content server (64 MiB)
class Brov_Main {
public:
    // ---- progress states
    static constexpr int PROG_LOADING = 0;
    static constexpr int PROG_LOGIN = 1;
    static constexpr int PROG_SELCHAR = 2;
    static constexpr int PROG_LOADMAP = 3;
    static constexpr int PROG_GAME = 4;
    static constexpr int FRAMERATEMAX = 60;
    static constexpr int FRAMERATEMIN = 30;
    // The key codes of the back key and Escape.
    static constexpr uint32_t KEY_BACK = 16777238;
    static constexpr uint32_t KEY_ESCAPE = 27;
    static constexpr int STAGE_READY_DELAY_MS = 500;
    // A channel SDK that did not initialise: the alert and its retry button.
    static constexpr const char* SDK_INIT_FAILED_TEXT = "渠道初始化失败,请重试";
    static constexpr const char* SDK_RETRY_BUTTON = "重 试";

    // ---- session values
    static inline int StageWidth = 1366;
    static inline int StageHeight = 768;
    static inline int g_gameProc = PROG_LOADING;
    static inline std::string szAccount;
    static inline std::string szLoginTime;
    static inline bool isISP = false;

    // A request for the content server (the content kind's size limit); the
    // client's address rule checks it and every redirect.
    static platform::HttpRequest contentRequest(const std::string& url);
    static inline std::string szISPCheckParams;
    static inline std::string nSvrZoneid;
    static inline std::string nTrueZoneid;
    static inline std::string szIp;
    static inline std::string nPort;
    static inline std::string szLastLoginIP;
    static inline std::string nLastLoginPort;
    static inline int nPlatformID = 1;
    static inline int loginsvr_id_type = 0;
    static inline int gamesvr_id_type = 0;
    static inline int btSubline = 1;
    static inline int nSvrIndex = 0;
    static inline int nFaction = 0;
    static inline int nCountry = 0;
    static inline int selectroleid = -1;
    static inline std::string selectrolename;
    static inline std::string szName;
    static inline int tokencheck = 0;
    static inline platform::Bytes logintoken;
    static inline std::string szCrossSvrAccount;
    static inline bool isReconnect = false;
    static inline bool isForceKick = false;
    static inline bool m_boChangeZone = false;
    static inline bool ClientMapchangeComplete = false;
    static inline std::string PAYURLSTATIC = "0";
    static inline std::string GamesignalStr = "control_wifi";
    static inline std::shared_ptr<PushNotifications> m_pushNotifi;
    static inline HashMap<int> m_TalkmonsterArr;
    // Whether a 4096 by 4096 texture could be made (selects the large bitmap font files).
    static inline bool boCanLargeTexture = false;

    // The password of an account login, or the channel-login signature. Kept
    // apart from the other values so that nothing dumps it by accident.
    static const std::string& szPassword();
    static void setSzPassword(std::string password);

    // The role's 64-bit unique id as its eight wire bytes; writing also
    // recomputes dwUserOnlyId2, the text of its two halves joined by "_".
    static const platform::Bytes& dwUserOnlyId();
    static void setDwUserOnlyId(const std::optional<platform::Bytes>& bytes);
    static const std::string& dwUserOnlyId2();

    // ---- derived values
    // The account text of every login message: account "@" zone id.
    static std::string getAccount();
    // The application id "*" the application version.
    static std::string szADUrl();
    // The device JSON of the game-server login.
    static std::string szJsonPhome();
    // The first four bytes of dwUserOnlyId as an unsigned number.
    static uint32_t IntUserOnlyid();
    static bool selectMon(int monsterTypeId);

    // What the reconnection handling plugs in: starting it after a loss (with
    // the moment its give-up clock starts) and stopping its watchdog.
    struct ReconnectHooks {
        std::function<void(int64_t giveUpFromMs)> startreconnecting;
        std::function<void()> stopTestTime;
    };
    static inline ReconnectHooks reconnect;

    // ---- the entry object
    static Brov_Main& create(platform::Runtime& runtime, platform::Settings settings);
    // The entry object once start-up has reached its clean-up step, else null.
    static Brov_Main* getme();
    // The object whatever its step (tests, the executable).
    static Brov_Main* current();
    static void reset();

    Brov_Main(platform::Runtime& runtime, platform::Settings settings);
    ~Brov_Main();
    Brov_Main(const Brov_Main&) = delete;
    Brov_Main& operator=(const Brov_Main&) = delete;

    // Start-up: construction steps, then the arrival on the stage.
    void start();

    // ---- progress states and the ways back to server selection
    static void SetGameProgress(int nProgress, bool boRelogin = false);
    static void toSelectServer();
    static void toLogin(bool noLogin = false);
    // The launcher hands over its channel-SDK starter: from then on it
    // passes its result and every callback to this module's facade.
    static void setJwsdkLoader(jwsdkLoader& loader);
    void setFps(int value);
    int getFps() const;

    // ---- public entry operations of the host
    void loginISP(const std::string& account);
    void alertdialog(const std::string& text);
    void SendChat(const std::string& text);
    void stopAudio();

    // The spinner over everything: with show, centred with the message; else stopped.
    void stageNotice(const std::string& notice, bool show = true);

    // ---- handlers (the runtime calls them; tests too)
    void onResize();
    void onActivate();
    void onDeActivate();
    void onKeyDown(platform::KeyboardEvent& e);
    void onKeyUp(platform::KeyboardEvent& e);
    void onNetworkChange(const std::string& type);
    // The native frame: message pump, game tick, creatures, ground items.
    void onMainEnterFrame();

    // ---- start-up state, for the host and tests
    bool isLoadingAssets() const { return isLoadingAssets_; }
    bool startGatePassed() const { return gatePassed_; }
    int stagefullwidth() const { return stagefullwidth_; }
    int stagefullheight() const { return stagefullheight_; }
    const std::string& appVersion() const { return appVersion_; }
    const std::string& lastNetworkType() const { return lastNetType_; }
    LoadingSpinner* spinner() { return spinner_.get(); }
    // The overlay above the engine's scene (start-up pictures, spinner).
    platform::Sprite* overlay() { return overlay_.get(); }
    // The door frames shown so far, in order (index into the door pictures).
    const std::vector<int>& doorFramesShown() const { return doorFramesShown_; }
    size_t doorPictureCount() const { return doors_.size(); }
    // Progress reports of the asset load, in order.
    const std::vector<double>& loadProgress() const { return progress_; }
    // The outcome of the load-worker module check, once known.
    const std::optional<std::string>& loadWorkerCheck() const { return loadWorkerOutcome_; }
    bool gameStarted() const { return gameStarted_; }
    // Start-up stopped at its message because the configuration could not be read.
    bool startupStopped() const { return startupStopped_; }
    // The 500 ms stage-ready timer of the game state is running.
    static bool stageReadyTimerPending();
    platform::Settings& settings() { return settings_; }
    platform::Runtime& runtime() { return runtime_; }

    // The door frame that a load progress p shows: round((p - 0.5) * 2 * 9),
    // halves up; nullopt below 0.5 and for exactly 0.9.
    static std::optional<int> doorFrameFor(double p);
    // The content-server address in an update-service answer, or nullopt for
    // "nochange" and an answer that is not a JSON object with a text "content".
    static std::optional<std::string> cdnFromUpdateAnswer(const std::string& text);
    // A colour state text of the global strings: decimal or "0x" hexadecimal.
    static uint32_t colorFromText(const std::string& text);

private:
    struct DoorPicture {
        std::string path;
        std::shared_ptr<platform::Texture> texture;
        bool settled = false; // decoded, or known to be missing or broken
    };

    // start-up steps
    void askUpdateService();
    void onAddedToStage();
    void createEngine();
    void cleanUp();
    void checkLoadWorker();
    void startServices();
    void loadPictures();
    void loadDoorPictures();
    void tryStartGate();
    void loadFontModule();
    void afterFont();
    void stopStartup(const std::vector<std::string>& problems);
    void loadAssets();
    void onAssetProgress(double p);
    void startGame();
    void removeElements();
    void autoPlatformLogin();

    // progress states
    static void enterLogin();
    static void enterSelChar();
    static void enterLoadMap();
    static void enterGame();
    static void onStageReady();
    // Closes the dialogs of the dialog layer but the spared ones; with empty,
    // every child is taken off the layer too.
    static void closeDialogsOfLayer(const std::vector<std::string>& spared, bool empty);
    static void setBackground(const std::string& picname);
    void escapeInGame();
    void placeOverlay();
    TcpSock* tcpSockIfMade();

    // helpers
    platform::Timers::Id after(int64_t ms, std::function<void()> fn);
    void guarded(const char* where, const std::function<void()>& fn);
    void reportUncaught(const std::string& title, const std::string& text);
    bool uncaughtHandlerSet_ = false;
    bool scriptClockSet_ = false;
    void fitStartupPictures(float screenW, float screenH);
    std::filesystem::path platformTextures(bool perInstallation) const;
    // Background music by name; loops 0 plays it for ever.
    void playMusic(const std::string& name, int loops = 0);

    platform::Runtime& runtime_;
    platform::Settings settings_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::unique_ptr<platform::HttpClient> http_;
    std::unique_ptr<LoadWorkerFileWorker> fileWorker_;
    std::vector<platform::Timers::Id> timers_;
    std::vector<std::pair<std::string, uint64_t>> runtimeListeners_;
    std::vector<std::pair<std::string, uint64_t>> stageListeners_;
    int assetListener_ = 0;
    bool ownsSystemUtil_ = false;
    bool ownsAssets_ = false;
    bool servicesStarted_ = false;
    bool sdkDone_ = false;

    std::string appVersion_;
    int stagefullwidth_ = 0, stagefullheight_ = 0;
    bool firstResizeDone_ = false;
    bool isLoadingAssets_ = true;
    bool engineHasRoot_ = false;
    bool gatePassed_ = false;
    bool doorSoundPlayed_ = false;
    bool frameHandlerOn_ = false;
    bool gameStarted_ = false;
    bool startupStopped_ = false;
    std::shared_ptr<platform::Sprite> stopLayer_; // holds the stop message when the game never made its layers
    bool usesLoadingJpg_ = false;
    std::string lastNetType_;
    int fps_ = FRAMERATEMAX;

    std::shared_ptr<platform::Sprite> overlay_;
    std::shared_ptr<LoadingSpinner> spinner_;
    std::shared_ptr<platform::Image> background_;
    std::shared_ptr<platform::Image> door_;
    std::shared_ptr<platform::Texture> backgroundTexture_;
    bool backgroundSettled_ = false;
    bool doorsRequested_ = false;
    std::vector<DoorPicture> doors_;
    std::vector<int> doorFramesShown_;
    std::vector<double> progress_;
    std::optional<std::string> loadWorkerOutcome_;

    platform::Timers::Id platformLoginTimer_ = 0;
    uint64_t sdkListener_ = 0;
    uint64_t sdkFailListener_ = 0;
};

} // namespace client
