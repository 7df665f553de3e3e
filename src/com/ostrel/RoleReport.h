#pragma once
#include <nlohmann/json.hpp>

namespace client {

// The role data report objects that go to the channel SDK (22 keys) and to
// analytics (12 keys): a key the role object lacks is sent with its default
// (always a text), a present one as stored; a bracketed server tag before
// the role name is dropped.
struct RoleReport {
    static nlohmann::json channel(const nlohmann::json& role);
    static nlohmann::json analytics(const nlohmann::json& role);
    // "[S1]abc" gives "abc"; a name that ends in "]" or has no tag stays.
    static std::string withoutServerTag(const std::string& name);
    // roleId, roleName, roleLevel and zoneId are all present.
    static bool complete(const nlohmann::json& role);
};

} // namespace client
