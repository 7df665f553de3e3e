/*
 * Lets a request's owner listen for its reply, and converts the reply to and from a channel
 * message. Listeners belong to the object on its own side and do not cross the channel.
 */
#include "worker/MessageVO.h"

#include <algorithm>

namespace client {

int MessageVO::addEventListener(const std::string& type, Listener listener) {
    // Handles count up from 1 and are not reused within an object, so an old handle cannot remove
    // a newer listener.
    const int h = nextHandle_++;
    listeners_.push_back({h, type, std::make_shared<Listener>(std::move(listener))});
    return h;
}

void MessageVO::removeEventListener(int handle) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.handle == handle; }),
                     listeners_.end());
}

bool MessageVO::hasEventListener(const std::string& type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.type == type; });
}

void MessageVO::dispatchEvent(LoadWorkerEvent& event) {
    event.target = this;
    // The copied entries share ownership of the functions, so a listener that removes itself is
    // not destroyed while it runs.
    std::vector<Entry> snapshot;
    for (const Entry& e : listeners_)
        if (e.type == event.type()) snapshot.push_back(e);
    for (const Entry& e : snapshot) {
        // Skip a listener removed by an earlier one in this dispatch.
        const bool still = std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& x) { return x.handle == e.handle; });
        if (still) (*e.fn)(event);
    }
}

platform::WorkerMessage MessageVO::toMessage() const {
    platform::WorkerMessage m;
    m.header = {{"type", ALIAS}, {"filepath", filepath}, {"resolvepath", resolvepath},
                {"key", key},    {"isVmpk", isVmpk},     {"result", result}};
    m.payload = data;
    return m;
}

std::optional<MessageVO> MessageVO::fromMessage(platform::WorkerMessage& msg) {
    const nlohmann::json& h = msg.header;
    if (!h.is_object()) return std::nullopt;
    auto type = h.find("type");
    auto path = h.find("filepath");
    // Only the type and filepath are required; another field that is missing or of the wrong kind
    // keeps its default.
    if (type == h.end() || !type->is_string() || *type != ALIAS || path == h.end() || !path->is_string()) return std::nullopt;
    MessageVO vo;
    vo.filepath = path->get<std::string>();
    if (auto it = h.find("resolvepath"); it != h.end() && it->is_string()) vo.resolvepath = it->get<std::string>();
    if (auto it = h.find("key"); it != h.end() && it->is_string()) vo.key = it->get<std::string>();
    if (auto it = h.find("isVmpk"); it != h.end() && it->is_boolean()) vo.isVmpk = it->get<bool>();
    if (auto it = h.find("result"); it != h.end()) vo.result = *it;
    // The payload is moved only after the checks, so a rejected message is left whole for the
    // caller.
    vo.data = std::move(msg.payload);
    return vo;
}

} // namespace client
