/*
 * Converts the extension's JSON into product and transaction records, reading plain fields through
 * text() and integer(), so a missing one gives an empty or zero value. Products without an id are
 * refused, while a transaction needs no more than to be an object.
 */
#include "com/ostrel/inAppPurchase/IAPProduct.h"
#include "com/ostrel/inAppPurchase/IAPTransaction.h"

#include "com/ostrel/utils/Base64.h"
#include "platform/Log.h"

namespace client {

namespace {

// Values other than text are written as JSON, so an id of 1001 is read as "1001"; null counts as
// missing.
std::string text(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

int integer(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end()) return 0;
    if (it->is_number_integer()) return int(it->get<int64_t>());
    if (it->is_string()) {
        try {
            // std::stoi reads leading digits, so "3 pcs" gives 3; it throws on "abc" or on a
            // number beyond int, and the result is then 0.
            return std::stoi(it->get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return 0;
}

} // namespace

std::optional<IAPProduct> IAPProduct::fromJson(const nlohmann::json& j) {
    if (!j.is_object() || text(j, "id").empty()) return std::nullopt;
    IAPProduct p;
    p.id = text(j, "id");
    p.title = text(j, "title");
    p.desc = text(j, "desc");
    auto pr = j.find("price");
    // A price sent as text is not converted and leaves 0.
    if (pr != j.end() && pr->is_number()) p.price = pr->get<double>();
    p.formattedPrice = text(j, "formattedPrice");
    p.priceLocale = text(j, "priceLocale");
    return p;
}

std::vector<IAPProduct> IAPProduct::listFromJson(const nlohmann::json& j) {
    std::vector<IAPProduct> out;
    if (!j.is_array()) return out;
    for (const auto& e : j)
        if (auto p = fromJson(e)) out.push_back(*p);
    return out;
}

std::shared_ptr<IAPTransaction> IAPTransaction::fromJson(const nlohmann::json& j) {
    if (!j.is_object()) return nullptr;
    auto t = std::make_shared<IAPTransaction>();
    t->id = text(j, "id");
    t->productId = text(j, "productId");
    t->productQuantity = integer(j, "productQuantity");
    t->date = text(j, "date");
    t->state = integer(j, "state");
    // error, receipt and originalTransaction stay unset when absent or of another type, so test
    // them before use.
    if (auto e = j.find("error"); e != j.end() && e->is_object()) t->error = Error{integer(*e, "id"), text(*e, "message")};
    if (auto r = j.find("receipt"); r != j.end() && r->is_string()) t->receipt = ostrel::Base64::decodeToByteArray(r->get<std::string>());
    // Recursion builds the nested transaction and ends at the first one without this field.
    if (auto o = j.find("originalTransaction"); o != j.end() && o->is_object()) t->originalTransaction = fromJson(*o);
    return t;
}

void IAPTransaction::output() const {
    std::string line = "transaction " + id + " product " + productId + " x" + std::to_string(productQuantity) +
                       " state " + std::to_string(state) + " date " + date;
    if (error) line += " error " + std::to_string(error->id);
    line += receipt ? " receipt of " + std::to_string(receipt->size()) + " bytes" : " no receipt";
    if (originalTransaction) line += " repeats " + originalTransaction->id;
    platform::logInfo("iap", line);
}

} // namespace client
