#include "engine/BdfManager.h"

#include <algorithm>
#include <unordered_map>

#include "platform/Log.h"

namespace client {

namespace {

struct TransparentHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct GlobalSection {
    std::vector<std::pair<int, std::string>> entries; // ascending by index
};

struct State {
    // Load order; lookups walk it backwards.
    std::vector<std::shared_ptr<const BdfContainer>> containers;
    std::unordered_map<std::string, GlobalSection, TransparentHash, std::equal_to<>> strings;
};

State& state() {
    static State s;
    return s;
}

constexpr const char* kTag = "config";

} // namespace

bool BdfManager::loadContainer(const std::string& name, platform::Bytes bytes, std::string* error) {
    std::string why;
    auto c = BdfContainer::parse(name, std::move(bytes), &why);
    if (!c) {
        platform::logError(kTag, "refused config container " + why);
        if (error) *error = why;
        return false;
    }
    auto& list = state().containers;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& x) { return x->name() == name; }), list.end());
    list.push_back(std::move(c));
    return true;
}

bool BdfManager::loadFolder(const std::filesystem::path& folder, std::string* error) {
    for (const std::string& entry : platform::listFolder(folder)) {
        std::filesystem::path p = folder / entry;
        if (p.extension() != ".bdf") continue;
        std::string why;
        auto bytes = platform::readFile(p, &why);
        if (!bytes) {
            why = p.string() + ": " + why;
            platform::logError(kTag, "cannot read config container " + why);
            if (error) *error = why;
            return false;
        }
        if (!loadContainer(p.stem().string(), std::move(*bytes), &why)) {
            if (error) *error = p.string() + " (" + why + ")";
            return false;
        }
    }
    return true;
}

bool BdfManager::hasContainer(std::string_view name) {
    for (const auto& c : state().containers)
        if (c->name() == name) return true;
    return false;
}

bool BdfManager::setGlobalString(const std::string& name) {
    State& s = state();
    const BdfContainer* c = nullptr;
    for (const auto& x : s.containers)
        if (x->name() == name) c = x.get();
    s.strings.clear();
    if (!c) {
        platform::logError(kTag, "no global strings: config container \"" + name + "\" is not loaded");
        return false;
    }
    for (const auto& sec : c->sections()) {
        GlobalSection& g = s.strings[sec.name];
        g.entries.reserve(sec.entries.size());
        for (const auto& e : sec.entries) g.entries.emplace_back(e.index, std::string(c->text(e.text)));
    }
    return true;
}

const std::string* BdfManager::getGlobalString(std::string_view section, int index) {
    const auto& strings = state().strings;
    auto it = strings.find(section);
    if (it == strings.end()) return nullptr;
    const auto& v = it->second.entries;
    auto e = std::lower_bound(v.begin(), v.end(), index, [](const auto& p, int i) { return p.first < i; });
    if (e == v.end() || e->first != index) return nullptr;
    return &e->second;
}

std::vector<BdfRow> BdfManager::ReadByteToObjectArrByName(std::string_view table) {
    const auto& list = state().containers;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const BdfContainer::Table* t = (*it)->table(table);
        if (!t) continue;
        std::vector<BdfRow> rows(t->rowCount);
        for (uint32_t r = 0; r < t->rowCount; ++r)
            if ((*it)->rowPresent(*t, r)) rows[r] = BdfRow(*it, t, r);
        return rows;
    }
    return {};
}

bool BdfManager::hasTable(std::string_view table) {
    for (const auto& c : state().containers)
        if (c->table(table)) return true;
    return false;
}

std::optional<platform::Bytes> BdfManager::decodeBDF(const platform::Bytes& bytes, std::string* error) {
    std::string why;
    auto c = BdfContainer::parse("script file", bytes, &why);
    if (!c) {
        if (error) *error = why;
        return std::nullopt;
    }
    if (!c->hasPayload()) {
        if (error) *error = "script file: the container holds no payload";
        return std::nullopt;
    }
    return c->payload(error);
}

void BdfManager::reset() {
    state().containers.clear();
    state().strings.clear();
}

} // namespace client
