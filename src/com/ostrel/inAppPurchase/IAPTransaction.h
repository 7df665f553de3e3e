#pragma once
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Files.h"

namespace client {

// A store transaction as the device extension describes it: the receipt
// comes as Base64 text in "receipt"; "date" as the store's text.
struct IAPTransaction {
    struct Error {
        int id = 0;
        std::string message;
    };

    std::string id;
    std::string productId;
    int productQuantity = 0;
    std::string date;
    int state = 0; // IAPTransactionState
    std::optional<Error> error;
    std::optional<platform::Bytes> receipt;
    std::shared_ptr<IAPTransaction> originalTransaction;

    static std::shared_ptr<IAPTransaction> fromJson(const nlohmann::json& j);
    // Writes the transaction to the log. The receipt is a secret of the
    // player's purchase: only its size is written.
    void output() const;
};

} // namespace client
