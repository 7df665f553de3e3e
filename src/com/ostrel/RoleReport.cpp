/*
 * Turns the raw role object into a report by walking a key table: the two public reports differ in
 * the table they pass to the shared build(). The tables are built once, on first use, and then
 * only read. A stored role name also goes through withoutServerTag(), while complete() stands
 * apart as a check that callers can make before they report.
 */
#include "com/ostrel/RoleReport.h"

#include <utility>
#include <vector>

namespace client {

namespace {

using Defaults = std::vector<std::pair<const char*, const char*>>;

// nullptr: the key is sent only when present.
const Defaults& channelKeys() {
    static const Defaults d = {
        {"roleId", "0"},      {"roleName", "noname"},   {"roleLevel", "1"},    {"zoneId", "1"},
        {"zoneName", "zonename"}, {"balance", "0"},     {"vip", "1"},          {"partyName", "无帮派"},
        {"_id", nullptr},     {"extra", "0"},           {"rolepos", "-1"},     {"serverId", "1"},
        {"gender", "无"},     {"power", "0"},           {"professionid", "0"}, {"profession", "无"},
        {"partyid", "0"},     {"partyroleid", "0"},     {"partyrolename", "0"}, {"friendlist", "无"},
        {"onLineDuration", "0"}, {"loginTimes", "0"},
    };
    return d;
}

const Defaults& analyticsKeys() {
    static const Defaults d = {
        {"userId", ""},       {"roleId", "0"},  {"roleName", "noname"}, {"roleLevel", "1"},
        {"zoneId", "1"},      {"zoneName", "zonename"}, {"balance", "0"}, {"vip", "1"},
        {"partyName", "无帮派"}, {"_id", nullptr}, {"extra", "0"},       {"rolepos", "-1"},
    };
    return d;
}

nlohmann::json build(const nlohmann::json& role, const Defaults& keys) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, def] : keys) {
        // Presence decides, not value: a key stored as null is copied as null and gets no default.
        // A role that is not an object gives the defaults alone, so "_id" is then left out.
        if (role.is_object() && role.contains(key)) out[key] = role.at(key);
        else if (def) out[key] = def;
    }
    // A role name stored as something other than text passes unchanged; get<std::string>() would
    // throw on it.
    if (out.contains("roleName") && out["roleName"].is_string()) {
        const std::string name = out["roleName"].get<std::string>();
        if (name != "noname") out["roleName"] = RoleReport::withoutServerTag(name);
    }
    return out;
}

} // namespace

std::string RoleReport::withoutServerTag(const std::string& name) {
    const size_t cut = name.find(']');
    if (cut == std::string::npos) return name;
    // A second ']' ends the name: "[S1]ab]c" has cut 3 and next 6, which gives "ab".
    const size_t next = name.find(']', cut + 1);
    std::string second = name.substr(cut + 1, next == std::string::npos ? std::string::npos : next - cut - 1);
    return second.empty() ? name : second;
}

// Tests presence alone: a null value still counts.
bool RoleReport::complete(const nlohmann::json& role) {
    if (!role.is_object()) return false;
    for (const char* k : {"roleId", "roleName", "roleLevel", "zoneId"})
        if (!role.contains(k)) return false;
    return true;
}

nlohmann::json RoleReport::channel(const nlohmann::json& role) { return build(role, channelKeys()); }
nlohmann::json RoleReport::analytics(const nlohmann::json& role) { return build(role, analyticsKeys()); }

} // namespace client
