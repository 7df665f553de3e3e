/*
 * Runs the login screen: it picks a game server, logs the account in and starts the connection.
 * Opening the dialog loads the saved data, fills the internal server rows and the web list, and
 * asks the web service for news. Two kinds of server entry share lastServer: web entries with
 * server_name and server_address, and internal rows with name, ip and port. The visibility of
 * controls 4, 5 and 6 serves as the screen's state, and the choices are copied to Brov_Main before
 * MsgProc_Login starts. Answers that arrive late reach the dialog through weak pointers.
 */
#include "ui/login/NewselectserverDialog.h"
#include "ui/hud/HudText.h"

#include <cmath>

#include "com/ostrel/deviceInfo.h"
#include "com/qk/GameProxy.h"
#include "component/VzButton.h"
#include "component/VzEdit.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/VzPanel.h"
#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "core/MsgProc_Login.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "engine/RequestController.h"
#include "engine/SystemUtil.h"
#include "engine/moveto.h"
#include "network/TcpSock.h"
#include "platform/CredentialStore.h"
#include "platform/Files.h"
#include "platform/Gb2312.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "sdk/jwSdk.h"
#include "ui/login/createhero.h"
#include "ui/login/selectrole.h"
#include "ui/notice/noticedialog.h"

namespace client {

namespace {

constexpr const char* kTag = "serverselect";
constexpr const char* LAYOUT_ATLAS = "ui_login";

struct Config {
    std::string loginService;
    std::string noticeLabel = "pc";
    std::string listLabel = "pc";
    nlohmann::json internalServers = nlohmann::json::array();
    nlohmann::json editionTestServers; // an object, or null when the build has no such table
    std::string twoButtonAppId;
    std::string credentialFolder;
    bool secretService = true;
};

// The one settings object, created on first use with the defaults above and overwritten by
// configure().
Config& config() {
    static Config c;
    return c;
}

// The built-in rows: the first fixed server, the edition's test server when
// the build has its table, then the other fixed servers.
size_t builtInRows() {
    // The row list treats this count as the index of its first user row: rows from here on get a
    // delete button and may be deleted.
    return config().internalServers.size() + (config().editionTestServers.is_object() ? 1 : 0);
}

// A missing text gives "" so that callers can join the result without a null test.
std::string sys(int index) {
    const std::string* s = BdfManager::getGlobalString("system", index);
    return s ? *s : std::string();
}

// Built anew for each use, so it follows the current settings. An empty folder setting leaves the
// store's own default folder in place.
platform::CredentialStore credentials() {
    platform::CredentialStore::Options o;
    o.service = SystemUtil::getme().applicationId();
    if (!config().credentialFolder.empty()) o.folder = config().credentialFolder;
    o.trySecretService = config().secretService;
    return platform::CredentialStore(o);
}

// The empty setting is tested first, otherwise a build without an application id would match it
// and show the two buttons.
bool twoButtonEdition() {
    return !config().twoButtonAppId.empty() && deviceInfo::getAppID() == config().twoButtonAppId;
}

// Searches depth first and returns the first match; the parent itself is not tested. A child that
// is not a VzComponent is skipped together with whatever lies under it.
std::shared_ptr<VzComponent> childWithId(VzComponent& parent, int id) {
    for (const auto& c : parent.children()) {
        auto* k = dynamic_cast<VzComponent*>(c.get());
        if (!k) continue;
        if (k->ID() == id) return std::static_pointer_cast<VzComponent>(c);
        if (auto deeper = childWithId(*k, id)) return deeper;
    }
    return nullptr;
}

// A null pointer or a component of another type is ignored, because dynamic_cast gives null for
// both. Callers may therefore pass a lookup result straight in.
void setLabel(const std::shared_ptr<VzComponent>& c, const std::string& markup) {
    if (auto* l = dynamic_cast<VzLabel*>(c.get())) l->setHtmlText(markup);
}

// The request object is released in every case.
void getText(const std::string& url, const std::string& query, std::function<void(const std::string&, bool)> done) {
    // The handlers capture the callback but not the request, so the request does not hold a
    // reference to itself through them.
    auto req = std::make_shared<RequestController>("text/plain");
    auto finish = [done](RequestController& r, bool ok) {
        // The text is copied out before dispose, and the callback runs last, so it may start
        // another request or close the dialog.
        const std::string text = ok ? r.text() : std::string();
        if (!ok) platform::logInfo(kTag, "request failed: " + r.error());
        r.dispose();
        done(text, ok);
    };
    req->onComplete = [finish](RequestController& r) { finish(r, true); };
    req->onIoError = [finish](RequestController& r) { finish(r, false); };
    req->onSecurityError = req->onIoError;
    RequestController::sendDetached(std::move(req), "GET", url, query);
}

} // namespace

void NewselectserverDialog::configure(const platform::Settings& s) {
    Config& c = config();
    // The request paths begin with "/", so trailing slashes are cut from the base: "host/api//"
    // becomes "host/api". An empty result turns the web requests off.
    c.loginService = s.getString("services.login");
    while (!c.loginService.empty() && c.loginService.back() == '/') c.loginService.pop_back();
    c.noticeLabel = s.getString("login.desktopNoticeLabel", "pc");
    c.listLabel = s.getString("login.desktopListLabel", "pc");
    c.internalServers = s.get("login.internalServers");
    // A missing or mistyped table becomes an empty list, which the loops over it can take as it
    // is.
    if (!c.internalServers.is_array()) c.internalServers = nlohmann::json::array();
    c.editionTestServers = s.get("login.editionTestServers");
    // Null is the mark for a build without the table; builtInRows and initMsg test for an object.
    if (!c.editionTestServers.is_object()) c.editionTestServers = nullptr;
    c.twoButtonAppId = s.getString("login.twoButtonAppId");
    c.credentialFolder = s.getString("credentials.folder");
    c.secretService = s.getBool("credentials.secretService", true);
}

// Creates the dialog on first use. The instance is stored before the layout is created because
// LoadokInit takes weak pointers from it for its picture loading.
NewselectserverDialog& NewselectserverDialog::getme() {
    if (!instance) {
        instance = std::make_shared<NewselectserverDialog>();
        instance->setDialogName("NewselectserverDialog");
        // The callback drops the shared pointer, so the next getme() builds a new dialog.
        instance->bindInstance([] { instance.reset(); });
        VzUIManager::createdialog("server", instance);
        // Covers the case where createdialog has not already run the initialisation.
        if (!instance->built_) instance->LoadokInit();
    }
    return *instance;
}

// Both timers are cancelled here if they still run. The runtime may already be gone at shutdown,
// hence the test before it is used.
NewselectserverDialog::~NewselectserverDialog() {
    if (platform::Runtime::installed()) {
        if (loginTimer_) platform::Runtime::get().timers().cancel(loginTimer_);
        if (enterTimer_) platform::Runtime::get().timers().cancel(enterTimer_);
    }
}

std::shared_ptr<VzComponent> NewselectserverDialog::control(int id) { return getComponent(id); }

// ---------------------------------------------------------------- rules

std::string NewselectserverDialog::textOf(const nlohmann::json& v) {
    // Answers may carry the same value as text or as a number, so 7 and "7" both give "7". Null,
    // booleans, lists and objects give "".
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    if (v.is_number()) return v.dump();
    return {};
}

// Accepts the status as a number or as text, so 101 and "101" both give 101. A missing, unreadable
// or overflowing value gives 0, for which servertStatus has no text.
int NewselectserverDialog::statusOf(const nlohmann::json& e) {
    if (!e.is_object()) return 0;
    auto it = e.find("server_status");
    if (it == e.end()) return 0;
    if (it->is_number_integer()) return int(it->get<int64_t>());
    try {
        return it->is_string() ? std::stoi(it->get<std::string>()) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// Returns markup, so the result has to go through setHtmlText. Codes up to 105 carry a colour, the
// others are plain text, and an unknown code gives "".
std::string NewselectserverDialog::servertStatus(int code) {
    auto font = [](const std::string& colour, const std::string& text) {
        return "<font color='" + colour + "'>" + text + "</font>";
    };
    switch (code) {
    case 101: return font("#00ff00", sys(161));
    case 102: return font("#00ff00", sys(162));
    case 103: return font("#ffff00", sys(163));
    case 104: return font("#ff0000", sys(164));
    case 105: return font("#9933FF", "未开");
    case 111: return sys(165);
    case 112: return sys(166);
    case 113: return sys(167);
    case 201: return sys(168);
    case 202: return sys(169);
    default: return {};
    }
}

// Builds the name followed by the status in brackets. A name "A" with status 111 gives "A(" +
// sys(165) + ")"; an entry that is not an object gives "()".
std::string NewselectserverDialog::entryText(const nlohmann::json& e) {
    if (!e.is_object()) return "(" + servertStatus(0) + ")";
    return textOf(e.value("server_name", nlohmann::json())) + "(" + servertStatus(statusOf(e)) + ")";
}

// Cuts n entries into half-open index pairs of SVRANGE and puts each new pair in front, so the
// highest range comes first. For n = 2 * SVRANGE + 1 the first pair is (2 * SVRANGE, n), a range
// of one entry. Zero entries give an empty result, so callers must check before they use front().
std::vector<std::pair<int, int>> NewselectserverDialog::ranges(int n) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i * SVRANGE < n; ++i) out.insert(out.begin(), {i * SVRANGE, std::min((i + 1) * SVRANGE, n)});
    return out;
}

// Splits at the first colon: "host:7000" gives "host" and "7000". Without a colon the port is "",
// which portNumber turns into 0.
std::pair<std::string, std::string> NewselectserverDialog::splitAddress(const std::string& address) {
    const size_t colon = address.find(':');
    if (colon == std::string::npos) return {address, std::string()};
    return {address.substr(0, colon), address.substr(colon + 1)};
}

// The port is kept as text elsewhere and converted here, just before a connection. Text and
// overflowing numbers both end in the catch.
int NewselectserverDialog::portNumber(const std::string& port) {
    try {
        return std::stoi(port);
    } catch (const std::exception&) {
        return 0; // not a number: the connection attempt fails and says so
    }
}

// Writes one row as its fields joined by "@" and closed by "#", for example "a@b@c@d@e#". There is
// no escaping, so a field holding either character is refused; it would be read back as further
// fields or rows.
std::optional<std::string> NewselectserverDialog::svrConfigRow(const std::vector<std::string>& fields) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].find_first_of("@#") != std::string::npos) return std::nullopt;
        out += (i ? "@" : "") + fields[i];
    }
    return out + "#";
}

