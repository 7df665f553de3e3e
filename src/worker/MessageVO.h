#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/Worker.h"
#include "worker/LoadWorkerEvent.h"

namespace client {

// A load-worker request, and the form in which its reply crosses the result
// channel. The owner of a request keeps it (as a shared_ptr), listens for
// "loadcomplete" on it, and then reads the reply from `data` and `result`.
class MessageVO {
public:
    // The class alias under which a reply crosses the channel.
    static constexpr const char* ALIAS = "com.Ostrel.worker.MessageVO";

    std::string filepath;    // the file the request is about; pairs a reply with its request
    std::string resolvepath; // a second path some commands pass
    platform::Bytes data;    // in a request the bytes some commands pass; in a reply the result's bytes
    nlohmann::json result;   // in a reply: {"ok": bool, "error": text when not ok, and what the command adds}
    std::string key;         // carried for the asset manager
    bool isVmpk = false;     // carried for the asset manager

    using Listener = std::function<void(LoadWorkerEvent&)>;
    // Returns a handle for removeEventListener.
    int addEventListener(const std::string& type, Listener listener);
    void removeEventListener(int handle);
    bool hasEventListener(const std::string& type) const;
    // Calls the listeners of the event's type registered when the dispatch
    // began; a listener may remove itself or others.
    void dispatchEvent(LoadWorkerEvent& event);

    // The reply as it crosses the result channel, and back; nullopt for a
    // message that is not a MessageVO.
    platform::WorkerMessage toMessage() const;
    static std::optional<MessageVO> fromMessage(platform::WorkerMessage& msg);

private:
    struct Entry {
        int handle;
        std::string type;
        std::shared_ptr<Listener> fn;
    };
    std::vector<Entry> listeners_;
    int nextHandle_ = 1;
};

} // namespace client
