#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace client::platform {

// The platform's protected store of saved passwords, by account. On the
// desktop it is the Secret Service (through libsecret) when a session bus
// offers one; otherwise a file that only the user may read (0600, in a 0700
// folder) under the XDG data folder. Secrets never reach a log.
class CredentialStore {
public:
    struct Options {
        std::string service = "client";  // the application's name in the store
        std::filesystem::path folder;    // the fallback file's folder; empty: $XDG_DATA_HOME/<service>
        bool trySecretService = true;    // false: the file only (tests)
    };

    explicit CredentialStore(Options options);

    bool store(const std::string& account, const std::string& secret);
    std::optional<std::string> lookup(const std::string& account);
    bool erase(const std::string& account);

    // Where secrets went last: "secret service" or "file".
    const char* backend() const { return usedSecretService_ ? "secret service" : "file"; }
    std::filesystem::path fallbackFile() const { return folder_ / "credentials.json"; }
    static std::filesystem::path xdgDataFolder();

private:
    bool secretServiceUsable() const;
    bool storeFile(const std::string& account, const std::optional<std::string>& secret);

    Options options_;
    std::filesystem::path folder_;
    bool usedSecretService_ = false;
};

} // namespace client::platform
