/*
 * Asks the native device extension for facts about the device and supplies a fallback where it
 * can't answer. Requests to it go through call(), which yields a null value on the desktop or
 * without the extension, so callers need only test the type of the answer. The application id and
 * the role data are shared static state that lasts until reset().
 */
#include "sdk/deviceInfo.h"

#include "engine/SystemUtil.h"
#include "platform/NativeExtensions.h"
#include "platform/Runtime.h"

namespace client {

namespace {

// The optional tells "not asked yet" from "asked and got an empty id".
std::optional<std::string>& cachedAppId() {
    static std::optional<std::string> id;
    return id;
}

platform::NativeExtensions* extensions() {
    return platform::Runtime::installed() ? platform::Runtime::get().service<platform::NativeExtensions>() : nullptr;
}

} // namespace

nlohmann::json deviceInfo::roleData = nlohmann::json::object();

bool deviceInfo::isSupported() {
    auto* ext = extensions();
    return ext && ext->installed(kExtension);
}

// The desktop counts as Windows here, whatever system it runs; isAndroid() gives way to this
// answer.
bool deviceInfo::isWindows() {
    auto& util = SystemUtil::getme();
    return util.isDesktop() || util.isWindows();
}

bool deviceInfo::isAndroid() { return !isWindows() && SystemUtil::getme().isAndroid(); }

bool deviceInfo::isIOS() { return SystemUtil::getme().isIOS(); }

// Once isSupported() holds, extensions() is known to be non-null, so the result can be used
// directly.
nlohmann::json deviceInfo::call(const std::string& method, const nlohmann::json& args) {
    if (isWindows() || !isSupported()) return nullptr;
    return extensions()->call(kExtension, method, args);
}

std::string deviceInfo::text(const std::string& method) {
    if (isWindows() || !isSupported()) return kNoContext;
    auto v = call(method);
    return v.is_string() ? v.get<std::string>() : std::string(kNoContext);
}

// Splits at the first bar: "a|b|c" gives "a" and "b|c", and "|" gives two empty strings. Text
// without a bar gives no pair.
std::optional<std::pair<std::string, std::string>> deviceInfo::pair(const std::string& method) {
    auto v = call(method);
    if (!v.is_string()) return std::nullopt;
    const std::string s = v.get<std::string>();
    const auto bar = s.find('|');
    if (s.empty() || bar == std::string::npos) return std::nullopt;
    return std::make_pair(s.substr(0, bar), s.substr(bar + 1));
}

std::string deviceInfo::getAppID() {
    if (cachedAppId()) return *cachedAppId();
    std::string id;
    auto v = call("getAppID");
    if (v.is_string()) id = v.get<std::string>();
    else id = SystemUtil::getme().applicationId();
    // The fallback id is kept as well, so an extension that turns up later is not asked until
    // reset() clears the cache.
    cachedAppId() = id;
    return id;
}

void deviceInfo::data_init() { call("data_init"); }

void deviceInfo::data_register(const std::string& account) { call("data_register", account); }

void deviceInfo::onResume() { call("onResume"); }

// Zero stands for "not known": off Android, or when the answer is not an integer.
int deviceInfo::Width() {
    if (!isAndroid()) return 0;
    auto v = call("getWidth");
    return v.is_number_integer() ? v.get<int>() : 0;
}

int deviceInfo::Height() {
    if (!isAndroid()) return 0;
    auto v = call("getHeight");
    return v.is_number_integer() ? v.get<int>() : 0;
}

std::string deviceInfo::getMacAddress() { return text("getMacAddress"); }
std::string deviceInfo::getHardware() { return text("getHardware"); }
std::string deviceInfo::getDeviceid() { return text("getDeviceid"); }
std::string deviceInfo::getIMSI() { return text("getIMSI"); }
std::string deviceInfo::getOSVersion() { return text("getOSVersion"); }
std::optional<std::pair<std::string, std::string>> deviceInfo::getLongitude() { return pair("getLongitude"); }
std::optional<std::pair<std::string, std::string>> deviceInfo::getBaseStation() { return pair("getBaseStation"); }
// Read from SystemUtil, so it has an answer on the desktop and without the extension too.
std::string deviceInfo::getOS() { return SystemUtil::getme().SystemVersion().empty() ? "unknown" : SystemUtil::getme().SystemVersion(); }

std::string deviceInfo::getDeviceModel() {
    auto v = call("getDeviceModel");
    // Falls back to an empty string, unlike the getters built on text(), which give kNoContext.
    return v.is_string() ? v.get<std::string>() : std::string();
}

void deviceInfo::setExtRoleData() {
    if (isWindows()) return;
    // Sends roleData as it stands, so its fields must be filled in beforehand.
    call("setExtRoleData", roleData);
}

void deviceInfo::reset() {
    cachedAppId().reset();
    roleData = nlohmann::json::object();
}

} // namespace client
