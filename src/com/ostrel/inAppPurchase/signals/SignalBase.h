#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace client {

// One registration of a signal.
template <class Fn> struct ListenerNode {
    std::weak_ptr<Fn> listener;
    bool once = false;
    bool removed = false;
};

// A signal's listeners. A listener is the shared function object given to
// add(); the signal keeps only a weak reference, so a listener that is gone
// is skipped. Listeners added during a dispatch are first called by the
// next one; a listener removed during a dispatch is not called again, not
// even later in that dispatch; the others of that dispatch still are.
template <class Fn> class SignalBase {
public:
    using Listener = std::shared_ptr<Fn>;

    void add(const Listener& l) { registerListener(l, false); }
    void addOnce(const Listener& l) { registerListener(l, true); }
    void remove(const Listener& l) {
        auto it = nodes_.find(l.get());
        if (it == nodes_.end()) return;
        it->second->removed = true;
        nodes_.erase(it);
        std::erase_if(order_, [&](const auto& n) { return n->removed; });
    }
    void removeAll() {
        for (auto& n : order_) n->removed = true;
        order_.clear();
        nodes_.clear();
    }
    size_t numListeners() const { return nodes_.size(); }

protected:
    template <class... A> void dispatchWith(A&&... args) {
        const auto walk = order_; // listeners added from here on wait for the next dispatch
        for (const auto& n : walk) {
            if (n->removed) continue;
            auto fn = n->listener.lock();
            if (fn && *fn) (*fn)(args...);
            if (n->once && !n->removed) removeNode(n); // right after its call
        }
    }

private:
    using Node = ListenerNode<Fn>;
    void registerListener(const Listener& l, bool once) {
        if (!l || nodes_.count(l.get())) return; // the first registration's once flag stays
        auto n = std::make_shared<Node>();
        n->listener = l;
        n->once = once;
        nodes_[l.get()] = n;
        order_.push_back(n);
    }
    void removeNode(const std::shared_ptr<Node>& n) {
        n->removed = true;
        for (auto it = nodes_.begin(); it != nodes_.end(); ++it)
            if (it->second == n) {
                nodes_.erase(it);
                break;
            }
        std::erase_if(order_, [&](const auto& x) { return x == n; });
    }

    std::vector<std::shared_ptr<Node>> order_;
    std::map<const void*, std::shared_ptr<Node>> nodes_;
};

// A signal without a value.
class IAPSignal0 : public SignalBase<std::function<void()>> {
public:
    void dispatch() { dispatchWith(); }
};

// A signal that carries one value of type T.
template <class T> class IAPSignal1 : public SignalBase<std::function<void(const T&)>> {
public:
    void dispatch(const T& value) { this->dispatchWith(value); }
};

} // namespace client