// The reverse of svrConfigRow. "a@b@c@d@e#" gives one row with name a, ip b, zoneid c and trueid
// d.
std::vector<nlohmann::json> NewselectserverDialog::parseSvrConfig(const std::string& text) {
    std::vector<nlohmann::json> rows;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('#', start);
        // The last row may lack its closing "#"; it then runs to the end of the text.
        if (end == std::string::npos) end = text.size();
        const std::string piece = text.substr(start, end - start);
        start = end + 1;
        // Two "#" in a row enclose nothing and make no row.
        if (piece.empty()) continue;
        std::vector<std::string> f;
        size_t a = 0;
        while (true) {
            size_t b = piece.find('@', a);
            // An empty field still counts, so "a@@c" gives three fields and c stays the zoneid.
            f.push_back(piece.substr(a, b == std::string::npos ? std::string::npos : b - a));
            if (b == std::string::npos) break;
            a = b + 1;
        }
        // Pads a short row with empty fields so that the fixed indices below are valid; a longer
        // row keeps its extra fields, which are not used.
        f.resize(std::max<size_t>(f.size(), 5));
        // A user row logs in with trade id 4; its fifth field stays in the text only.
        rows.push_back({{"name", f[0]}, {"ip", f[1]}, {"zoneid", f[2]}, {"trueid", f[3]}, {"port", INTERNAL_PORT},
                        {"tradeid", "4"}});
    }
    return rows;
}

// Finds the edition's test row in stages, each of which may replace the key: the application id,
// then the channel's key, then the shared key, and last the row under that key or the default row.
// The order matters, since a key taken from a channel can itself be listed in sharedAppIds.
nlohmann::json NewselectserverDialog::changetestserver(const std::string& appId) {
    const nlohmann::json& t = config().editionTestServers;
    std::string key = appId;
    if (t.is_object() && !deviceInfo::isWindows()) {
        // A channel's own build takes that channel's row (the later test wins).
        const std::string label = jwSdk::getMe().getChannelLabel();
        const nlohmann::json channels = t.value("channels", nlohmann::json::array());
        if (channels.is_array())
            for (const auto& c : channels) {
                const std::string id = c.is_object() ? textOf(c.value("id", nlohmann::json())) : std::string();
                // The id need only occur somewhere in the label. An empty id is left out because
                // it would be found in any label.
                if (!id.empty() && label.find(id) != std::string::npos) key = textOf(c.value("key", nlohmann::json()));
            }
    }
    if (t.is_object()) {
        const nlohmann::json shared = t.value("sharedAppIds", nlohmann::json::array());
        if (shared.is_array())
            for (const auto& id : shared)
                if (textOf(id) == key) key = textOf(t.value("sharedKey", nlohmann::json()));
    }
    nlohmann::json row;
    if (t.is_object()) {
        const nlohmann::json rows = t.value("rows", nlohmann::json::object());
        // A key without a row of its own falls back to the default row.
        if (rows.is_object() && rows.contains(key) && rows[key].is_object()) row = rows[key];
        else row = t.value("default", nlohmann::json::object());
    }
    // value() throws on anything but an object, so a mistyped default becomes an empty one. The
    // name then falls back to its built-in text and the other texts are empty.
    if (!row.is_object()) row = nlohmann::json::object();
    nlohmann::json r{{"name", textOf(row.value("name", nlohmann::json("测试服")))},
                     {"ip", textOf(row.value("ip", nlohmann::json()))},
                     {"zoneid", textOf(row.value("zoneid", nlohmann::json()))},
                     {"trueid", textOf(row.value("trueid", nlohmann::json()))},
                     {"tradeid", textOf(row.value("tradeid", nlohmann::json()))},
                     {"port", INTERNAL_PORT}};
    return r;
}

// ---------------------------------------------------------------- saved data

std::filesystem::path NewselectserverDialog::saveFile() { return SystemUtil::getme().storageDirectory() / SAVE_FILE; }

