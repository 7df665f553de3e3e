#include "platform/Poll.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/Uncaught.h"

namespace client::platform {

namespace {

struct Registry {
    std::map<PollRegistry::Id, std::shared_ptr<std::function<void()>>> entries;
    PollRegistry::Id next = 1;
};

// Never destroyed: singletons elsewhere (the connection) may unregister from
// their destructors during static destruction, after this file's statics.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

} // namespace

PollRegistry::Id PollRegistry::add(std::function<void()> poll) {
    Registry& r = registry();
    Id id = r.next++;
    r.entries[id] = std::make_shared<std::function<void()>>(std::move(poll));
    return id;
}

void PollRegistry::remove(Id id) { registry().entries.erase(id); }

void PollRegistry::pollAll() {
    Registry& r = registry();
    // A poll function may add or remove entries, itself included: walk a
    // snapshot of the ids, skip those removed meanwhile, and keep the function
    // alive while it runs. Entries added during this pass wait for the next.
    std::vector<Id> ids;
    ids.reserve(r.entries.size());
    for (auto& [id, fn] : r.entries) ids.push_back(id);
    for (Id id : ids) {
        auto it = r.entries.find(id);
        if (it == r.entries.end()) continue;
        std::shared_ptr<std::function<void()>> fn = it->second;
        guardCall("poll", *fn);
    }
}

size_t PollRegistry::size() { return registry().entries.size(); }

} // namespace client::platform
