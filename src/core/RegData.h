#pragma once
#include <filesystem>
#include <string>

namespace client {

// "regdata.json": the accounts whose first login without a role has been
// reported, as {"userIds": {"<account>": 1, ...}} in GB2312 text.
class RegData {
public:
    static constexpr const char* FILE_NAME = "regdata.json";

    // Records the account when the file does not have it yet and returns true
    // (the caller then reports the first login); false when it was recorded
    // before. A file that is not JSON is deleted and counts as absent; a file
    // that cannot be written is logged and the report still goes out.
    static bool recordFirstLogin(const std::filesystem::path& folder, const std::string& account);
};

} // namespace client
