#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace client {
class jwsdkLoader;
}

namespace client::launcher {

// What the launcher gives the main module when it starts it.
struct LaunchParameters {
    std::string cdn; // the content-server address; empty when none is known
};

// The main module's root object as the launcher sees it: created when the
// module is loaded; optionally it takes the launcher's channel-SDK starter.
class MainModuleRoot {
public:
    virtual ~MainModuleRoot() = default;
    virtual bool hasJwsdkLoader() const { return false; }
    virtual void setJwsdkLoader(jwsdkLoader& starter) { (void)starter; }
};

// The main modules built into the application, by name. The main module
// file (kFileName, in the per-installation folder on Android or the
// application folder) names the one to start; nothing read from a file is
// ever run as code, and a file naming anything else is refused.
class MainModules {
public:
    static constexpr const char* kName = "Brov_Main";
    static constexpr const char* kFileName = "Brov_Main.module";

    using Factory = std::function<std::shared_ptr<MainModuleRoot>(const LaunchParameters&)>;
    static void registerBuiltin(const std::string& name, Factory factory);
    static bool registered(const std::string& name);
    // The root object of the named module (nullptr when none is registered);
    // an error raised by the module while it starts comes out as an exception.
    static std::shared_ptr<MainModuleRoot> load(const std::string& name, const LaunchParameters& params);
    static void reset();

    // The module a main module file names: its text, trimmed, when that is
    // a plain name of a registered module; nullopt (and the reason) otherwise.
    static std::optional<std::string> nameIn(const std::filesystem::path& file, std::string* why = nullptr);
};

} // namespace client::launcher
