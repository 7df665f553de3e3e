#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace client {

// A store product as the device extension describes it.
struct IAPProduct {
    std::string id;
    std::string title;
    std::string desc;
    double price = 0;
    std::string formattedPrice;
    std::string priceLocale;

    // From the extension's object; none when it is not one or has no id.
    static std::optional<IAPProduct> fromJson(const nlohmann::json& j);
    // A list; entries that are not products are skipped.
    static std::vector<IAPProduct> listFromJson(const nlohmann::json& j);
};

} // namespace client
