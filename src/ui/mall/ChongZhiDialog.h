#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "component/VzDialog.h"
#include "platform/Http.h"

namespace client {

struct IAPTransaction;
class control;
class RequestController;
class VzPanel;
class VzTouchSheet;
namespace platform {
class Settings;
}

#if defined(CLIENT_TEST_CHARGE)
#define CLIENT_CHARGETEST_FLAG static inline bool chargetest = false;
#else
// Release builds have no test-charge mode: every order is its pack's price.
#define CLIENT_CHARGETEST_FLAG static constexpr bool chargetest = false;
#endif

// The top-up dialog and the payment road. The dialog shows the yuanbao
// balance and the server's packs four to a row; a tap on a price starts the
// payment of that pack by web pay (the channel's page in the browser), the
// store's in-app purchase (with the receipt check) or the channel SDK's pay,
// the last two after the payment service made an order. The dialog never
// credits anything: the game server raises the balance once the payment
// service confirmed the payment, and a rise that matches a pending order
// reports that order's finish.
//
// Nothing of a payment that failed is reported as done: an order id must be
// a 2xx answer of a well-formed id that is none of the
// service's failure words, a receipt check must answer status 0, and
// a store transaction stays unfinished (delivered again) until it passed.
class ChongZhiDialog : public VzDialog {
public:
    static constexpr int BTN_CLOSE = 3, LABEL_BALANCE = 6, SHEET = 8, CELL_TEMPLATE = 9, LABEL_YB = 10, BTN_PRICE = 14,
                         TAG = 16, HIDDEN = 17, LABEL_TAG = 18, SPINNER = 20, YB_HOLDER = 21;
    static constexpr int CELL_PITCH_X = 245, CELL_PITCH_Y = 230, COLUMNS = 4;
    static constexpr int SPIN_DELAY_MS = 66, BUSY_LIMIT_MS = 8000;
    static constexpr int64_t ORDER_LIFE_MS = 300000;
    static constexpr const char* NAME = "ChongZhiDialog";
    static constexpr const char* LAYOUT = "ui_chong";

    struct Pack {
        int type = 0, rmb = 0, yb = 0, index = 0, status = 0;
        std::string per;
    };
    // One tier: price in yuan, its yuanbao and fen, the web-pay charge text.
    struct Tier {
        int rmb;
        int amount;
        const char* charge;
    };
    static const std::vector<Tier> TIERS;

    // The payment's settings ("payment.*"): the service, the channel labels,
    // product-id prefixes, application ids and the token channel's key.
    struct Config {
        std::string service;
        // The client's address rule ("http.plainHttpHosts"), for the service
        // and the web-pay page.
        platform::AddressRule addresses;
        std::vector<std::string> storeFamily; // two labels, the second containing the first
        std::string secondStore, plainWeb, plainWebSister, edition, yuanPriced, tokenWeb, userQuery2;
        std::vector<std::string> neverWeb;
        std::string storePrefix, secondStorePrefix, plainWebPrefix, sisterPrefix, yuanPrefix;
        std::vector<std::string> editionPrefixes; // default, then one per edition application id
        std::vector<std::string> editionAppIds;
        std::string tokenAppKey;
    };
    static void configure(const platform::Settings& settings);
    static inline Config config;

    static inline std::shared_ptr<ChongZhiDialog> instance;
    static ChongZhiDialog& getme();
    static void registerMaker();

    // The packs answer ("1+pack+pack...").
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    bool hasCloseBtn() const override { return true; }
    void dispose() override;
    void CloseWin();

    // The busy state of the open dialog (nothing without one).
    static void lockCell(bool on);
    static bool busy() { return instance && instance->isNoTouch; }
    // Busy off; a result other than 0 also tells the player the payment failed.
    static void UpdatedTransactions(int result);

    // A tap on a pack's price.
    void oncharge(const Pack& pack);
    // Starts an order for the pack with the store product id. False when the
    // pack's price allows no order (0 or less, or too many fen for the SDK's
    // amount): nothing started, the order error shown.
    static bool pay(const Pack& payData, const std::string& productID = "");
    // Every rise of the yuanbao balance, before it is stored.
    static void checkFinishPay(uint32_t moneyValue);
    // The channel SDK's pay answer: code 1 reports the pending order as finished.
    static void onSdkPay(int code);

    // The store's results (the device extension's events).
    static void purchaseComplete(const std::shared_ptr<IAPTransaction>& t);
    static void purchaseFailed();
    static void purchaseRestored();

    // The web-pay address of a pack for the channel ("" for none).
    std::string webPayAddress(const Pack& pack) const;
    // The product id the channel rules give a pack (before the product file).
    static std::string productIdFor(const Pack& pack, const std::string& label);

    // What the dialog shows (tests and the play road read it).
    const std::vector<Pack>& packs() const { return m_packs; }
    int amountLimit = -1;
    bool isNoTouch = false;
    std::shared_ptr<VzPanel> cell(int i) const;
    int cellCount() const;

    struct PendingOrder {
        nlohmann::json record;
        int64_t time = 0;
    };
    static inline bool lock = false;
    static inline int _count = 0;
    static inline std::string _productID;
    static inline bool _isIAP = false;
    static inline bool iapInited = false;
    static inline std::string currentOrderId;
    CLIENT_CHARGETEST_FLAG
    static inline std::map<std::string, PendingOrder> orders;
    // The last rise handed to the match (0: none yet).
    static inline uint32_t lastRise = 0;
    static void reset();

    std::vector<std::string> m_productsArr;
    std::map<std::string, std::string> m_productsMap;
    bool productsPresent = false;

protected:
    void LoadokInit() override;

private:
    void showBalance();
    void loadPayConfig();
    void loadProducts();
    void prepareStore();
    void showLst();
    void playload(bool on);
    void spin(int calls, int delay);
    void requestPay(const Pack& pack);
    static void ongetOrdercomplete(RequestController& r, bool ok);
    static void checkReceipt(const std::shared_ptr<IAPTransaction>& t);

    std::vector<Pack> m_packs;
    std::vector<std::shared_ptr<VzPanel>> m_cells;
    std::shared_ptr<VzPanel> loadpanel;
    std::shared_ptr<VzPanel> m_template;
    uint64_t m_goldListener = 0;
    std::weak_ptr<control> m_goldSource;
};

} // namespace client
