/*
 * Routes device queries, screen commands, reports and notifications through one extension, with
 * process-wide static state. Outgoing calls pass through open(), which follows the runtime's
 * current registry and subscribes onStatus() on the first success; call() then returns JSON that
 * the typed helpers check before converting. Incoming notifications are sorted in onStatus() into
 * log lines, runtime events or purchase handling. Orders and role reports keep state between
 * calls, so data_paystart() must come before data_payfinish(). dispose() ends the subscription,
 * and reset() also clears the state.
 */
#include "com/ostrel/deviceInfo.h"

#include "com/ostrel/RoleReport.h"
#include "com/ostrel/event/DeviceEvent.h"
#include "com/ostrel/inAppPurchase/NativeMethods.h"
#include "com/ostrel/utils/Base64.h"
#include "engine/SystemUtil.h"
#include "platform/Log.h"
#include "platform/NativeExtensions.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"

namespace client {

namespace {

constexpr const char* kTag = "device";

// Kept between calls: listener is 0 while nothing is subscribed, appId is unset until an id was
// found, and orders holds started payments by order id until they finish.
struct State {
    platform::NativeExtensions* registry = nullptr;
    int listener = 0;
    std::optional<std::string> appId;
    std::map<std::string, nlohmann::json> orders;
    std::string lastOrder;
    bool productListeners = false;
};

State& state() {
    static State s;
    return s;
}

platform::NativeExtensions* registry() {
    return platform::Runtime::installed() ? platform::Runtime::get().service<platform::NativeExtensions>() : nullptr;
}

} // namespace

nlohmann::json deviceInfo::roleData = nlohmann::json::object();
bool deviceInfo::boEnterServer = false;
deviceInfo::TransactionMap deviceInfo::completedPurchases;
deviceInfo::TransactionMap deviceInfo::failedPurchases;
deviceInfo::TransactionMap deviceInfo::restoredPurchases;
IAPSignal1<std::vector<IAPProduct>> deviceInfo::productInformationReceived;
IAPSignal0 deviceInfo::productInformationFailed;
IAPSignal0 deviceInfo::restoreTransactionsComplete;
IAPSignal1<std::string> deviceInfo::restoreTransactionsFailed;

// ---- platform

bool deviceInfo::isWindows() {
    auto& util = SystemUtil::getme();
    return util.isDesktop() || util.isWindows();
}

bool deviceInfo::isIOS() { return SystemUtil::getme().isIOS(); }

bool deviceInfo::isAndroid() { return SystemUtil::getme().isAndroid(); }

// The extension is open while it is installed; the listener follows the
// runtime's registry (a new runtime in a test gets a new one).
bool deviceInfo::open() {
    State& s = state();
    platform::NativeExtensions* r = registry();
    // A listener id means something only to the registry that issued it. When the registry
    // changes, the old id is dropped without a call on the old pointer, which may no longer be
    // valid.
    if (r != s.registry) {
        s.registry = r;
        s.listener = 0;
    }
    if (!r || !r->installed(kExtension)) return false;
    // Subscribes once per registry; notifications reach onStatus() through this listener only
    // after some call has opened the extension.
    if (!s.listener) {
        s.listener = r->addStatusListener([](const platform::ExtensionStatus& st) {
            if (st.extension == kExtension) onStatus(st.code, st.level);
        });
    }
    return true;
}

bool deviceInfo::isSupported() { return open(); }

nlohmann::json deviceInfo::call(const std::string& method, nlohmann::json args) {
    // A null result stands for not open; the helpers test the type of the answer, so it falls
    // through to their default.
    if (!open()) return nullptr;
    return state().registry->call(kExtension, method, args);
}

std::string deviceInfo::textOf(const std::string& method, const std::string& otherwise) {
    if (isWindows() || !open()) return otherwise;
    auto v = call(method);
    return v.is_string() ? v.get<std::string>() : otherwise;
}

std::optional<std::pair<std::string, std::string>> deviceInfo::pairOf(const std::string& method) {
    if (isWindows()) return std::nullopt;
    auto v = call(method);
    if (!v.is_string()) return std::nullopt;
    const std::string s = v.get<std::string>();
    // Only the first bar splits: "12|30|5" gives "12" and "30|5".
    const auto bar = s.find('|');
    if (bar == std::string::npos) return std::nullopt;
    return std::make_pair(s.substr(0, bar), s.substr(bar + 1));
}

// ---- identifiers

std::string deviceInfo::getDeviceid() { return textOf("getDeviceID", kNoContext); }
std::string deviceInfo::getMacAddress() { return textOf("getMacAddress", kNoContext); }
std::string deviceInfo::getIMSI() { return textOf("getIMSI", kNoContext); }
std::string deviceInfo::getOSVersion() { return textOf("getOSVersion", kNoContext); }
std::string deviceInfo::getHardware() { return textOf("getHardware", kNoContext); }
std::string deviceInfo::getDevicePower() { return textOf("getDevicePower", kNoContext); }
std::string deviceInfo::getDeviceModel() { return textOf("getDeviceModel", ""); }
std::string deviceInfo::getDeviceBuildVersion() { return textOf("getDeviceBuildVersion", ""); }
std::string deviceInfo::getADIdentifier() { return textOf("getADIdentifier", ""); }
std::string deviceInfo::getIDFV() { return textOf("getIDFV", ""); }

uint32_t deviceInfo::getSystemTime() {
    if (isWindows()) return 0;
    auto v = call("getSystemTime");
    // Read as double so that whole and fractional numbers are both accepted; the fraction is cut,
    // so 12.9 gives 12.
    return v.is_number() ? uint32_t(v.get<double>()) : 0;
}

bool deviceInfo::getDeviceMute() {
    if (isWindows()) return false;
    auto v = call("getDeviceMute");
    // Without is_boolean() first, get<bool>() would throw on the null of a closed extension.
    return v.is_boolean() && v.get<bool>();
}

std::string deviceInfo::getAppID() {
    State& s = state();
    // The first id that is not empty is kept until reset(), including one that came from
    // SystemUtil, so the extension is not asked again.
    if (s.appId) return *s.appId;
    std::string id;
    if (!isWindows() && open()) {
        auto v = call("getAppID");
        if (v.is_string()) id = v.get<std::string>();
    }
    if (id.empty()) id = SystemUtil::getme().applicationId();
    if (!id.empty()) s.appId = id;
    return id;
}

std::string deviceInfo::getOS() {
    const std::string& v = SystemUtil::getme().SystemVersion();
    return v.empty() ? "unknown" : v;
}

std::optional<std::pair<std::string, std::string>> deviceInfo::getBaseStation() { return pairOf("getBaseStation"); }
std::optional<std::pair<std::string, std::string>> deviceInfo::getLongitude() { return pairOf("getLongitude"); }

namespace {
// Package metadata of a desktop installation (no device extension to ask).
nlohmann::json& desktopBundle() {
    static nlohmann::json b = nlohmann::json::object();
    return b;
}
} // namespace

void deviceInfo::configure(const platform::Settings& settings) {
    const nlohmann::json b = settings.get("bundle");
    // Replaces the whole table. Anything but an object becomes an empty one, so that the lookup in
    // getBundleInfo() finds no key.
    desktopBundle() = b.is_object() ? b : nlohmann::json::object();
}

std::optional<std::string> deviceInfo::getBundleInfo(const std::string& key) {
    // This branch also serves a mobile edition without the extension: a missing key gives an empty
    // string here, but nullopt below. Numbers become text on both paths, so 12 gives "12".
    if (isWindows() || !open()) {
        // The installation's own settings stand in for the package's metadata.
        const auto it = desktopBundle().find(key);
        if (it == desktopBundle().end()) return std::string();
        if (it->is_string()) return it->get<std::string>();
        if (it->is_number()) return it->dump();
        return std::string();
    }
    auto v = call("getManifestMeta", {key});
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number()) return v.dump();
    return std::nullopt;
}

