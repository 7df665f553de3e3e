#include "platform/NativeExtensions.h"

#include <deque>
#include <exception>
#include <mutex>
#include <vector>

#include "platform/Log.h"
#include "platform/Poll.h"

namespace client::platform {

// Reports may come from an extension's own thread; the queue is the only
// state shared with it, and it outlives the registry when an extension
// still holds its emitter.
struct NativeExtensions::Queue {
    std::mutex mutex;
    std::deque<ExtensionStatus> items;
    bool open = true;

    void push(ExtensionStatus s) {
        std::lock_guard lock(mutex);
        if (open) items.push_back(std::move(s));
    }
};

NativeExtensions::NativeExtensions() : queue_(std::make_shared<Queue>()) {
    pollId_ = PollRegistry::add([this] { poll(); });
}

NativeExtensions::~NativeExtensions() {
    PollRegistry::remove(pollId_);
    std::lock_guard lock(queue_->mutex);
    queue_->open = false;
    queue_->items.clear();
}

void NativeExtensions::install(const std::string& name, std::shared_ptr<NativeExtension> ext) {
    if (!ext) return;
    std::weak_ptr<Queue> weak = queue_;
    ext->attach([weak, name](const std::string& code, const std::string& level) {
        if (auto q = weak.lock()) q->push({name, code, level});
    });
    extensions_[name] = std::move(ext);
    logInfo("extensions", "installed " + name);
}

void NativeExtensions::uninstall(const std::string& name) { extensions_.erase(name); }

bool NativeExtensions::installed(const std::string& name) const { return extensions_.count(name) != 0; }

std::shared_ptr<NativeExtension> NativeExtensions::find(const std::string& name) const {
    auto it = extensions_.find(name);
    return it == extensions_.end() ? nullptr : it->second;
}

nlohmann::json NativeExtensions::call(const std::string& name, const std::string& method,
                                      const nlohmann::json& args) const {
    auto ext = find(name); // held: the call may uninstall its own extension
    if (!ext) return nullptr;
    try {
        return ext->call(method, args);
    } catch (const std::exception& e) {
        logError("extensions", name + "." + method + " failed: " + e.what());
    } catch (...) {
        logError("extensions", name + "." + method + " failed");
    }
    return nullptr;
}

int NativeExtensions::addStatusListener(StatusListener fn) {
    int id = nextListener_++;
    listeners_[id] = std::make_shared<StatusListener>(std::move(fn));
    return id;
}

void NativeExtensions::removeStatusListener(int id) { listeners_.erase(id); }

void NativeExtensions::postStatus(ExtensionStatus status) { queue_->push(std::move(status)); }

void NativeExtensions::poll() {
    std::deque<ExtensionStatus> batch;
    {
        std::lock_guard lock(queue_->mutex);
        batch.swap(queue_->items);
    }
    for (const auto& status : batch) {
        std::vector<int> ids;
        for (auto& [id, fn] : listeners_) ids.push_back(id);
        for (int id : ids) {
            auto it = listeners_.find(id);
            if (it == listeners_.end()) continue;
            auto fn = it->second;
            (*fn)(status);
        }
    }
}

} // namespace client::platform