// Rebuilds the row list and loads the saved file over it. The built-in rows go in first and the
// user rows from the file after them, the order that builtInRows and the saved index "inter"
// depend on. A missing file leaves the present values as they are.
void NewselectserverDialog::initMsg() {
    mInterSvrList.clear();
    for (const auto& row : config().internalServers)
        if (row.is_object()) {
            // Every row logs in on port 8001; the fixed rows have trade id 4.
            nlohmann::json r = row;
            r["port"] = INTERNAL_PORT;
            r["tradeid"] = "4";
            mInterSvrList.push_back(r);
            // The edition's test server follows the first fixed server.
            if (mInterSvrList.size() == 1 && config().editionTestServers.is_object())
                mInterSvrList.push_back(changetestserver(deviceInfo::getAppID()));
        }
    // Without fixed rows the loop above never reaches its insertion point, so the test server is
    // added here.
    if (mInterSvrList.empty() && config().editionTestServers.is_object())
        mInterSvrList.push_back(changetestserver(deviceInfo::getAppID()));
    const auto file = saveFile();
    if (platform::fileExists(file)) {
        bool good = false;
        std::string why;
        if (auto bytes = platform::readTextFile(file)) {
            const std::string text = platform::gb2312ToUtf8(*bytes);
            // These three bytes are U+FFFD, the replacement character. GB2312 has no code for it,
            // so finding it in the converted text means that some bytes could not be converted.
            if (text.find("\xEF\xBF\xBD") != std::string::npos) {
                why = "it is not GB2312 text";
            } else {
                // Parsing without exceptions gives a discarded value on bad input, which the
                // object test below rejects.
                auto j = nlohmann::json::parse(text, nullptr, false);
                try {
                    if (!j.is_object()) throw std::runtime_error("it is not a JSON object");
                    // An absent or null key reads as "", while a value of another type throws and
                    // makes the whole file count as unusable.
                    auto str = [&](const char* k) {
                        auto it = j.find(k);
                        if (it == j.end() || it->is_null()) return std::string();
                        if (!it->is_string()) throw std::runtime_error(std::string("\"") + k + "\" is not a text");
                        return it->get<std::string>();
                    };
                    Brov_Main::szAccount = str("username");
                    // saveMsg writes this field empty, so normally the password comes from the
                    // credential store. A file that does hold one takes precedence, and the next
                    // save moves it to the store.
                    const std::string oldPassword = str("password");
                    if (!oldPassword.empty()) Brov_Main::setSzPassword(oldPassword);
                    else if (!Brov_Main::szAccount.empty())
                        if (auto p = credentials().lookup(Brov_Main::szAccount)) Brov_Main::setSzPassword(*p);
                    if (auto it = j.find("inter"); it != j.end()) {
                        if (!it->is_number_integer()) throw std::runtime_error("\"inter\" is not a number");
                        Internal = int(it->get<int64_t>());
                    }
                    SvrConfig = str("svrconfig");
                    // The text is kept as well as the rows: saveMsg writes SvrConfig back, and
                    // addServerRow appends to it.
                    for (auto& r : parseSvrConfig(SvrConfig)) mInterSvrList.push_back(r);
                    noticeVersion = str("noticeVersion");
                    serverListVersion = str("serverListVersion");
                    // Both values are checked before either is assigned, so a mistyped lastserver
                    // cannot leave a newly loaded list behind.
                    const nlohmann::json list = j.value("serverList", nlohmann::json());
                    if (!list.is_null() && !list.is_array()) throw std::runtime_error("\"serverList\" is not a list");
                    const nlohmann::json last = j.value("lastserver", nlohmann::json());
                    if (!last.is_null() && !last.is_object()) throw std::runtime_error("\"lastserver\" is not an object");
                    // Only server entries are kept: anything else in the list is dropped, as in an answer.
                    serverList = nullptr;
                    if (list.is_array()) {
                        serverList = nlohmann::json::array();
                        for (const auto& e : list)
                            if (e.is_object()) serverList.push_back(e);
                    }
                    lastServer = last;
                    good = true;
                } catch (const std::exception& e) {
                    why = e.what();
                }
            }
        } else {
            why = "it cannot be read";
        }
        // The file is removed so that the next start does not meet it again. The versions go
        // together with the list: a version sent without its list could be answered with
        // "nochange", and the list would stay empty.
        if (!good) {
            platform::logWarn(kTag, "the saved login data is unusable (" + why + "); starting without it");
            platform::removePath(file);
            noticeVersion.clear();
            serverListVersion.clear();
            serverList = nullptr;
        }
    }
    // Comes last because the query carries the notice version loaded above.
    sendNoticeRequest();
}

// Writes the whole login state in one go, so a value must be set before the call to be kept. It is
// called after each change of account, server or row list.
void NewselectserverDialog::saveMsg() {
    // The ordered type keeps the keys in the order they are set here.
    nlohmann::ordered_json j;
    j["username"] = Brov_Main::szAccount;
    // The key stays in the file but is empty; the password itself goes to the credential store at
    // the end.
    j["password"] = "";
    j["inter"] = Internal;
    j["svrconfig"] = SvrConfig;
    j["noticeVersion"] = noticeVersion;
    j["serverListVersion"] = serverListVersion;
    j["serverList"] = serverList;
    j["lastserver"] = lastServer;
    // dump() gives UTF-8 while the file is GB2312. One character without a GB2312 form stops the
    // file from being written, and the previous file then stays.
    auto gb = platform::utf8ToGb2312(j.dump());
    if (!gb) {
        platform::logWarn(kTag, "the login data holds text without a GB2312 form; not saved");
    } else if (!platform::writeFile(saveFile(), *gb).ok) {
        platform::logInfo(kTag, "the login data could not be saved");
    }
    // The store is keyed by account, so an empty account has no place in it. An empty password is
    // skipped too and leaves a stored one unchanged.
    if (!Brov_Main::szAccount.empty() && !Brov_Main::szPassword().empty())
        credentials().store(Brov_Main::szAccount, Brov_Main::szPassword());
}

// Web entries carry server_name and internal rows carry name, so both are tried. With neither, the
// application name and the zone id stand in.
std::string NewselectserverDialog::lastServerName() {
    if (lastServer.is_object()) {
        const std::string n = textOf(lastServer.value("server_name", nlohmann::json()));
        if (!n.empty()) return n;
        const std::string m = textOf(lastServer.value("name", nlohmann::json()));
        if (!m.empty()) return m;
    }
    return SystemUtil::getme().applicationName() + Brov_Main::nTrueZoneid;
}

// ---------------------------------------------------------------- requests

namespace {
// The desktop label comes from the settings, because there is no channel SDK there to ask.
std::string channelLabel(const std::string& desktopLabel) {
    return deviceInfo::isWindows() ? desktopLabel : jwSdk::getMe().getChannelLabel();
}
std::string bundle(const char* key) { return deviceInfo::getBundleInfo(key).value_or(""); }
} // namespace

// Sends the version already held, which lets the service answer "nochange" instead of the full
// notice. The values are encoded one by one so that "&" or "=" inside a value cannot split the
// query.
std::string NewselectserverDialog::noticeQuery() {
    using platform::urlEncode;
    return "ver=" + urlEncode(noticeVersion) + "&appid=" + urlEncode(deviceInfo::getAppID()) +
           "&channel=" + urlEncode(channelLabel(config().noticeLabel)) +
           "&appVer=" + urlEncode(SystemUtil::getme().applicationVersion());
}

std::string NewselectserverDialog::serverListQuery() {
    using platform::urlEncode;
    // On Android three bundle values are joined by "/", and a missing one leaves its place empty:
    // "a//c" when the second is absent.
    const std::string adtrack = deviceInfo::isAndroid()
                                    ? bundle("GAME_ID") + "/" + bundle("QX_CHANNEL_ID") + "/" + bundle("QX_GAME_CHANNEL_ID")
                                    : bundle("VUKE_ADTRACKING");
    return "channel=" + urlEncode(channelLabel(config().listLabel)) + "&ver=" + urlEncode(serverListVersion) +
           "&account=" + urlEncode(Brov_Main::szAccount) + "&appid=" + urlEncode(deviceInfo::getAppID()) +
           "&gamever=" + urlEncode(SystemUtil::getme().applicationVersion()) + "&adtrack=" + urlEncode(adtrack);
}

// The answer handler captures nothing, since onNoticeAnswer works on static state. An answer that
// comes after the dialog is closed is still kept.
void NewselectserverDialog::sendNoticeRequest() {
    if (config().loginService.empty()) return;
    getText(config().loginService + "/getNotice.php", noticeQuery(),
            [](const std::string& text, bool ok) { if (ok) onNoticeAnswer(text); });
}

// "nochange" leaves the stored version as it is. Otherwise the new version and pay address are
// saved before the notice is shown, so the next query already names this notice.
void NewselectserverDialog::onNoticeAnswer(const std::string& text) {
    if (text == "nochange") return;
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        platform::logInfo(kTag, "an unreadable notice answer; ignored");
        return;
    }
    noticeVersion = textOf(j.value("Ver", nlohmann::json()));
    // The address is held in two places, and both are set together; an answer without one leaves
    // the old value.
    if (auto p = j.find("payurl"); p != j.end() && p->is_string()) Brov_Main::PAYURLSTATIC = PAYURLSTATIC = p->get<std::string>();
    saveMsg();
    if (auto c = j.find("content"); c != j.end() && c->is_string()) noticedialog::getme().setNotice(c->get<std::string>());
    // Compares with the text "1"; the number 1 does not match.
    if (j.value("ad", nlohmann::json()) == "1") AdvertisementDialog::getme().Adshow();
}

