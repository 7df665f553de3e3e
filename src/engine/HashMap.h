#pragma once
#include <algorithm>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/HashKey.h"

namespace client {

// The system's key-value map. Entries keep the order in which their keys were
// first put: putting a key again replaces the value in place, removing a key
// and putting it again moves it to the end. A missing key reads as V{} (null,
// 0 or false). get and put are constant time on average.
template <class V>
class HashMap {
public:
    struct Entry {
        HashKey key;
        V value;
    };
    struct SortedPair {
        HashKey id;
        V value;
    };
    using Content = std::list<Entry>;

    void put(const HashKey& key, V value) {
        auto it = index_.find(key.text());
        if (it != index_.end()) {
            it->second->value = std::move(value);
            return;
        }
        entries_.push_back(Entry{key, std::move(value)});
        index_.emplace(key.text(), std::prev(entries_.end()));
    }

    V get(const HashKey& key) const {
        const V* v = find(key);
        return v ? *v : V{};
    }
    V getValue(const HashKey& key) const { return get(key); }

    // The stored value itself, or nullptr when the key is missing.
    V* find(const HashKey& key) {
        auto it = index_.find(key.text());
        return it == index_.end() ? nullptr : &it->second->value;
    }
    const V* find(const HashKey& key) const {
        auto it = index_.find(key.text());
        return it == index_.end() ? nullptr : &it->second->value;
    }
    bool containsKey(const HashKey& key) const { return index_.count(key.text()) != 0; }

    // The removed value, or V{} when the key was missing.
    V remove(const HashKey& key) {
        auto it = index_.find(key.text());
        if (it == index_.end()) return V{};
        V value = std::move(it->second->value);
        entries_.erase(it->second);
        index_.erase(it);
        return value;
    }

    size_t size() const { return entries_.size(); }
    bool isEmpty() const { return entries_.empty(); }
    void clear() {
        index_.clear();
        entries_.clear();
    }

    // New arrays, in entry order: callers may change the map while walking them.
    std::vector<HashKey> keys() const {
        std::vector<HashKey> out;
        out.reserve(entries_.size());
        for (const Entry& e : entries_) out.push_back(e.key);
        return out;
    }
    std::vector<V> values() const {
        std::vector<V> out;
        out.reserve(entries_.size());
        for (const Entry& e : entries_) out.push_back(e.value);
        return out;
    }
    // Pairs ascending by key: numerically when both keys are numbers.
    std::vector<SortedPair> sortkeys() const {
        std::vector<SortedPair> out;
        out.reserve(entries_.size());
        for (const Entry& e : entries_) out.push_back(SortedPair{e.key, e.value});
        std::stable_sort(out.begin(), out.end(), [](const SortedPair& a, const SortedPair& b) { return a.id < b.id; });
        return out;
    }

    // The entries in order, for a walk over their values. A walker may change
    // the value it visits, or remove the entry it visits and stop walking.
    Content& getContent() { return entries_; }
    const Content& getContent() const { return entries_; }

private:
    Content entries_;
    std::unordered_map<std::string, typename Content::iterator> index_;
};

} // namespace client
