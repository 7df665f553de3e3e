#pragma once
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace client {

// The bridge to the device extension (the native extension named "device").
// On desktops, or where the extension is not installed, every query gives its
// "no device" answer. Everything is static.
class deviceInfo {
public:
    static constexpr const char* kExtension = "device";
    static constexpr const char* kNoContext = "context is null";

    static bool isSupported();
    static bool isWindows(); // Windows and Mac: the desktop edition
    static bool isAndroid();
    static bool isIOS();

    // The application id: the extension's, kept after the first read; on
    // desktops or without the extension the application's own id.
    static std::string getAppID();
    static void data_init();
    static void data_register(const std::string& account);
    static void onResume();
    // The screen size the extension reports on Android; 0 elsewhere.
    static int Width();
    static int Height();

    static std::string getMacAddress();
    static std::string getHardware();
    static std::string getDeviceid();
    static std::string getIMSI();
    static std::string getOSVersion();
    // [latitude, longitude], or none.
    static std::optional<std::pair<std::string, std::string>> getLongitude();
    // [cell id, cell position], or none.
    static std::optional<std::pair<std::string, std::string>> getBaseStation();
    static std::string getOS();
    static std::string getDeviceModel();

    // The analytics role object and its report.
    static nlohmann::json roleData;
    static void setExtRoleData();

    static void reset();

private:
    static nlohmann::json call(const std::string& method, const nlohmann::json& args = nullptr);
    static std::string text(const std::string& method);
    static std::optional<std::pair<std::string, std::string>> pair(const std::string& method);
};

} // namespace client