void deviceInfo::getNetworkStatus(const std::string& host) {
    if (!isWindows()) call("getNetwork", {host});
}

// ---- Android screen

int deviceInfo::androidInt(const std::string& method) {
    if (!isAndroid() || !open()) return 0;
    auto v = call(method);
    // A fractional number such as 1080.5 gives 0 and is not rounded.
    return v.is_number_integer() ? int(v.get<int64_t>()) : 0;
}

// False can mean that the extension said no, gave another type, or was not asked at all.
bool deviceInfo::androidFlag(const std::string& method, nlohmann::json args) {
    if (!isAndroid() || !open()) return false;
    auto v = call(method, std::move(args));
    return v.is_boolean() && v.get<bool>();
}

int deviceInfo::Width() { return androidInt("Width"); }
int deviceInfo::Height() { return androidInt("Height"); }
int deviceInfo::immersiveWidth() { return androidInt("immersiveWidth"); }
int deviceInfo::immersiveHeight() { return androidInt("immersiveHeight"); }
bool deviceInfo::isImmersiveModeSupported() { return androidFlag("isImmersiveModeSupported"); }
bool deviceInfo::immersiveMode(bool sticky) { return androidFlag("immersiveMode", {sticky}); }
bool deviceInfo::leanMode() { return androidFlag("leanMode"); }
bool deviceInfo::showSystemUI() { return androidFlag("showSystemUI"); }
bool deviceInfo::showUnderSystemUI() { return androidFlag("showUnderSystemUI"); }

