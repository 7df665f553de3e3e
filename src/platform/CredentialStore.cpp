/*
 * Keeps passwords by account in the Secret Service, with a JSON file as the second place. Each
 * public operation first asks secretServiceUsable; store and lookup go on to the file when the
 * service gives no result, and erase clears both places. All file changes pass through storeFile,
 * which reads the whole object, changes one entry and replaces the file. The libsecret calls are
 * the synchronous ones, so the calling thread waits for them.
 */
#include "platform/CredentialStore.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <libsecret/secret.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace client::platform {

namespace {

constexpr const char* kTag = "credentials";

// The attribute names here must match the names passed to the store, lookup and clear calls below.
// The entry with a null name ends the list.
const SecretSchema* schema() {
    static const SecretSchema s = {
        "com.ostrel.client.Password",
        SECRET_SCHEMA_NONE,
        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SecretSchemaAttributeType(0)}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &s;
}

nlohmann::json readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nlohmann::json::object();
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions turned off, a parse failure yields a discarded value, which is not an object
    // either; one test therefore covers broken text and JSON of another type.
    auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (!j.is_object()) {
        logWarn(kTag, "the saved-password file is unreadable; starting it anew");
        return nlohmann::json::object();
    }
    return j;
}

} // namespace

std::filesystem::path CredentialStore::xdgDataFolder() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return x;
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local" / "share";
    return std::filesystem::temp_directory_path();
}

CredentialStore::CredentialStore(Options options) : options_(std::move(options)) {
    // A folder given in the options is used as it stands; the service name is appended just to the
    // default, so /data with service "client" gives /data/client.
    folder_ = options_.folder.empty() ? xdgDataFolder() / options_.service : options_.folder;
}

// Looks at the environment without contacting the bus. A service that does not answer shows up
// later as an error from the libsecret call.
bool CredentialStore::secretServiceUsable() const {
    if (!options_.trySecretService) return false;
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return bus && *bus;
}

bool CredentialStore::store(const std::string& account, const std::string& secret) {
    if (secretServiceUsable()) {
        GError* error = nullptr;
        const std::string label = options_.service + " password of " + account;
        gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr,
                                                 &error, "service", options_.service.c_str(), "account", account.c_str(),
                                                 nullptr);
        if (ok) {
            usedSecretService_ = true;
            // An older file entry would otherwise come back from lookup whenever the service gives
            // no answer.
            storeFile(account, std::nullopt); // no copy left behind in the file
            return true;
        }
        logInfo(kTag, std::string("the secret service did not take the password; the private file does: ") +
                          (error ? error->message : "unknown error"));
        if (error) g_error_free(error);
    }
    usedSecretService_ = false;
    return storeFile(account, secret);
}

std::optional<std::string> CredentialStore::lookup(const std::string& account) {
    if (secretServiceUsable()) {
        GError* error = nullptr;
        gchar* got = secret_password_lookup_sync(schema(), nullptr, &error, "service", options_.service.c_str(), "account",
                                                 account.c_str(), nullptr);
        // A failed call and a missing entry both leave got null and continue with the file, where
        // an earlier store may have put the password.
        if (error) g_error_free(error);
        if (got) {
            // Copied first, because the next call releases libsecret's buffer.
            std::string s(got);
            secret_password_free(got);
            usedSecretService_ = true;
            return s;
        }
    }
    nlohmann::json j = readFile(fallbackFile());
    auto it = j.find(account);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

bool CredentialStore::erase(const std::string& account) {
    if (secretServiceUsable()) {
        GError* error = nullptr;
        secret_password_clear_sync(schema(), nullptr, &error, "service", options_.service.c_str(), "account",
                                   account.c_str(), nullptr);
        if (error) g_error_free(error);
    }
    return storeFile(account, std::nullopt);
}

// The file is written whole through a private temporary file, then moved in place.
bool CredentialStore::storeFile(const std::string& account, const std::optional<std::string>& secret) {
    std::error_code ec;
    const auto file = fallbackFile();
    // Erasing from a file that does not exist is already done, and must not create the folder.
    if (!secret && !std::filesystem::exists(file, ec)) return true;
    std::filesystem::create_directories(folder_, ec);
    ::chmod(folder_.c_str(), 0700);
    nlohmann::json j = readFile(file);
    if (secret) j[account] = *secret;
    else j.erase(account);
    const std::string text = j.dump();
    // In the same folder as the target, so the rename stays within one file system and replaces
    // the old file in one step.
    const auto tmp = folder_ / "credentials.json.tmp";
    // The mode given here applies just when the file is created; the fchmod below also narrows a
    // temporary left from an earlier run.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        logWarn(kTag, "the saved-password file cannot be written in " + folder_.string());
        return false;
    }
    ::fchmod(fd, 0600);
    bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    // close comes first in the expression so that the descriptor is released even after a failed
    // or short write.
    ok = ::close(fd) == 0 && ok;
    if (ok) std::filesystem::rename(tmp, file, ec);
    if (!ok || ec) {
        std::filesystem::remove(tmp, ec);
        logWarn(kTag, "the saved-password file cannot be written in " + folder_.string());
        return false;
    }
    return true;
}

} // namespace client::platform