void NewselectserverDialog::requestServerList() {
    if (config().loginService.empty()) {
        platform::logInfo(kTag, "no login web service is set; the cached server list stays");
        return;
    }
    // The dialog may be closed before the answer comes, so the callback holds a weak pointer and
    // drops the answer in that case.
    std::weak_ptr<NewselectserverDialog> self = instance;
    getText(config().loginService + "/getServerList.php", serverListQuery(), [self](const std::string& text, bool ok) {
        if (auto me = self.lock()) me->onServerListAnswer(text, ok);
    });
}

// Takes one of four ways. A failed request or an unreadable answer clears the shown rows but keeps
// the cached list, "nochange" leaves everything, "nodata" drops the list, and a readable answer
// replaces list and version and redraws.
void NewselectserverDialog::onServerListAnswer(const std::string& text, bool ok) {
    // rows_ and rowEntries_ are parallel, so they are emptied together.
    auto removeRows = [this] {
        for (auto& r : rows_) r->removeFromParent(true);
        rows_.clear();
        rowEntries_.clear();
    };
    if (!ok) return removeRows();
    if (text == "nochange") return;
    if (text == "nodata") {
        serverList = nullptr;
        removeRows();
        if (auto tmpl = control(52)) {
            tmpl->setExtendData({});
            setLabel(childWithId(*tmpl, 53), sys(160));
        }
        return;
    }
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("server_list") || !j["server_list"].is_array()) {
        platform::logInfo(kTag, "an unreadable server list; the cached one stays");
        return removeRows();
    }
    nlohmann::json list = nlohmann::json::array();
    // Drops anything that is not an object, so later code can call value() on the entries
    // directly.
    for (const auto& e : j["server_list"])
        if (e.is_object()) list.push_back(e);
    // The chosen server is replaced by its new entry, matched by server_id, so that its name,
    // address and status are current. If the id is no longer listed, the old entry stays.
    if (lastServer.is_object() && lastServer.contains("server_id")) {
        for (const auto& e : list)
            if (e.value("server_id", nlohmann::json()) == lastServer["server_id"]) {
                lastServer = e;
                break;
            }
    }
    serverListVersion = textOf(j.value("Ver", nlohmann::json()));
    serverList = list;
    // Must run before the save: it may pick a default server, or clear the list and its version
    // when the list is empty, and the file has to hold that result.
    AssignServerList();
    saveMsg();
}

// ---------------------------------------------------------------- the screen

void servercell::setinfo(int s, int e, std::function<void(int, int)> handler) {
    // The range is half-open and counted from zero, while the label counts from one: s = 0 and e =
    // 10 shows "1-10".
    s_ = s;
    e_ = e;
    handler_ = std::move(handler);
    setVisible(true);
    if (auto* l = dynamic_cast<VzLabel*>(childWithId(*this, LABEL_ID).get()))
        l->setText(std::to_string(s + 1) + "-" + std::to_string(e));
    if (!listening_) { // a pooled tab keeps its one listener
        listening_ = true;
        // The listener reads the members at the time of the tap, so a reused tab reports its new
        // range without being registered again.
        addEventListener(VzEvent::Triggered, [this](platform::Event&) {
            if (handler_) handler_(s_, e_);
        });
    }
}

std::string servercell::text() const {
    auto* l = dynamic_cast<VzLabel*>(childWithId(const_cast<servercell&>(*this), LABEL_ID).get());
    return l ? l->text() : std::string();
}

// Makes an object of the template's own class and copies the template into it. The templates are
// hidden on the page, so the copy has to be made visible. Null when the layout lacks the template.
std::shared_ptr<VzComponent> NewselectserverDialog::cloneOf(int templateId) {
    auto tmpl = control(templateId);
    if (!tmpl) return nullptr;
    auto copy = tmpl->newInstance();
    copy->clone(*tmpl);
    copy->setVisible(true);
    return copy;
}

// Wires the layout once; built_ stops a second call from adding each listener twice. The data
// steps at the end have a fixed order: initMsg loads what the account fields, the internal rows
// and the server list then show.
void NewselectserverDialog::LoadokInit() {
    if (built_) return;
    built_ = true;
    VzDialog::LoadokInit();
    // A control missing from the layout is passed over, as in the wiring below.
    auto show = [this](int id, bool v) {
        if (auto c = control(id)) c->setVisible(v);
    };
    show(5, false);
    show(13, false);
    show(6, false);
    show(52, false);
    show(28, false);
    showLoginButtons(true); // the edition's login button(s)
    show(4, deviceInfo::isWindows()); // the desktop has no channel SDK: the typed account is its login
    if (auto b = std::dynamic_pointer_cast<VzButton>(control(2))) b->addActionListener([this](platform::Event&) { onLoginPlat(); }, 0);
    // The two-button edition: 68 logs in through the chat app (0), 69 through the messenger (1).
    if (auto b = std::dynamic_pointer_cast<VzButton>(control(68))) b->addActionListener([this](platform::Event&) { onPlatformLogin(0); });
    if (auto b = std::dynamic_pointer_cast<VzButton>(control(69))) b->addActionListener([this](platform::Event&) { onPlatformLogin(1); });
    if (twoButtonEdition()) loadPlatformButtonPictures();
    if (auto b = std::dynamic_pointer_cast<VzButton>(control(8))) b->addActionListener([this](platform::Event&) { onEnter(); });
    if (auto b = std::dynamic_pointer_cast<VzButton>(control(12))) b->addActionListener([this](platform::Event&) { onLogOut(); });
    if (auto b = std::dynamic_pointer_cast<VzButton>(control(26))) b->addActionListener([this](platform::Event&) { onBackChangeServer(); });
    if (auto p = control(9)) p->addEventListener(VzEvent::Triggered, [this](platform::Event&) { openServerList(); });
    if (auto p = control(1))
        p->addEventListener(VzEvent::Triggered, [this](platform::Event&) {
            onLogo(platform::Runtime::installed() ? platform::Runtime::get().nowMs() : 0);
        });
    if (auto p = control(15))
        p->addEventListener(VzEvent::Triggered, [this](platform::Event&) {
            if (auto l = control(13)) l->setVisible(!l->visible());
        });
    if (auto p = control(37)) p->addEventListener(VzEvent::Triggered, [this](platform::Event&) { showAddRowForm(true); });
    if (auto b = std::dynamic_pointer_cast<VzButton>(control(50))) b->addActionListener([this](platform::Event&) { showAddRowForm(false); });
    if (auto b = std::dynamic_pointer_cast<VzButton>(control(51))) b->addActionListener([this](platform::Event&) { onAddRow(); });
    // Parks the add-row form one stage height above the top edge, from where showAddRowForm slides
    // it in.
    if (auto f = control(14)) f->setPosition(340, -float(Brov_Main::StageHeight));
    // The range tabs: rows copied from the last-server entry, 8 px apart, held at the list's ends.
    if (auto list = std::dynamic_pointer_cast<VzListBox>(control(27))) {
        list->setTemplateClass<servercell>(control(28));
        if (auto tmpl = control(28)) list->setRowHeight(tmpl->height() + 8);
        list->setCross(false);
    }
    if (auto p = control(28))
        p->addEventListener(VzEvent::Triggered, [this](platform::Event&) {
            if (lastServer.is_object()) chooseServer(lastServer);
        });

    // Version text bottom right, the logout button above it, the record text at the bottom.
    const float sw = float(Brov_Main::StageWidth), sh = float(Brov_Main::StageHeight);
    // The version in "update.info" is optional: a missing or unreadable file leaves it empty, and
    // the label then shows the application version alone.
    std::string ver;
    if (auto text = platform::readTextFile(SystemUtil::getme().userStorageDirectory() / "update.info")) {
        auto j = nlohmann::json::parse(platform::gb2312ToUtf8(*text), nullptr, false);
        if (j.is_object()) ver = textOf(j.value("ver", nlohmann::json()));
    }
    if (auto l = std::dynamic_pointer_cast<VzLabel>(control(7))) {
        // Auto-size has to be on before the text is set, because the placement below uses the
        // resulting width and height. On a 1280 by 720 stage a 200 by 30 label lands at x = 1056,
        // y = 685; a logout button 40 high then gets y = 635.
        l->setAutoSize(platform::TextAutoSize::Both);
        l->setText(sys(159) + SystemUtil::getme().applicationVersion() + (ver.empty() ? "" : sys(158) + ver));
        l->setPosition(sw - 24 - l->width(), sh - 5 - l->height());
        if (auto out = control(12)) out->setPosition(sw - 24 - out->width(), l->y() - 10 - out->height());
    }
    if (auto l = std::dynamic_pointer_cast<VzLabel>(control(56))) {
        const std::string* rec = BdfManager::getGlobalString("record_" + deviceInfo::getAppID(), 0);
        if (rec && !rec->empty()) {
            l->setAutoSize(platform::TextAutoSize::Both);
            l->setText(*rec);
            l->setPosition((sw - l->width()) / 2, sh - 5 - l->height());
        } else {
            l->setVisible(false);
        }
    }
    placeLogo();
    if (auto last = control(28))
        if (auto l = std::dynamic_pointer_cast<VzLabel>(childWithId(*last, 30))) {
            l->setHAlign("left");
            l->setAutoSize(platform::TextAutoSize::Both);
        }

    initMsg();
    setAccountFields(Brov_Main::szAccount, Brov_Main::szPassword());
    initInternalSvrlist();
    // List and version are only useful as a pair. If either is missing both are dropped, so the
    // next query asks with an empty version.
    if (serverList.is_null() || serverListVersion.empty()) {
        serverList = nullptr;
        serverListVersion.clear();
    }
    AssignServerList();
}

