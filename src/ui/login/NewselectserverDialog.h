#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include <functional>

#include "component/VzDialog.h"
#include "component/VzPanel.h"

namespace client {

namespace platform {
class Settings;
}
class VzButton;
class VzEdit;
class VzLabel;

// A range tab of the server-list page: a row of the range list, copied from
// the last-server entry. It covers the servers [s, e) of the list, shows
// "s+1-e" and calls its handler with s and e when tapped.
class servercell : public VzPanel {
public:
    static constexpr int LABEL_ID = 30;
    void setinfo(int s, int e, std::function<void(int, int)> handler);
    int rangeStart() const { return s_; }
    int rangeEnd() const { return e_; }
    std::string text() const;
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<servercell>(); }

private:
    int s_ = 0, e_ = 0;
    std::function<void(int, int)> handler_;
    bool listening_ = false;
};

// The first screen of the login state (layout "server"): the logo and the
// login button, the logged-in page with the account, the chosen server and
// the enter button, and the server-list page with its ranges of 21 servers.
// It keeps the saved login data (savedata.cfg; the password goes to the
// platform's protected store), asks the login web service for the notice and
// the server list, and shows every server's state. The internal login panel
// (typed account and password, server rows by address) shows at once on the
// desktop, where no channel SDK runs; elsewhere quick taps on the logo show it.
class NewselectserverDialog : public VzDialog {
public:
    static constexpr int SVRANGE = 21;
    static constexpr int ENTER_LOCK_MS = 5000;
    static constexpr int LOGIN_LOCK_MS = 5000;
    static constexpr int STATUS_DEFAULT = 101;
    static constexpr int STATUS_MAINTENANCE = 111;
    static constexpr int STATUS_CLOSED = 112;
    static constexpr const char* NO_SERVER_TEXT = "请选择服务器";
    static constexpr const char* SAVE_FILE = "savedata.cfg";
    static constexpr const char* INTERNAL_PORT = "8001";

    // The settings of the screen (read at start-up):
    //   services.login            the login web service's base address
    //   login.desktopNoticeLabel  the channel label of the notice request on the desktop
    //   login.desktopListLabel    the channel label of the server-list request on the desktop
    //   login.internalServers     the internal panel's fixed rows: a list of {name, ip, zoneid, trueid}
    //   login.editionTestServers  the editions' test servers: {rows: {key: row}, default: row,
    //                             channels: [{id, key}], sharedAppIds: [ids], sharedKey}
    //   login.twoButtonAppId      the application id of the two-button edition
    //   credentials.folder        the saved-password file's folder (default: the XDG data folder)
    //   credentials.secretService false keeps the Secret Service out (tests)
    static void configure(const platform::Settings& settings);
    // The running edition's test-server row, from the build's table.
    static nlohmann::json changetestserver(const std::string& appId);

    static inline std::shared_ptr<NewselectserverDialog> instance;
    static NewselectserverDialog& getme();

    // ---- state kept for the whole run
    static inline nlohmann::json lastServer;  // a server entry, an internal row, or null
    static inline nlohmann::json serverList;  // an array of server entries, or null
    static inline std::string serverListVersion;
    static inline std::string noticeVersion;
    static inline std::string SvrConfig;
    static inline int Internal = 1;
    static inline std::vector<nlohmann::json> mInterSvrList;
    static inline int qfwPlatForm = -1;
    // The pay address the notice answer names ("0" until one came).
    static inline std::string PAYURLSTATIC = "0";

