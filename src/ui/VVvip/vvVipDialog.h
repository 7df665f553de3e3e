#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"

namespace client {

namespace platform {
class Settings;
class WebView;
} // namespace platform

// The membership page of the publisher's messenger service in an embedded
// web view over the dialog, loaded with a query signed by the application's
// key for that service; where the backend has no embedded view the system
// browser opens the signed address (the desktop's view draws the page's
// text, platform::PageWebView). The key never enters the address nor a log,
// and the address (its token) no log.
class vvVipDialog : public VzDialog {
public:
    static constexpr const char* NAME = "vvVipDialog";
    static constexpr const char* LAYOUT = "vvVip";

    // "membership.page" (https, path "/m/game/embed") and, for desktop test
    // runs, "membership.testAppId", "membership.testAppKey",
    // "membership.testOpenId", "membership.testOpenKey". None is built in.
    // The page is opened when the client's address rule allows it: https,
    // or plain http to a host of "http.plainHttpHosts" (the test server).
    struct Config {
        std::string page, testAppId, testAppKey, testOpenId, testOpenKey;
        std::vector<std::string> plainHttpHosts;
    };
    static inline Config config;
    static void configure(const platform::Settings& settings);
    static bool pageAllowed();

    // The role id of an only-id text ("123_45" gives "4500000123").
    static std::string roleIdOf(const std::string& onlyId);
    // The page address with the query in key order, each value
    // percent-encoded, and the signature: the MD5 of the raw query followed
    // by "appkey=" and the key.
    static std::string signedAddress(const std::string& page, const std::map<std::string, std::string>& params,
                                     const std::string& appKey);

    static inline std::shared_ptr<vvVipDialog> instance;
    static vvVipDialog& getme();
    static void registerMaker();

    void OnScriptMsg(const std::vector<std::string>&) override {}
    void onClose() override;
    void dispose() override;

    const std::shared_ptr<platform::WebView>& webView() const { return m_view; }
    const std::string& address() const { return m_address; }
    bool openedInBrowser() const { return m_opened; }

protected:
    void LoadokInit() override;

private:
    void openSwv();
    void onError(const std::string& error);
    void release();
    std::shared_ptr<platform::WebView> m_view;
    std::string m_address, m_roleid;
    bool m_opened = false; // handed to the system browser (no embedded view)
};

} // namespace client