// The logo is the picture "logo", read from the file "logo.png" when the
// asset manager lacks it; until it is there (and when there is no such file)
// the layout's own picture stands in its place.
void NewselectserverDialog::placeLogo() {
    AssetManager* am = AssetManager::current();
    // A picture that is already loaded is used at once. Otherwise the layout's picture is centred
    // first, and showLogo centres again when the file has arrived.
    if (auto t = am ? am->getTexture(kLogo) : nullptr) return showLogo(t);
    centreLogo();
    if (!am) return;
    am->enqueue(std::string(kLogo) + ".png");
    std::weak_ptr<NewselectserverDialog> self = instance;
    am->loadQueue(nullptr, [self] {
        auto me = self.lock();
        AssetManager* m = AssetManager::current();
        // The object can still be held by someone after its disposal, so a successful lock alone
        // is not enough.
        if (!me || !m || me->disposed()) return;
        if (auto t = m->getTexture(kLogo)) me->showLogo(t);
    });
}

void NewselectserverDialog::showLogo(const std::shared_ptr<platform::Texture>& texture) {
    auto logo = control(1);
    if (!logo) return;
    // Removes the layout's own picture, which would otherwise be drawn together with the loaded
    // one.
    logo->setBgImage("");
    if (!logoImage_) {
        logoImage_ = platform::Image::create(texture);
        // Index 0 puts the picture behind the other children of the control. The image is created
        // once, and later calls only exchange its texture.
        logo->addChildAt(logoImage_, 0);
    } else {
        logoImage_->setTexture(texture);
    }
    logoImage_->readjustSize();
    logo->setSize(texture->width(), texture->height()); // the picture's own frame size
    centreLogo();
}

// Centred across, and down in the middle of the space between the stage's
// top and the logged-in page.
void NewselectserverDialog::centreLogo() {
    auto logo = control(1);
    if (!logo) return;
    // Subtracting x() turns a stage position into one inside the dialog. With a stage of 1280, a
    // logo of 400 and the dialog at x = 100 the result is 440 - 100 = 340.
    logo->setX((float(Brov_Main::StageWidth) - logo->width()) / 2 - x());
    // With the page at y = 500 and a logo 200 high, the logo's top is at 150, which leaves 150
    // above and below it.
    if (auto page = control(6)) logo->setY((page->y() - logo->height()) / 2);
}

std::shared_ptr<platform::Texture> NewselectserverDialog::logoTexture() const {
    return logoImage_ && logoImage_->parent() ? logoImage_->texture() : nullptr;
}

// Redraws whatever depends on serverList and lastServer: the last-server entry, the range tabs,
// the rows and the current-server field. It also changes state, picking a default server when none
// is set and clearing the version of an empty list.
void NewselectserverDialog::AssignServerList() {
    for (auto& r : rows_) r->removeFromParent(true);
    rows_.clear();
    rowEntries_.clear();
    // Only null asks for a default, so an earlier choice is not overridden. The first entry with
    // status STATUS_DEFAULT is taken; without one lastServer stays null.
    if (lastServer.is_null() && serverList.is_array()) {
        for (const auto& e : serverList)
            if (e.is_object() && statusOf(e) == STATUS_DEFAULT) {
                lastServer = e;
                break;
            }
    }
    if (auto last = control(28)) {
        last->setVisible(lastServer.is_object());
        if (lastServer.is_object()) setLabel(childWithId(*last, 30), entryText(lastServer));
    }
    auto list = std::dynamic_pointer_cast<VzListBox>(control(27));
    if (list) list->Clear();
    const int n = serverList.is_array() ? int(serverList.size()) : 0;
    if (n > 0 && list) {
        for (const auto& [s, e] : ranges(n)) {
            auto tab = list->AddcomAs<servercell>();
            if (!tab) break;
            tab->setX(0); // the copy keeps the entry's place on the page; the list sets y
            tab->setinfo(s, e, [this](int ss, int ee) { showServerRangeLst(ss, ee); });
        }
        list->refresh();
        // Opens the first tab's range, the one with the highest indices. front() is valid because
        // n is above zero here.
        showServerRangeLst(ranges(n).front().first, ranges(n).front().second);
    } else {
        serverList = nullptr;
        serverListVersion.clear();
    }
    auto field = control(9);
    if (field) {
        // An internal row has no server_name, so it is not shown as the current web server, and
        // neither is any entry while the internal panel is open.
        const bool show = lastServer.is_object() && !internalPanelShown() && lastServer.contains("server_name");
        field->setExtendData(show ? std::any(lastServer) : std::any());
        setLabel(childWithId(*field, 10), show ? entryText(lastServer) : std::string(NO_SERVER_TEXT));
    }
}

// Replaces the shown rows by the entries s to e - 1, the last one first, three to a line.
void NewselectserverDialog::showServerRangeLst(int s, int e) {
    for (auto& r : rows_) r->removeFromParent(true);
    rows_.clear();
    rowEntries_.clear();
    auto box = control(32);
    if (!box || !serverList.is_array()) return;
    int k = 0;
    // For s = 10 and e = 14 the entries 13, 12 and 11 fill the first line at x = 0, 270 and 540,
    // and entry 10 starts the second at y = 60.
    for (int i = e - 1; i >= s && i < int(serverList.size()); --i, ++k) {
        const nlohmann::json entry = serverList[size_t(i)];
        auto row = cloneOf(52);
        if (!row) return;
        auto label = childWithId(*row, 54);
        if (auto* l = dynamic_cast<VzLabel*>(label.get())) l->setAutoSize(platform::TextAutoSize::Both);
        setLabel(label, entryText(entry));
        if (auto empty = childWithId(*row, 53)) empty->setVisible(false);
        row->setPosition(float(k % 3) * 270, float(k / 3) * 60);
        // The row's listener keeps this index into rowEntries_, so the two vectors must grow in
        // step.
        const size_t index = rows_.size();
        row->addEventListener(VzEvent::Triggered, [this, index](platform::Event&) { tapRow(index); });
        row->setExtendData(std::any(entry));
        box->addChild(row);
        rows_.push_back(row);
        rowEntries_.push_back(entry);
    }
}