// ---- life cycle

void deviceInfo::onResume() {
    if (!isWindows()) call("onResume");
}

void deviceInfo::GPS_Init() {
    if (isIOS() && !isWindows()) call("gps_init");
}

void deviceInfo::dispose() {
    State& s = state();
    // Unsubscribes only when the runtime still offers the same registry, since the stored pointer
    // may outlive it. Zeroing the id afterwards lets the next open() subscribe again, but the
    // handlers of the signals must be added anew.
    if (s.registry && s.listener && s.registry == registry()) s.registry->removeStatusListener(s.listener);
    s.listener = 0;
    s.registry = nullptr;
    productInformationReceived.removeAll();
    productInformationFailed.removeAll();
    restoreTransactionsComplete.removeAll();
    restoreTransactionsFailed.removeAll();
}

// ---- analytics

void deviceInfo::statistics(nlohmann::json args) {
    // args is an array whose first element names the kind of report, such as ["register", userId];
    // JSON payloads travel as text inside it.
    if (isWindows() || !open()) return;
    call("dataStatitics", std::move(args));
}

void deviceInfo::data_init() { statistics({"init"}); }
void deviceInfo::data_register(const std::string& userId) { statistics({"register", userId}); }
void deviceInfo::data_roleData(const nlohmann::json& json) { statistics({"roleData", json.dump()}); }
void deviceInfo::data_quest(const nlohmann::json& json) { statistics({"quest", json.dump()}); }

void deviceInfo::data_event(const std::string& eventName, const std::optional<nlohmann::json>& json) {
    // Without json an empty text fills the third place, so the array keeps three elements.
    statistics({"event", eventName, json ? json->dump() : std::string()});
}

void deviceInfo::data_paystart(const nlohmann::json& order) {
    State& s = state();
    std::string id;
    // A numeric orderId is stored as its JSON text: 42 becomes "42", which is what
    // data_payfinish() must be given. An order without the field is filed under an empty key,
    // which data_payfinish() refuses.
    if (auto it = order.find("orderId"); it != order.end()) id = it->is_string() ? it->get<std::string>() : it->dump();
    // Starting the same id again replaces the stored order. The order is kept even when
    // statistics() sends nothing.
    s.orders[id] = order;
    s.lastOrder = id;
    statistics({"paystart", order.dump()});
}

