#pragma once
// Payment peers for test and play builds, where neither the phone store nor
// a channel's SDK exists: a store that answers the device extension's
// purchase calls, and a channel pay that notifies the channel's payment
// address as the channel's servers would. Each wraps the scripted extension
// of the same name, which keeps answering every other method.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Http.h"
#include "platform/NativeExtensions.h"

namespace client::platform {

// The store. Each purchase gets a new transaction id ("T1", "T2", ...) and a
// receipt of bytes that are not UTF-8, and ends as the next of its
// outcomes (the last one repeats): "purchased", "failed", "noreceipt" (a
// purchase whose receipt is missing) or "again" (purchased, and delivered a
// second time). A purchased transaction that is not finished is delivered
// again at the next start of the store, as a real store does.
//
// From JSON: {"outcomes": ["purchased"]}.
class StoreStandIn final : public NativeExtension {
public:
    struct Transaction {
        std::string id, productId;
        int quantity = 1;
        int state = 1; // 1 purchased, 2 failed
        bool hasReceipt = true;
        Bytes receipt;
        bool finished = false;
    };

    StoreStandIn(std::shared_ptr<NativeExtension> others, std::vector<std::string> outcomes);
    static std::shared_ptr<StoreStandIn> fromJson(std::shared_ptr<NativeExtension> others, const nlohmann::json& script,
                                                  std::string* error);

    nlohmann::json call(const std::string& method, const nlohmann::json& args) override;
    void attach(Emit emit) override;

    const std::map<std::string, Transaction>& transactions() const { return transactions_; }
    // The receipt bytes the store gives transaction number n (from 1).
    static Bytes receiptFor(const std::string& id);

private:
    nlohmann::json stored(const std::string& id) const;
    std::shared_ptr<NativeExtension> others_;
    std::vector<std::string> outcomes_;
    size_t purchases_ = 0;
    std::map<std::string, Transaction> transactions_;
    Emit emit_;
};

// The channel pay. A call of the pay method is recorded; the callback
// information and the amount are posted to the callback address (form
// fields "callbackInfo" and "amount"), and when that answer comes the
// outcome is reported: "success", "failure" or "cancel" (the channel's own
// cancel message). The notification goes to an address the client's rule
// allows only.
//
// From JSON: {"outcome": "success", "notify": true}.
class ChannelPayStandIn final : public NativeExtension {
public:
    struct Codes {
        std::string payMethod, success, failure, cancelMessage;
    };
    struct Pay {
        nlohmann::json args;
    };

    ChannelPayStandIn(std::shared_ptr<NativeExtension> others, Codes codes, std::string outcome, bool notify,
                      AddressRule addresses);
    static std::shared_ptr<ChannelPayStandIn> fromJson(std::shared_ptr<NativeExtension> others, Codes codes,
                                                       const nlohmann::json& script, AddressRule addresses,
                                                       std::string* error);

    nlohmann::json call(const std::string& method, const nlohmann::json& args) override;
    void attach(Emit emit) override;
    const std::vector<Pay>& pays() const { return pays_; }

private:
    void report();
    std::shared_ptr<NativeExtension> others_;
    Codes codes_;
    std::string outcome_;
    bool notify_ = true;
    std::vector<Pay> pays_;
    AddressRule addresses_;
    std::unique_ptr<HttpClient> http_;
    Emit emit_;
};

} // namespace client::platform