// The bounds test covers an index that no longer has a row, because the rows are rebuilt whenever
// the range or the list changes.
void NewselectserverDialog::tapRow(size_t index) {
    if (index >= rowEntries_.size()) return;
    if (!canEnter(statusOf(rowEntries_[index]))) return; // closed servers take no tap
    chooseServer(rowEntries_[index]);
}

void NewselectserverDialog::chooseServer(const nlohmann::json& entry) {
    lastServer = entry;
    if (auto field = control(9)) {
        field->setExtendData(std::any(entry));
        setLabel(childWithId(*field, 10), entryText(entry));
    }
    // Closes the list and brings back the page that was shown before it, then the choice is saved.
    onBackChangeServer();
    saveMsg();
}

std::vector<std::string> NewselectserverDialog::rangeTexts() const {
    std::vector<std::string> out;
    auto list = std::dynamic_pointer_cast<VzListBox>(const_cast<NewselectserverDialog*>(this)->control(27));
    if (!list) return out;
    for (const auto& row : list->getAllChild())
        if (auto* tab = dynamic_cast<servercell*>(row.get())) out.push_back(tab->text());
    return out;
}

std::vector<NewselectserverDialog::ShownRow> NewselectserverDialog::shownRows() const {
    std::vector<ShownRow> out;
    // Uses one index for both vectors, which is valid because they are filled and cleared
    // together.
    for (size_t i = 0; i < rows_.size(); ++i) {
        std::string text;
        if (auto l = childWithId(*rows_[i], 54)) text = dynamic_cast<VzLabel&>(*l).text();
        out.push_back({text, rows_[i]->x(), rows_[i]->y(), statusOf(rowEntries_[i])});
    }
    return out;
}

std::string NewselectserverDialog::currentServerText() const {
    auto field = const_cast<NewselectserverDialog*>(this)->control(9);
    if (!field) return {};
    auto l = childWithId(*field, 10);
    return l ? dynamic_cast<VzLabel&>(*l).text() : std::string();
}

// Shows the list page over the cached rows while the request is under way.
void NewselectserverDialog::openServerList() {
    requestServerList();
    if (auto p = control(5)) p->setVisible(true);
    if (auto p = control(6)) {
        // Remembers whether the logged-in page was showing, since hiding it loses that
        // information. onBackChangeServer needs it to choose between that page and the login
        // buttons.
        loggedInVisibleBeforeList_ = p->visible();
        p->setVisible(false);
    }
    if (auto p = control(1)) p->setVisible(false);
    showLoginButtons(false);
}

// The reverse of openServerList. loginISP and logout also set the remembered flag, so a login or
// logout while the list is open leads back to the right page.
void NewselectserverDialog::onBackChangeServer() {
    if (auto p = control(5)) p->setVisible(false);
    if (auto p = control(6)) p->setVisible(loggedInVisibleBeforeList_);
    showLoginButtons(!loggedInVisibleBeforeList_);
    if (auto p = control(1)) p->setVisible(true);
}

bool NewselectserverDialog::isServerListOpen() const {
    auto p = const_cast<NewselectserverDialog*>(this)->control(5);
    return p && p->visible();
}

// Logged in means that control 6 is visible. While the server list is open that page is hidden,
// and the answer is false.
bool NewselectserverDialog::isLogined() const {
    auto p = const_cast<NewselectserverDialog*>(this)->control(6);
    return p && p->visible();
}

bool NewselectserverDialog::internalPanelShown() const {
    auto p = const_cast<NewselectserverDialog*>(this)->control(4);
    return p && p->visible();
}

// ---------------------------------------------------------------- logging in

void NewselectserverDialog::showLoginButtons(bool show) {
    const bool two = twoButtonEdition();
    if (auto b = control(2)) b->setVisible(show && !two);
    if (auto b = control(68)) b->setVisible(show && two);
    if (auto b = control(69)) b->setVisible(show && two);
}

// Off: all three. On: the edition's own, button 2 or buttons 68 and 69.
void NewselectserverDialog::enableLoginButtons(bool on) {
    const bool two = twoButtonEdition();
    // The test (id == 2) != two selects the edition's buttons. For the two-button edition id 2
    // gives true != true, so it stays off, while 68 gives false != true and is switched on.
    for (int id : {2, 68, 69})
        if (auto b = std::dynamic_pointer_cast<VzButton>(control(id))) b->setEnabled(on && (id == 2) != two);
}

bool NewselectserverDialog::loginButtonEnabled() const {
    auto b = std::dynamic_pointer_cast<VzButton>(const_cast<NewselectserverDialog*>(this)->control(2));
    return b && b->enabled();
}

// Zero stands for no timer, so calling this twice does no harm.
void NewselectserverDialog::cancelLoginTimer() {
    if (loginTimer_ && platform::Runtime::installed()) platform::Runtime::get().timers().cancel(loginTimer_);
    loginTimer_ = 0;
}

// Starts the login without a tap, but only where button 2 is the visible way in. The two-button
// edition has to wait for the user's choice of platform, and the internal panel for a typed
// account.
void NewselectserverDialog::setOpenDoor() {
    auto b = control(2);
    if (internalPanelShown() || !b || !b->visible() || twoButtonEdition()) return;
    onLoginPlat();
}

// The two pictures are loaded anew each time the dialog is built; a loaded
// picture replaces the button's caption.
void NewselectserverDialog::loadPlatformButtonPictures() {
    AssetManager* am = AssetManager::current();
    if (!am) return;
    static constexpr std::pair<int, const char*> kButtons[] = {{69, "qk_login_vv"}, {68, "qk_login_jg"}};
    for (const auto& [id, name] : kButtons) {
        // The old texture is removed first, otherwise getTexture could return it when the new file
        // fails to load.
        am->removeTexture(name);
        am->enqueue(std::string(name) + ".png");
    }
    std::weak_ptr<NewselectserverDialog> self = instance;
    am->loadQueue(nullptr, [self] {
        auto me = self.lock();
        AssetManager* m = AssetManager::current();
        if (!me || !m || me->disposed()) return;
        for (const auto& [id, name] : kButtons) {
            auto t = m->getTexture(name);
            auto b = std::dynamic_pointer_cast<VzButton>(me->control(id));
            // A button whose picture is missing keeps its caption, so it remains recognisable.
            if (!t || !b) continue;
            b->setBgImageTextures(t);
            b->setText("");
        }
    });
}

// The chosen platform is handed over before onLoginPlat, because the SDK login that follows has to
// find it already set.
void NewselectserverDialog::onPlatformLogin(int plat) {
    if (GameProxy::getInstance().available()) GameProxy::getInstance().setExtRoleData({{"_id", "platform"}, {"plat", plat}});
    qfwPlatForm = plat;
    onLoginPlat();
}

// Takes one of three ways: the typed account when the internal panel is open, the channel SDK off
// the desktop, or the saved account on the desktop. The SDK way ends here with the buttons locked;
// loginISP or loginFailed releases them, or the timer after LOGIN_LOCK_MS.
void NewselectserverDialog::onLoginPlat() {
    if (internalPanelShown()) return accountLogin();
    if (!deviceInfo::isWindows()) {
        jwSdk::getMe().login();
        enableLoginButtons(false);
        // An earlier timer must go first, or it would unlock the buttons during this attempt.
        cancelLoginTimer();
        if (platform::Runtime::installed()) {
            std::weak_ptr<NewselectserverDialog> self = instance;
            loginTimer_ = platform::Runtime::get().timers().after(LOGIN_LOCK_MS, [self] {
                if (auto me = self.lock()) {
                    // The timer has fired, so its number is cleared and cancelLoginTimer will not
                    // use it again.
                    me->loginTimer_ = 0;
                    me->enableLoginButtons(true);
                }
            });
        }
        return;
    }
    if (Brov_Main::szAccount.empty()) return;
    loginISP(Brov_Main::szAccount);
}