// One started order gives at most one finish, for the order that was paid:
// the matched one, not whichever started last.
void deviceInfo::data_payfinish(const std::string& orderId) {
    State& s = state();
    auto it = s.orders.find(orderId);
    if (orderId.empty() || it == s.orders.end()) return;
    // Copied before erase(), which invalidates the iterator; the iOS report still needs the
    // order's content.
    const nlohmann::json order = it->second;
    s.orders.erase(it);
    if (s.lastOrder == orderId) s.lastOrder.clear();
    if (isIOS()) statistics({"payfinish", order.dump()});
    else statistics({"payfinish", orderId});
}

// ---- role reports

void deviceInfo::setExtRoleData() {
    if (isWindows()) return;
    // roleData must be an object, as value() throws on other types. Leaving clears the flag, so
    // the next checkExtendData() with a complete role reports an entry again.
    if (roleData.value("_id", nlohmann::json()) == "leaveServer") boEnterServer = false;
    data_roleData(RoleReport::analytics(roleData));
}

// Reports the entry once and later calls as updates. With a complete role the first call turns
// boEnterServer from false to true and sends "enterServer"; the second finds the flag set and
// takes the other branch. Until the entry, an incomplete role sends nothing. The branches exclude
// each other, so one call gives at most one report.
void deviceInfo::checkExtendData() {
    if (!boEnterServer && RoleReport::complete(roleData)) {
        roleData["_id"] = "enterServer";
        boEnterServer = true;
        setExtRoleData();
    } else if (boEnterServer) {
        roleData["_id"] = "";
        setExtRoleData();
    }
}

// ---- notifications

void deviceInfo::dispatchDevice(const std::string& type, const std::string& data, std::any object) {
    if (!platform::Runtime::installed()) return;
    // The event is a local object, so a handler that needs its text or object later must copy it.
    DeviceEvent e(type, data, std::move(object));
    platform::Runtime::get().dispatchEvent(e);
}

void deviceInfo::onStatus(const std::string& code, const std::string& level) {
    // Errors stop here: a std::exception from decoding or from a handler becomes a warning and
    // does not reach the registry that called the listener.
    try {
        if (code == DeviceEvent::NSLOG) {
            platform::logInfo(kTag, "device: " + ostrel::Base64::decode(level));
        } else if (code == DeviceEvent::MUTE_CHANGE || code == DeviceEvent::ANDROID_WINDOW_FOCUS_IN ||
                   code == DeviceEvent::ANDROID_WINDOW_FOCUS_OUT) {
            dispatchDevice(code, level);
        } else if (code == DeviceEvent::NEWWORK_STATUS) {
            // dispatchDevice() returns quietly without a runtime, so the test is repeated before
            // get() below.
            dispatchDevice(code, level);
            // The start-up code hears network changes from the runtime.
            if (platform::Runtime::installed()) platform::Runtime::get().reportNetworkType(level);
        } else if (code == InternalMessages::fetchProductsSuccess || code == InternalMessages::fetchProductsFailed ||
                   code == InternalMessages::restoreTransactionsComplete ||
                   code == InternalMessages::restoreTransactionsFailed ||
                   code == InternalMessages::transactionPurchased || code == InternalMessages::transactionFailed ||
                   code == InternalMessages::transactionRestored) {
            onPurchaseStatus(code, level);
        } else {
            platform::logInfo(kTag, "an unknown notification \"" + code + "\"");
        }
    } catch (const std::exception& e) {
        platform::logWarn(kTag, "the notification \"" + code + "\" could not be handled: " + e.what());
    }
}

void deviceInfo::reset() {
    // Must run first: it needs the registry and listener id that the assignment below wipes out,
    // or the listener would stay subscribed.
    dispose();
    State& s = state();
    // Also forgets the cached app id and the unfinished orders, which dispose() keeps.
    s = State{};
    roleData = nlohmann::json::object();
    boEnterServer = false;
    completedPurchases.clear();
    failedPurchases.clear();
    restoredPurchases.clear();
}

} // namespace client
