/*
 * Holds the exact texts exchanged with the device extension: the method names given to call() and
 * the status codes that onPurchaseStatus() compares with each notification. Both are matched as
 * whole strings, so a spelling changed here alone breaks the link with the native side.
 */
#pragma once

namespace client {

// The device extension's purchase calls.
struct NativeMethods {
    static constexpr const char* init = "IAP_init";
    static constexpr const char* canMakePayments = "IAP_canMakePayments";
    static constexpr const char* getProductInformation = "IAP_getProductInformation";
    // Called after a fetchProductsSuccess notification, with that notification's level as its
    // argument, to collect the product list.
    static constexpr const char* getStoredProductInformation = "IAP_getStoredProductInformation";
    static constexpr const char* purchaseProduct = "IAP_purchaseProduct";
    static constexpr const char* finishTransaction = "IAP_finishTransaction";
    static constexpr const char* restoreTransactions = "IAP_restoreTransactions";
    static constexpr const char* getCurrentTransactions = "IAP_getCurrentTransactions";
    // Takes a notification's level as its argument; the answer is the transaction that the
    // notification is about.
    static constexpr const char* getStoredTransaction = "IAP_getStoredTransaction";
};

// The purchase status codes of the device extension's notifications.
struct InternalMessages {
    static constexpr const char* fetchProductsSuccess = "fetchProductsSuccess";
    static constexpr const char* fetchProductsFailed = "fetchProductsFailed";
    static constexpr const char* restoreTransactionsComplete = "restoreTransactionsComplete";
    static constexpr const char* restoreTransactionsFailed = "restoreTransactionsFailed";
    static constexpr const char* purchaseProductFailed = "purchaseProductFailed";
    static constexpr const char* transactionPurchased = "transactionPurchased";
    static constexpr const char* transactionFailed = "transactionFailed";
    static constexpr const char* transactionRestored = "transactionRestored";
};

} // namespace client