// Switches to the logged-in page for this account. The account is stored before the list request
// and the save, because both read it from Brov_Main.
void NewselectserverDialog::loginISP(const std::string& account) {
    cancelLoginTimer();
    if (auto l = std::dynamic_pointer_cast<VzLabel>(control(36))) {
        // The account goes into markup: its own markup characters are escaped.
        l->setHtmlText("<u><font color='#00ff00' size='25'><u>" + hud::escapeHtml(account) + "</u></font></u>");
    }
    showLoginButtons(false);
    // The buttons are hidden but enabled again, so they are usable when a logout shows them.
    enableLoginButtons(true);
    if (auto p = control(6)) p->setVisible(true);
    loggedInVisibleBeforeList_ = true;
    Brov_Main::szAccount = account;
    requestServerList();
    saveMsg();
    // An internal row left from an earlier session has no server_name and does not suit this page.
    // Setting lastServer to null is what lets AssignServerList pick a default entry.
    if (!lastServer.is_object() || !lastServer.contains("server_name")) {
        lastServer = nullptr;
        AssignServerList();
    }
}

void NewselectserverDialog::loginFailed() {
    cancelLoginTimer();
    enableLoginButtons(true);
}

// Returns to the login buttons. The account, the password and the chosen server are left as they
// were.
void NewselectserverDialog::logout() {
    loggedInVisibleBeforeList_ = false;
    if (auto p = control(6)) p->setVisible(false);
    showLoginButtons(true);
    enableLoginButtons(true);
}

// Off the desktop only the SDK is asked to log out; the page is not changed here.
void NewselectserverDialog::onLogOut() {
    if (deviceInfo::isWindows()) logout();
    else jwSdk::getMe().logout();
}

void NewselectserverDialog::enableEnterButton() {
    if (auto b = std::dynamic_pointer_cast<VzButton>(control(8))) b->setEnabled(true);
}

bool NewselectserverDialog::enterEnabled() const {
    auto b = std::dynamic_pointer_cast<VzButton>(const_cast<NewselectserverDialog*>(this)->control(8));
    return b && b->enabled();
}

// Copies the chosen web entry into Brov_Main and starts the connection. It stops early when the
// internal panel is open, when the entry has no server_address, as with internal rows, or when the
// server's status does not admit players.
void NewselectserverDialog::onEnter() {
    if (internalPanelShown()) return;
    Brov_Main::isISP = true;
    if (!lastServer.is_object() || !lastServer.contains("server_address")) return;
    if (!canEnter(statusOf(lastServer))) return;
    const auto [host, port] = splitAddress(textOf(lastServer["server_address"]));
    Brov_Main::szIp = host;
    Brov_Main::nPort = port;
    try {
        // An absent or unreadable trade id counts as 1 here, while internal rows fall back to 4.
        Brov_Main::nPlatformID = std::stoi(textOf(lastServer.value("tradeid", nlohmann::json("1"))));
    } catch (const std::exception&) {
        Brov_Main::nPlatformID = 1;
    }
    Brov_Main::nSvrZoneid = textOf(lastServer.value("server_id", nlohmann::json()));
    Brov_Main::nTrueZoneid = textOf(lastServer.value("tid", nlohmann::json()));
    Brov_Main::selectroleid = -1;
    Brov_Main::selectrolename.clear();
    // The button is locked against repeated taps. reset() or the timer after ENTER_LOCK_MS opens
    // it again.
    if (auto b = std::dynamic_pointer_cast<VzButton>(control(8))) b->setEnabled(false);
    if (platform::Runtime::installed()) {
        std::weak_ptr<NewselectserverDialog> self = instance;
        // reSendLogin can come here while an earlier lock still runs; that timer would end the new
        // lock too soon.
        if (enterTimer_) platform::Runtime::get().timers().cancel(enterTimer_);
        enterTimer_ = platform::Runtime::get().timers().after(ENTER_LOCK_MS, [self] {
            if (auto me = self.lock()) {
                me->enterTimer_ = 0;
                me->enableEnterButton();
            }
        });
    }
    // Comes after the assignments above, so that the login finds the zone and platform already in
    // Brov_Main.
    MsgProc_Login::startLogin(host, portNumber(port));
    Brov_Main::szLastLoginIP = Brov_Main::szIp;
    Brov_Main::nLastLoginPort = Brov_Main::nPort;
}

void NewselectserverDialog::reset() {
    TcpSock::getMe().close();
    enableEnterButton();
}

// Closes the old connection before a new login to the same server. It calls onEnter directly, so a
// locked enter button does not stop it.
void NewselectserverDialog::reSendLogin() {
    setVisible(false);
    TcpSock::getMe().close();
    onEnter();
}

// Slides this dialog out to the left while the next one comes in from the right edge. With a stage
// of 1280 and a role dialog 800 wide, that one starts at x = 1280 and ends at 240.
void NewselectserverDialog::loginSuccess(bool withRoles) {
    const float sw = float(Brov_Main::StageWidth);
    moveto(*this, -sw, y());
    if (withRoles) {
        selectrole& role = selectrole::getme();
        role.setX(sw);
        // During a reconnect the role dialog is moved into place but not made visible.
        if (!Brov_Main::isReconnect) role.setVisible(true);
        moveto(role, (sw - role.width()) / 2, role.y());
    } else {
        createhero& hero = createhero::getme();
        hero.initSelect();
        hero.setX(sw);
        hero.setVisible(true);
        // Tests the instance directly, so that no role dialog is created just to be moved away.
        if (selectrole::instance) moveto(*selectrole::instance, -sw, selectrole::instance->y());
        moveto(hero, (sw - hero.width()) / 2, hero.y());
    }
}

// ---------------------------------------------------------------- internal panel

void NewselectserverDialog::setAccountFields(const std::string& account, const std::string& password) {
    if (auto e = std::dynamic_pointer_cast<VzEdit>(control(34))) e->setText(account);
    if (auto e = std::dynamic_pointer_cast<VzEdit>(control(35))) {
        // Password mode is switched on before the text is set, so the text does not appear in
        // clear.
        e->setPassword(true);
        e->setText(password);
    }
}

// Counts taps less than 800 ms apart and toggles the internal panel at the fourth. First taps at
// 1000, 1500, 2000 and 2500 count 1, 2, 3 and 4. A slower tap sets the count to 0, so four quick
// ones must follow it.
void NewselectserverDialog::onLogo(int64_t now) {
    if (lastLogoTap_ == 0) lastLogoTap_ = now;
    if (now - lastLogoTap_ < 800) ++logoTaps_;
    else logoTaps_ = 0;
    lastLogoTap_ = now;
    if (logoTaps_ >= 4) {
        // While the logged-in page is showing the panel stays as it is, but the count starts
        // again.
        if (!isLogined())
            if (auto p = control(4)) p->setVisible(!p->visible());
        logoTaps_ = 0;
    }
}

