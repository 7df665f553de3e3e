#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "com/ostrel/inAppPurchase/IAPProduct.h"
#include "com/ostrel/inAppPurchase/IAPTransaction.h"
#include "com/ostrel/inAppPurchase/signals/SignalBase.h"

namespace client::platform {
class Settings;
}

namespace client {

// The bridge to the device extension "com.ostrel.deviceInfo": identifiers,
// screen, location, package metadata, analytics and the store's in-app
// purchase. Everything is static. On the desktop edition (Windows and Mac
// count alike), and while the extension is not installed, no native call is
// made and every operation gives its fixed answer. The extension's
// notifications become DeviceEvents on the runtime.
class deviceInfo {
public:
    static constexpr const char* kExtension = "com.ostrel.deviceInfo";
    static constexpr const char* kNoContext = "context is null";

    // Platform tests, chosen by the edition setting.
    static bool isWindows();
    static bool isIOS();
    static bool isAndroid();
    static bool isSupported();

    // Identifiers and device texts.
    static std::string getDeviceid();
    static std::string getMacAddress();
    static std::string getIMSI();
    static std::string getOSVersion();
    static std::string getHardware();
    static std::string getDevicePower();
    static uint32_t getSystemTime();
    static bool getDeviceMute();
    static std::string getDeviceModel();
    static std::string getDeviceBuildVersion();
    static std::string getADIdentifier();
    static std::string getIDFV();
    static std::string getAppID();
    static std::string getOS();
    // [cell id, position]; none on desktops or when the answer has no "|".
    static std::optional<std::pair<std::string, std::string>> getBaseStation();
    // [latitude, longitude].
    static std::optional<std::pair<std::string, std::string>> getLongitude();
    // A metadata value of the package; none when it has no such key, "" on desktops.
    static std::optional<std::string> getBundleInfo(const std::string& key);
    // A desktop installation's metadata: the setting "bundle" (key -> value).
    static void configure(const platform::Settings& settings);
    static void getNetworkStatus(const std::string& host);

    // Android screen; 0 or false elsewhere.
    static int Width();
    static int Height();
    static int immersiveWidth();
    static int immersiveHeight();
    static bool isImmersiveModeSupported();
    static bool immersiveMode(bool sticky = true);
    static bool leanMode();
    static bool showSystemUI();
    static bool showUnderSystemUI();

    static void onResume();
    static void GPS_Init();
    static void dispose();

    // Analytics.
    static void data_init();
    static void data_register(const std::string& userId);
    static void data_roleData(const nlohmann::json& json);
    static void data_paystart(const nlohmann::json& order);
    // Reports the finish of that started order (once; nothing for an order not started).
    static void data_payfinish(const std::string& orderId);
    static void data_quest(const nlohmann::json& json);
    static void data_event(const std::string& eventName, const std::optional<nlohmann::json>& json);

    // The analytics role object and its reports.
    static nlohmann::json roleData;
    static bool boEnterServer;
    static void setExtRoleData();
    static void checkExtendData();

    // In-app purchase (iOS with the extension only).
    static void IAP_Init();
    static bool IAP_canMakePayments();
    static void IAP_getProducts(const std::vector<std::string>& ids);
    static void IAP_purchaseProduct(const std::string& productId, int quantity = 1);
    static bool IAP_finishTransaction(const std::string& transactionId);
    static void IAP_restorePurchases();
    static std::vector<std::shared_ptr<IAPTransaction>> IAP_getCurrentTransactions();
    static void finishCompletePurchases();
    static void finishFailedPurchases();
    static void finishRestoredPurchases();

    using TransactionMap = std::map<std::string, std::shared_ptr<IAPTransaction>>;
    static TransactionMap completedPurchases;
    static TransactionMap failedPurchases;
    static TransactionMap restoredPurchases;
    static IAPSignal1<std::vector<IAPProduct>> productInformationReceived;
    static IAPSignal0 productInformationFailed;
    static IAPSignal0 restoreTransactionsComplete;
    static IAPSignal1<std::string> restoreTransactionsFailed;

    // One notification of the extension (the registry's listener calls it).
    static void onStatus(const std::string& code, const std::string& level);

    // Forgets every class-wide value (tests).
    static void reset();

private:
    static bool open();
    static nlohmann::json call(const std::string& method, nlohmann::json args = nlohmann::json::array());
    static std::string textOf(const std::string& method, const std::string& otherwise);
    static std::optional<std::pair<std::string, std::string>> pairOf(const std::string& method);
    static bool androidFlag(const std::string& method, nlohmann::json args = nlohmann::json::array());
    static int androidInt(const std::string& method);
    static void statistics(nlohmann::json args);
    static void onPurchaseStatus(const std::string& code, const std::string& level);
    static void dispatchDevice(const std::string& type, const std::string& data, std::any object = {});
};

} // namespace client