    // ---- rules
    static std::string servertStatus(int code);
    static bool canEnter(int code) { return code != STATUS_MAINTENANCE && code != STATUS_CLOSED; }
    // The ranges [s, e) of n servers, the highest first.
    static std::vector<std::pair<int, int>> ranges(int n);
    static int statusOf(const nlohmann::json& entry);
    static std::string textOf(const nlohmann::json& v);
    // The name and state text of an entry: "name(state)".
    static std::string entryText(const nlohmann::json& entry);
    // The user row text of an internal server row; none when a field holds
    // "@" or "#" (they would split the stored rows).
    static std::optional<std::string> svrConfigRow(const std::vector<std::string>& fields);
    static std::vector<nlohmann::json> parseSvrConfig(const std::string& text);
    // A server address split at ":" into its host and port texts (the port
    // empty without a ":"); a port text that is no number connects to 0.
    static std::pair<std::string, std::string> splitAddress(const std::string& address);
    static int portNumber(const std::string& port);

    // ---- saved data
    static std::filesystem::path saveFile();
    static void initMsg();
    static void saveMsg();
    // The chosen server's name for the role reports.
    static std::string lastServerName();

    // ---- requests
    static std::string noticeQuery();
    static std::string serverListQuery();
    static void sendNoticeRequest();
    static void onNoticeAnswer(const std::string& text);
    void requestServerList();
    void onServerListAnswer(const std::string& text, bool ok);

    // ---- the screen
    void LoadokInit() override;
    void AssignServerList();
    void showServerRangeLst(int s, int e);
    void chooseServer(const nlohmann::json& entry);
    void openServerList();
    void onBackChangeServer();
    bool isServerListOpen() const;
    bool isLogined() const;
    bool internalPanelShown() const;
    // The range tabs' texts, top first, and the shown rows' texts and places.
    std::vector<std::string> rangeTexts() const;
    struct ShownRow {
        std::string text;
        float x, y;
        int status;
    };
    std::vector<ShownRow> shownRows() const;
    void tapRow(size_t index);
    std::string currentServerText() const;

    // ---- logging in (the login road of the screen)
    void setOpenDoor();
    void onLoginPlat();
    // A login button of the two-button edition: reports the platform (0 chat
    // app, 1 messenger) to the channel SDK, keeps it, then logs in.
    void onPlatformLogin(int plat);
    void loginISP(const std::string& account);
    void loginFailed();
    void logout();
    void onLogOut();
    void loginSuccess(bool withRoles = true);
    void reset();
    void reSendLogin();
    void onEnter();
    void enableEnterButton();
    bool enterEnabled() const;
    bool loginButtonEnabled() const;

    // ---- internal panel
    void onLogo(int64_t nowMs);
    void selectServer(const nlohmann::json& row);
    void initInternalSvrlist();
    // Adds a user row from the form's five fields; false when refused.
    bool addServerRow(const std::vector<std::string>& fields);
    void deleteServerRow(size_t index);
    // The add-row form: slid in above the chooser, or parked out of sight.
    void showAddRowForm(bool show);
    // The form's add button: the five fields as a new user row.
    void onAddRow();
    void setAccountFields(const std::string& account, const std::string& password);

    std::shared_ptr<VzComponent> control(int id);
    ~NewselectserverDialog() override;

    // The logo picture read from its file, or none while the layout's shows.
    std::shared_ptr<platform::Texture> logoTexture() const;

private:
    static constexpr const char* kLogo = "logo";
    void placeLogo();
    void showLogo(const std::shared_ptr<platform::Texture>& texture);
    void centreLogo();
    void showLoginButtons(bool show);
    void loadPlatformButtonPictures();
    void enableLoginButtons(bool on);
    void cancelLoginTimer();
    void accountLogin();
    std::shared_ptr<VzComponent> cloneOf(int templateId);

    std::vector<std::shared_ptr<VzComponent>> rows_;
    std::vector<nlohmann::json> rowEntries_;
    std::shared_ptr<platform::Image> logoImage_;
    uint64_t loginTimer_ = 0;
    uint64_t enterTimer_ = 0;
    int64_t lastLogoTap_ = 0;
    int logoTaps_ = 0;
    bool loggedInVisibleBeforeList_ = false;
    bool built_ = false;
};

} // namespace client