// Rebuilds the drop-down list from mInterSvrList and selects the row that matches lastServer. It
// has to run after each change of the rows, because the listeners keep row indices.
void NewselectserverDialog::initInternalSvrlist() {
    auto list = control(13);
    if (list) {
        // Loops over a copy, since removing a child changes the list being walked. Control 37, the
        // add-row entry, is kept and placed again below.
        for (auto& c : std::vector<platform::DisplayObjectContainer::Ptr>(list->children())) {
            auto* k = dynamic_cast<VzComponent*>(c.get());
            if (k && k->ID() != 37) c->removeFromParent(true);
        }
    }
    // Chooses the first row only when nothing is chosen and the panel is open, so a web login is
    // not given an internal row.
    if (lastServer.is_null() && !mInterSvrList.empty() && internalPanelShown()) lastServer = mInterSvrList.front();
    std::optional<size_t> chosen;
    const size_t builtIn = builtInRows();
    float bottom = 0;
    for (size_t i = 0; i < mInterSvrList.size(); ++i) {
        const auto& row = mInterSvrList[i];
        if (list) {
            // A line: its background, the row's name and, for user rows, a delete button.
            auto line = std::make_shared<VzPanel>();
            line->setSize(386, 60);
            line->setBgImage(std::string(LAYOUT_ATLAS) + ":server_xzk");
            line->setPosition(9, float(i) * 62);
            auto name = std::make_shared<VzLabel>();
            name->setSize(365, 43);
            name->setPosition(9, 9);
            name->setFontsize(30);
            name->setTextColor(0xFF9CF0);
            name->setText(textOf(row.value("name", nlohmann::json())));
            // The label lets taps through, so that they reach the line, which holds the listener.
            name->setTouchable(false);
            line->addChild(name);
            line->addEventListener(VzEvent::Triggered, [this, i](platform::Event&) {
                if (auto l = control(13)) l->setVisible(false);
                if (i < mInterSvrList.size()) selectServer(mInterSvrList[i]);
            });
            if (i >= builtIn) {
                auto del = std::make_shared<VzButton>();
                del->setSize(40, 40);
                del->setPosition(396, 8);
                del->setBgImage(std::string(LAYOUT_ATLAS) + ":server_des");
                // After the tap: the rebuild disposes this very button.
                del->addActionListener([this, i](platform::Event&) {
                    std::weak_ptr<NewselectserverDialog> self = instance;
                    if (!platform::Runtime::installed()) return deleteServerRow(i);
                    platform::Runtime::get().timers().after(0, [self, i] {
                        if (auto me = self.lock()) me->deleteServerRow(i);
                    });
                });
                line->addChild(del);
            }
            list->addChild(line);
            // Lines are 62 apart and 60 high. Three of them give bottom = 186, so the add-row
            // entry stands at y = 186 and the list is 241 high.
            bottom = float(i) * 62 + 62;
        }
        // A row matches when ip, tradeid, zoneid and name are all equal; the first difference
        // jumps to next and leaves chosen alone. A web entry without an ip does not match, since
        // null differs from a text.
        if (!lastServer.is_object()) continue;
        for (const char* k : {"ip", "tradeid", "zoneid", "name"})
            if (row.value(k, nlohmann::json()) != lastServer.value(k, nlohmann::json())) goto next;
        chosen = i; // the last line that matches
    next:;
    }
    if (list) {
        // The add-row entry last; the list's bottom edge on the chooser's top edge.
        if (auto entry = control(37)) {
            entry->setPosition(9, bottom);
            list->addChild(entry);
        }
        list->setSize(list->width(), bottom + 55);
        if (auto chooser = control(15)) list->setY(chooser->y() - list->height());
    }
    if (chosen) { // as if tapped
        if (list) list->setVisible(false);
        // Selecting also copies the address and zone to Brov_Main, so a restored choice is ready
        // for accountLogin without a tap.
        selectServer(mInterSvrList[*chosen]);
    }
}

void NewselectserverDialog::showAddRowForm(bool show) {
    auto form = control(14);
    if (!form) return;
    if (!show) {
        // Slides the form back to its parking place above the stage; the typed text is left in the
        // fields.
        moveto(*form, 340, -float(Brov_Main::StageHeight));
        return;
    }
    if (auto l = control(13)) l->setVisible(false);
    float top = 0;
    if (auto panel = control(4))
        if (auto chooser = control(15)) top = panel->y() + chooser->y();
    // The chooser lies inside the panel, so both y values are added. With the panel at 100, the
    // chooser at 300 and a form 250 high, the form stops at y = 150 with its lower edge on the
    // chooser.
    moveto(*form, 340, top - form->height());
}

void NewselectserverDialog::onAddRow() {
    std::vector<std::string> fields;
    // The five edits are read in the order parseSvrConfig expects: name, ip, zoneid, trueid and
    // the fifth field. A missing edit counts as empty, so the positions do not shift.
    for (int id = 45; id <= 49; ++id) {
        auto edit = std::dynamic_pointer_cast<VzEdit>(control(id));
        fields.push_back(edit ? edit->text() : std::string());
    }
    if (!addServerRow(fields)) return; // refused: the form stays open with its text
    showAddRowForm(false);
}

// Makes an internal row the current server and copies its address to Brov_Main, where accountLogin
// takes it from. Internal records the row's index; of equal rows the last one counts.
void NewselectserverDialog::selectServer(const nlohmann::json& row) {
    for (size_t i = 0; i < mInterSvrList.size(); ++i)
        if (mInterSvrList[i] == row) Internal = int(i);
    lastServer = row;
    Brov_Main::nSvrZoneid = textOf(row.value("zoneid", nlohmann::json()));
    Brov_Main::nTrueZoneid = textOf(row.value("trueid", nlohmann::json()));
    Brov_Main::nPort = textOf(row.value("port", nlohmann::json(INTERNAL_PORT)));
    Brov_Main::szIp = textOf(row.value("ip", nlohmann::json()));
    const std::string trade = textOf(row.value("tradeid", nlohmann::json()));
    try {
        Brov_Main::nPlatformID = trade.empty() ? 4 : std::stoi(trade);
    } catch (const std::exception&) {
        Brov_Main::nPlatformID = 4;
    }
    setLabel(control(16), textOf(row.value("name", nlohmann::json())));
    saveMsg();
}

bool NewselectserverDialog::addServerRow(const std::vector<std::string>& fields) {
    std::vector<std::string> f = fields;
    // Cuts or pads the input to exactly five fields, the number a stored row has.
    f.resize(5);
    auto piece = svrConfigRow(f);
    if (!piece) {
        platform::logInfo(kTag, "a server row with \"@\" or \"#\" in a field is refused");
        return false;
    }
    SvrConfig += *piece;
    // front() is valid even when all fields are empty: the text is then "@@@@#", whose piece
    // "@@@@" is not empty and gives one row.
    mInterSvrList.push_back(parseSvrConfig(*piece).front());
    saveMsg();
    initInternalSvrlist();
    return true;
}

// Removes a user row and writes SvrConfig anew from those that remain. Built-in rows and indices
// past the end are refused, which also covers a delayed tap whose row has gone.
void NewselectserverDialog::deleteServerRow(size_t index) {
    const size_t builtIn = builtInRows();
    if (index < builtIn || index >= mInterSvrList.size()) return;
    mInterSvrList.erase(mInterSvrList.begin() + long(index));
    SvrConfig.clear();
    for (size_t i = builtIn; i < mInterSvrList.size(); ++i) {
        // The const operator[] needs the keys to exist; parseSvrConfig sets each of them on a user
        // row. The fifth field is written from the row's trade id.
        const auto& r = mInterSvrList[i];
        SvrConfig += svrConfigRow({textOf(r["name"]), textOf(r["ip"]), textOf(r["zoneid"]), textOf(r["trueid"]),
                                   textOf(r["tradeid"])})
                         .value_or("");
    }
    saveMsg();
    initInternalSvrlist();
}

// Logs in with the typed account on the server that selectServer put into Brov_Main. The account
// and password are set before startLogin, and the save at the end keeps both for the next start.
void NewselectserverDialog::accountLogin() {
    Brov_Main::isISP = false;
    auto account = std::dynamic_pointer_cast<VzEdit>(control(34));
    auto password = std::dynamic_pointer_cast<VzEdit>(control(35));
    Brov_Main::szAccount = account ? account->text() : std::string();
    Brov_Main::setSzPassword(password ? password->text() : std::string());
    MsgProc_Login::startLogin(Brov_Main::szIp, portNumber(Brov_Main::nPort));
    Brov_Main::szLastLoginIP = Brov_Main::szIp;
    Brov_Main::nLastLoginPort = Brov_Main::nPort;
    Brov_Main::selectroleid = -1;
    Brov_Main::selectrolename.clear();
    saveMsg();
}

} // namespace client
