/*
 * Keeps a list of accounts in a JSON file and tells the caller whether an account is new to it.
 * Nothing is cached: a call reads the file, converts it to UTF-8 for the parser, and writes it
 * back in GB2312 if an account was added.
 */
#include "core/RegData.h"

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/Gb2312.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace client {

namespace {
constexpr std::string_view kTag = "regdata";
}

bool RegData::recordFirstLogin(const std::filesystem::path& folder, const std::string& account)
{
    const std::filesystem::path path = folder / FILE_NAME;
    nlohmann::json root;
    if (platform::fileExists(path)) {
        std::optional<platform::Bytes> bytes = platform::readFile(path);
        // An unreadable or empty file gives empty text, which skips the parser.
        const std::string text =
            bytes ? platform::gb2312ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))
                  : std::string();
        if (!text.empty()) {
            std::string why;
            root = platform::parseJson(text, &why);
            if (root.is_discarded()) {
                platform::logWarn(kTag, path.string() + " refused (" + why + "); deleted and written anew");
                platform::removePath(path);
                root = nlohmann::json();
            }
        }
    }
    if (!root.is_object()) root = nlohmann::json::object();
    // Valid JSON of another shape is repaired: [1] becomes {}, while {"a":1} keeps "a" and gains
    // "userIds".
    if (!root.contains("userIds") || !root["userIds"].is_object()) root["userIds"] = nlohmann::json::object();
    if (root["userIds"].contains(account)) return false;
    root["userIds"][account] = 1;
    const std::optional<std::string> gb = platform::utf8ToGb2312(root.dump());
    if (!gb) {
        platform::logWarn(kTag, "account has no GB2312 form; " + path.string() + " left as it was");
        // Nothing was stored, so the same account counts as new on its next call too.
        return true;
    }
    platform::FileResult written = platform::writeFile(path, *gb);
    if (!written.ok) platform::logWarn(kTag, "cannot write " + path.string() + ": " + written.error);
    return true;
}

} // namespace client
