// The store's in-app purchase through the device extension (iOS only).
#include "com/ostrel/deviceInfo.h"
#include "com/ostrel/event/DeviceEvent.h"
#include "com/ostrel/inAppPurchase/IAPTransactionState.h"
#include "com/ostrel/inAppPurchase/NativeMethods.h"
#include "platform/Log.h"

namespace client {

namespace {

constexpr const char* kTag = "iap";

// The bridge's own listeners of one product request: they log the answer and
// then take themselves off both product signals.
using ProductsFn = std::function<void(const std::vector<IAPProduct>&)>;
using FailedFn = std::function<void()>;
// These own the listeners: a signal keeps only a weak reference, so a listener held nowhere else
// would be gone before the answer came.
std::shared_ptr<ProductsFn> logProducts;
std::shared_ptr<FailedFn> logProductsFailed;

void dropProductLog() {
    if (logProducts) deviceInfo::productInformationReceived.remove(logProducts);
    if (logProductsFailed) deviceInfo::productInformationFailed.remove(logProductsFailed);
}

void listenForProductLog() {
    // The function objects are made once and reused. Since a signal ignores a listener it already
    // has, two requests sent before an answer still log that answer once.
    if (!logProducts) {
        logProducts = std::make_shared<ProductsFn>([](const std::vector<IAPProduct>& products) {
            for (const IAPProduct& p : products)
                platform::logInfo(kTag, "product " + p.id + " | " + p.title + " | " + p.desc + " | " +
                                            std::to_string(p.price) + " | " + p.formattedPrice + " | " + p.priceLocale);
            // Leaves both signals, not just the one that fired; otherwise the failure listener
            // would stay behind and log for a later request.
            dropProductLog();
        });
        logProductsFailed = std::make_shared<FailedFn>([] {
            platform::logInfo(kTag, "the product information did not come");
            dropProductLog();
        });
    }
    deviceInfo::productInformationReceived.add(logProducts);
    deviceInfo::productInformationFailed.add(logProductsFailed);
}

} // namespace

void deviceInfo::IAP_Init() {
    if (isIOS() && open()) call(NativeMethods::init);
}

bool deviceInfo::IAP_canMakePayments() {
    if (!isIOS() || !open()) return false;
    auto v = call(NativeMethods::canMakePayments);
    // An answer that is not a boolean, null included, counts as no; get<bool>() would throw on it.
    return v.is_boolean() && v.get<bool>();
}

void deviceInfo::IAP_getProducts(const std::vector<std::string>& ids) {
    listenForProductLog();
    if (!isIOS() || !open()) return;
    // Nothing to ask the store: the listeners get an empty list at once, within this call, and the
    // native side is not involved.
    if (ids.empty()) {
        productInformationReceived.dispatch({});
        return;
    }
    call(NativeMethods::getProductInformation, {ids});
}

void deviceInfo::IAP_purchaseProduct(const std::string& productId, int quantity) {
    if (!isIOS() || !open() || productId.empty() || quantity <= 0) return;
    call(NativeMethods::purchaseProduct, {productId, quantity});
}

bool deviceInfo::IAP_finishTransaction(const std::string& transactionId) {
    if (!isIOS() || !open() || transactionId.empty()) return false;
    auto v = call(NativeMethods::finishTransaction, {transactionId});
    // Erased whatever the extension answered. finishAll() relies on its own copy to put an
    // unconfirmed purchase back.
    completedPurchases.erase(transactionId);
    return v.is_boolean() && v.get<bool>();
}

void deviceInfo::IAP_restorePurchases() {
    if (isIOS() && open()) call(NativeMethods::restoreTransactions);
}

std::vector<std::shared_ptr<IAPTransaction>> deviceInfo::IAP_getCurrentTransactions() {
    std::vector<std::shared_ptr<IAPTransaction>> out;
    if (!isIOS() || !open()) return out;
    auto v = call(NativeMethods::getCurrentTransactions);
    if (!v.is_array()) return out;
    for (const auto& e : v)
        if (auto t = IAPTransaction::fromJson(e)) out.push_back(t);
    return out;
}

namespace {

// Finishes each transaction of one map. The ids are copied first because IAP_finishTransaction()
// erases from completedPurchases, which may be the very map being walked. Example:
// completedPurchases holds "a" and "b" and only "a" is confirmed. Both are erased by the finish
// call, then "b" is put back from t. In the failed and restored maps an unconfirmed entry simply
// stays, as nothing has erased it.
void finishAll(deviceInfo::TransactionMap& map) {
    std::vector<std::string> ids;
    for (const auto& [id, t] : map) ids.push_back(id);
    for (const auto& id : ids) {
        // The id may have left the map since the list was taken, so it is looked up again.
        auto keep = map.find(id);
        if (keep == map.end()) continue;
        auto t = keep->second;
        if (deviceInfo::IAP_finishTransaction(id)) map.erase(id);
        else if (&map == &deviceInfo::completedPurchases) map[id] = t; // only a confirmed finish drops it
    }
}

} // namespace

void deviceInfo::finishCompletePurchases() { finishAll(completedPurchases); }
void deviceInfo::finishFailedPurchases() { finishAll(failedPurchases); }
void deviceInfo::finishRestoredPurchases() { finishAll(restoredPurchases); }

// Turns one notification into a signal or a device event. The meaning of level depends on the
// code: for stored products and transactions it is the argument that fetches them, for a failed
// restore it is handed to the listeners as it is.
void deviceInfo::onPurchaseStatus(const std::string& code, const std::string& level) {
    if (code == InternalMessages::fetchProductsSuccess || code == InternalMessages::fetchProductsFailed) {
        if (code == InternalMessages::fetchProductsFailed) return productInformationFailed.dispatch();
        auto v = call(NativeMethods::getStoredProductInformation, {level});
        if (!v.is_array()) {
            platform::logWarn(kTag, "the stored products are not a list");
            return productInformationFailed.dispatch();
        }
        return productInformationReceived.dispatch(IAPProduct::listFromJson(v));
    }
    if (code == InternalMessages::restoreTransactionsComplete) return restoreTransactionsComplete.dispatch();
    if (code == InternalMessages::restoreTransactionsFailed) return restoreTransactionsFailed.dispatch(level);

    std::shared_ptr<IAPTransaction> t = IAPTransaction::fromJson(call(NativeMethods::getStoredTransaction, {level}));
    // The maps are keyed by id, so a transaction without one is treated as no transaction.
    if (t && t->id.empty()) t.reset();
    if (t) t->output();
    if (code == InternalMessages::transactionPurchased) {
        if (!t) return platform::logWarn(kTag, "a purchase without a stored transaction; ignored");
        // Recorded before the event goes out, so a listener that calls IAP_finishTransaction()
        // while handling it finds the entry and removes it.
        completedPurchases[t->id] = t;
        // The receipt bytes are copied unchanged into the string; a missing receipt becomes an
        // empty one.
        const std::string receipt = t->receipt ? std::string(t->receipt->begin(), t->receipt->end()) : std::string();
        dispatchDevice(DeviceEvent::transactionPurchased, receipt, t);
    } else if (code == InternalMessages::transactionFailed) {
        // Unlike the other two cases, a failure without a stored transaction is still reported,
        // with an empty std::any in its place.
        if (t) failedPurchases[t->id] = t;
        // The listeners see the failure before the store is told it is finished.
        dispatchDevice(DeviceEvent::transactionFailed, level, t ? std::any(t) : std::any());
        // Goes through the whole map, so earlier failures whose finish was not confirmed are tried
        // again here.
        finishFailedPurchases();
    } else if (code == InternalMessages::transactionRestored) {
        if (!t) return platform::logWarn(kTag, "a restored purchase without a stored transaction; ignored");
        restoredPurchases[t->id] = t;
        dispatchDevice(DeviceEvent::transactionRestored, level, t);
    }
}

} // namespace client
