#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace client::platform {

// A status report of a native extension (a login result, a payment state, a
// network change): which extension, a code text and a level text, as the
// extension gives them.
struct ExtensionStatus {
    std::string extension;
    std::string code;
    std::string level;
};

// One native extension (a channel SDK, device information, voice chat, push,
// in-app purchase). Calls are synchronous and return JSON; status reports may
// come from any thread through the emitter given at install.
class NativeExtension {
public:
    using Emit = std::function<void(const std::string& code, const std::string& level)>;
    virtual ~NativeExtension() = default;
    // The answer of one method; null when the method is unknown.
    virtual nlohmann::json call(const std::string& method, const nlohmann::json& args) = 0;
    // Called once when the extension is installed. The emitter stays safe to
    // call from any thread, also after the registry is gone (reports are then
    // dropped).
    virtual void attach(Emit emit) { (void)emit; }
};

// The registry of installed extensions. The desktop edition installs none, so
// every call gives null and callers take their "no extension" branch; tests
// install scripted fakes. Status reports are queued and delivered from poll()
// on the main thread (the registry registers itself with PollRegistry).
class NativeExtensions {
public:
    using StatusListener = std::function<void(const ExtensionStatus&)>;

    NativeExtensions();
    ~NativeExtensions();
    NativeExtensions(const NativeExtensions&) = delete;
    NativeExtensions& operator=(const NativeExtensions&) = delete;

    // Replaces an extension of the same name.
    void install(const std::string& name, std::shared_ptr<NativeExtension> ext);
    void uninstall(const std::string& name);
    bool installed(const std::string& name) const;
    std::shared_ptr<NativeExtension> find(const std::string& name) const;

    // The extension's answer; null when no extension of that name is installed
    // or when the extension failed (an exception is caught and logged).
    nlohmann::json call(const std::string& name, const std::string& method, const nlohmann::json& args = nullptr) const;

    // Listeners may add or remove listeners (themselves too) while called.
    int addStatusListener(StatusListener fn);
    void removeStatusListener(int id);

    // Queues a report as if the named extension had sent it; any thread.
    void postStatus(ExtensionStatus status);
    // Delivers the queued reports, oldest first.
    void poll();

private:
    struct Queue;
    std::shared_ptr<Queue> queue_;
    std::map<std::string, std::shared_ptr<NativeExtension>> extensions_;
    std::map<int, std::shared_ptr<StatusListener>> listeners_;
    int nextListener_ = 1;
    int pollId_ = 0;
};

} // namespace client::platform
