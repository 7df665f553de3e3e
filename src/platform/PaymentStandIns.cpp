#include "platform/PaymentStandIns.h"

#include "platform/Digest.h"
#include "platform/Log.h"

namespace client::platform {

namespace {

constexpr const char* kTag = "payment-stand-in";

std::string firstText(const nlohmann::json& args, size_t i = 0)
{
    if (!args.is_array() || args.size() <= i || !args[i].is_string()) return {};
    return args[i].get<std::string>();
}

} // namespace

// ---------------------------------------------------------------- store

StoreStandIn::StoreStandIn(std::shared_ptr<NativeExtension> others, std::vector<std::string> outcomes)
    : others_(std::move(others)), outcomes_(std::move(outcomes))
{
    if (outcomes_.empty()) outcomes_.push_back("purchased");
}

std::shared_ptr<StoreStandIn> StoreStandIn::fromJson(std::shared_ptr<NativeExtension> others, const nlohmann::json& script,
                                                     std::string* error)
{
    std::vector<std::string> outcomes;
    if (!script.is_object()) {
        if (error) *error = "the store is an object";
        return nullptr;
    }
    if (auto o = script.find("outcomes"); o != script.end()) {
        if (!o->is_array()) {
            if (error) *error = "\"outcomes\" is a list";
            return nullptr;
        }
        for (const auto& v : *o) {
            const std::string s = v.is_string() ? v.get<std::string>() : std::string();
            if (s != "purchased" && s != "failed" && s != "noreceipt" && s != "again") {
                if (error) *error = "an outcome is purchased, failed, noreceipt or again";
                return nullptr;
            }
            outcomes.push_back(s);
        }
    }
    return std::make_shared<StoreStandIn>(std::move(others), std::move(outcomes));
}

void StoreStandIn::attach(Emit emit)
{
    emit_ = emit;
    if (others_) others_->attach(std::move(emit));
}

Bytes StoreStandIn::receiptFor(const std::string& id)
{
    // A lone continuation byte, an invalid lead byte and a zero: no UTF-8 reader keeps these whole.
    Bytes b = {0xFF, 0x80, 0x00, 0xC3, 0x28};
    for (char c : "receipt-" + id) b.push_back(uint8_t(c));
    b.push_back(0xFE);
    return b;
}

nlohmann::json StoreStandIn::stored(const std::string& id) const
{
    auto it = transactions_.find(id);
    if (it == transactions_.end()) return nullptr;
    const Transaction& t = it->second;
    nlohmann::json j = {{"id", t.id}, {"productId", t.productId}, {"productQuantity", t.quantity}, {"state", t.state}};
    if (t.hasReceipt) j["receipt"] = base64Encode(t.receipt);
    if (t.state == 2) j["error"] = {{"id", 2}, {"message", "payment refused"}};
    return j;
}

nlohmann::json StoreStandIn::call(const std::string& method, const nlohmann::json& args)
{
    auto send = [this](const char* code, const std::string& level) {
        if (emit_) emit_(code, level);
    };
    if (method == "IAP_init") {
        // A started store delivers again what was bought and never finished.
        for (const auto& [id, t] : transactions_)
            if (t.state == 1 && !t.finished) send("transactionPurchased", id);
        return true;
    }
    if (method == "IAP_canMakePayments") return true;
    if (method == "IAP_getProductInformation") {
        send("fetchProductsSuccess", "products");
        return nullptr;
    }
    if (method == "IAP_getStoredProductInformation") return nlohmann::json::array();
    if (method == "IAP_purchaseProduct") {
        const std::string product = firstText(args);
        if (product.empty()) return nullptr;
        const std::string outcome = outcomes_[std::min(purchases_, outcomes_.size() - 1)];
        Transaction t;
        t.id = "T" + std::to_string(++purchases_);
        t.productId = product;
        t.state = outcome == "failed" ? 2 : 1;
        t.hasReceipt = outcome != "noreceipt";
        if (t.hasReceipt) t.receipt = receiptFor(t.id);
        const std::string id = t.id;
        transactions_[id] = std::move(t);
        logInfo(kTag, "purchase " + id + " of " + product + ": " + outcome);
        send(outcome == "failed" ? "transactionFailed" : "transactionPurchased", id);
        if (outcome == "again") send("transactionPurchased", id);
        return nullptr;
    }
    if (method == "IAP_getStoredTransaction") return stored(firstText(args));
    if (method == "IAP_finishTransaction") {
        auto it = transactions_.find(firstText(args));
        if (it == transactions_.end()) return false;
        it->second.finished = true;
        return true;
    }
    if (method == "IAP_getCurrentTransactions") {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [id, t] : transactions_)
            if (!t.finished) list.push_back(stored(id));
        return list;
    }
    if (method == "IAP_restoreTransactions") {
        send("restoreTransactionsComplete", "");
        return nullptr;
    }
    return others_ ? others_->call(method, args) : nlohmann::json();
}

// ---------------------------------------------------------------- channel pay

ChannelPayStandIn::ChannelPayStandIn(std::shared_ptr<NativeExtension> others, Codes codes, std::string outcome, bool notify,
                                     AddressRule addresses)
    : others_(std::move(others)), codes_(std::move(codes)), outcome_(std::move(outcome)), notify_(notify),
      addresses_(std::move(addresses))
{
}

std::shared_ptr<ChannelPayStandIn> ChannelPayStandIn::fromJson(std::shared_ptr<NativeExtension> others, Codes codes,
                                                               const nlohmann::json& script, AddressRule addresses,
                                                               std::string* error)
{
    if (!script.is_object()) {
        if (error) *error = "the channel pay is an object";
        return nullptr;
    }
    const std::string outcome = script.value("outcome", std::string("success"));
    if (outcome != "success" && outcome != "failure" && outcome != "cancel") {
        if (error) *error = "\"outcome\" is success, failure or cancel";
        return nullptr;
    }
    return std::make_shared<ChannelPayStandIn>(std::move(others), std::move(codes), outcome, script.value("notify", true),
                                               std::move(addresses));
}

void ChannelPayStandIn::attach(Emit emit)
{
    emit_ = emit;
    if (others_) others_->attach(std::move(emit));
}

void ChannelPayStandIn::report()
{
    if (!emit_) return;
    if (outcome_ == "success") emit_(codes_.success, "pay success");
    else if (outcome_ == "cancel") emit_(codes_.failure, codes_.cancelMessage);
    else emit_(codes_.failure, "pay failure");
}

nlohmann::json ChannelPayStandIn::call(const std::string& method, const nlohmann::json& args)
{
    if (method != codes_.payMethod) return others_ ? others_->call(method, args) : nlohmann::json();
    pays_.push_back({args});
    // The pay call's arguments: total (fen), unit name, count, callback information, callback address.
    const std::string info = firstText(args, 3), address = firstText(args, 4);
    const int64_t total = args.is_array() && !args.empty() && args[0].is_number_integer() ? args[0].get<int64_t>() : 0;
    if (!notify_ || outcome_ != "success" || address.empty()) {
        report();
        return nullptr;
    }
    if (!http_) http_ = std::make_unique<HttpClient>(addresses_);
    const std::string body = "callbackInfo=" + urlEncode(info) + "&amount=" + std::to_string(total);
    http_->post(address, body, "application/x-www-form-urlencoded", [this](const HttpResponse& r) {
        if (!r.ok) logWarn(kTag, "the channel's notification was not taken: " + r.error);
        report();
    });
    return nullptr;
}

} // namespace client::platform
