/*
 * Opens a signed membership page, either in a web view laid over the dialog or in the system
 * browser. configure() fills the shared config beforehand; once the layout is loaded, LoadokInit()
 * calls openSwv(), which collects application, account and role values, signs them and loads the
 * address. That address is kept so that onError() can load it again. Both ways of closing go
 * through release(), which takes the web view down before the dialog.
 */
#include "ui/VVvip/vvVipDialog.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "com/ostrel/deviceInfo.h"
#include "com/qk/GameProxy.h"
#include "component/VzLabel.h"
#include "core/Brov_Main.h"
#include "platform/Digest.h"
#include "platform/Http.h"
#include "platform/Browser.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/WebView.h"
#include "sdk/jwSdk.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

constexpr const char* kTag = "membership";

std::string percentEncoded(const std::string& v)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so bytes above 127 give valid indexes into hex. A space (0x20) becomes "%20", and
    // a two-byte UTF-8 letter becomes two such triples.
    for (unsigned char c : v) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// A missing value travels as the word "null", both in the query and in the signed text.
std::string orNull(const std::optional<std::string>& v) { return v ? *v : std::string("null"); }

} // namespace

void vvVipDialog::configure(const platform::Settings& s)
{
    config = {s.getString("membership.page"), s.getString("membership.testAppId"), s.getString("membership.testAppKey"),
              s.getString("membership.testOpenId"), s.getString("membership.testOpenKey"),
              platform::AddressRule::fromSettings(s).plainHttpHosts()};
    // Only a warning here; openSwv() makes the same test again before it loads anything.
    if (!config.page.empty() && !pageAllowed())
        platform::logWarn(kTag, "the membership page address is neither https nor on a plain-http host; the page will not open");
}

bool vvVipDialog::pageAllowed() { return platform::AddressRule(config.plainHttpHosts).allows(config.page); }

std::string vvVipDialog::roleIdOf(const std::string& onlyId)
{
    const auto parts = bits::cut(onlyId, '_');
    std::string first = parts[0];
    // Pads to eight digits on the left: "7" without a second part gives "00000007". A longer first
    // part stays whole.
    if (first.size() < 8) first.insert(0, 8 - first.size(), '0');
    return parts.size() > 1 ? parts[1] + first : first;
}

std::string vvVipDialog::signedAddress(const std::string& page, const std::map<std::string, std::string>& params,
                                       const std::string& appKey)
{
    std::string signedText, query;
    // The signature covers the raw values while the query carries the encoded ones. With a = "x y"
    // and key K, the MD5 is taken over "a=x y&appkey=K" and the address ends in
    // "?a=x%20y&signature=...".
    for (const auto& [k, v] : params) { // std::map: the keys in text order
        signedText += k + "=" + v + "&";
        query += k + "=" + percentEncoded(v) + "&";
    }
    const std::string signature = platform::md5Hex(signedText + "appkey=" + appKey);
    return page + "?" + query + "signature=" + signature;
}

vvVipDialog& vvVipDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<vvVipDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(NAME);
        bits::build(LAYOUT, instance);
        instance->setDialogName(NAME);
    }
    return *instance;
}

void vvVipDialog::registerMaker()
{
    LuaScript::registerDialog(NAME, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
}

void vvVipDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    openSwv();
}

void vvVipDialog::openSwv()
{
    // Does nothing once a view exists or the browser took the page. A failed browser start leaves
    // m_opened false, so a later call may try again.
    if (m_view || m_opened) return;
    float stageW = 1366, stageH = 768;
    if (Brov_Main* m = Brov_Main::getme(); m && m->stagefullwidth() > 0) {
        stageW = float(m->stagefullwidth());
        stageH = float(m->stagefullheight());
    }
    const float s = std::min(stageW / 1336.f, stageH / 768.f);
    // Without an embedded browser (the desktop) the system browser shows the page.
    const bool embedded = platform::hasWebView();
    if (embedded) {
        m_view = platform::createWebView();
        // The view is placed on the stage and not inside the dialog, so the dialog's position and
        // the inner offset are both scaled here.
        m_view->setViewport({(x() + 17) * s, (y() + 52) * s, 1075 * s, 604.2851796407185f * s});
        m_view->onError = [this](const std::string& e) { onError(e); };
    }

    std::map<std::string, std::string> p;
    std::string appKey;
    const bool desktop = deviceInfo::isWindows();
    // The test application is used on the desktop alone; elsewhere id and key come from the
    // package's metadata.
    if (desktop) {
        p["appid"] = config.testAppId;
        appKey = config.testAppKey;
    } else {
        p["appid"] = orNull(GameProxy::getInstance().getMetaDataConfig("VV_ID"));
        appKey = orNull(GameProxy::getInstance().getMetaDataConfig("VV_KEY"));
    }
    // A signed-in user goes before the test account. Without a user only the desktop carries on;
    // elsewhere no address is built.
    if (const auto& user = jwSdk::getMe().getUser()) {
        p["openid"] = user->ChannelUserId;
        p["openkey"] = user->Token;
    } else if (desktop) {
        p["openid"] = config.testOpenId;
        p["openkey"] = config.testOpenKey;
    } else {
        return;
    }
    // Kept in a member because onError() names the role in its report.
    m_roleid = roleIdOf(Brov_Main::dwUserOnlyId2());
    p["roleid"] = m_roleid;
    p["partition"] = Brov_Main::nSvrZoneid;
    if (!pageAllowed()) {
        platform::logWarn(kTag, "no membership page address the client may open is set; the page stays empty");
        return;
    }
    m_address = signedAddress(config.page, p, appKey);
    if (m_view) m_view->load(m_address);
    else if (!m_opened) m_opened = platform::openInBrowser(m_address);
}

void vvVipDialog::onError(const std::string&)
{
    // Guards against an error that arrives after release() has dropped the view.
    if (!m_view) return;
    const std::string at = m_view->location();
    // The view may have been sent to an address it cannot load, such as another application's
    // scheme. That address is reported with the role id; an exception from the report is swallowed
    // so that the reload below still happens.
    if (!platform::WebView::loadable(at)) {
        try {
            GameProxy::getInstance().setExtRoleData(
                nlohmann::json{{"_id", "urlScheme"}, {"url", at}, {"state", "onError_" + m_roleid}});
        } catch (const std::exception&) {
        }
    }
    // Each error loads the page once more.
    if (!m_address.empty()) m_view->load(m_address);
}

void vvVipDialog::release()
{
    if (!m_view) return;
    // The callbacks go first, since onError holds a raw pointer to this dialog and must not fire
    // during the teardown. The final reset makes a second call return at once, as when dispose()
    // follows onClose().
    m_view->onError = nullptr;
    m_view->onLocationChanging = nullptr;
    m_view->onLoadComplete = nullptr;
    m_view->detach();
    m_view->dispose();
    m_view.reset();
}

void vvVipDialog::onClose()
{
    release();
    if (control::instance) control::instance->ClosethisDialog(this);
    else Close();
}

void vvVipDialog::dispose()
{
    release();
    VzDialog::dispose();
}

} // namespace client
