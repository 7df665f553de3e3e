#include "platform/display/EventDispatcher.h"

#include <algorithm>

#include "platform/Uncaught.h"

namespace client::platform {

namespace {
EventDispatcher::ListenerId nextListenerId = 1;
}

EventDispatcher::ListenerId EventDispatcher::addEventListener(const std::string& type, Listener fn) {
    ListenerId id = nextListenerId++;
    if (!fn) return id; // an empty function is never called; the id is still unique
    listeners_[type].push_back(std::make_shared<Entry>(Entry{id, std::move(fn)}));
    listenersChanged();
    return id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    auto& v = it->second;
    for (auto e = v.begin(); e != v.end(); ++e) {
        if ((*e)->id == id) {
            // A dispatch in progress holds its own copy of the list; the flag
            // keeps it from calling the listener again.
            (*e)->removed = true;
            v.erase(e);
            if (v.empty()) listeners_.erase(it);
            listenersChanged();
            return;
        }
    }
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    for (auto& e : it->second) e->removed = true;
    listeners_.erase(it);
    listenersChanged();
}

void EventDispatcher::removeEventListeners() {
    for (auto& [type, v] : listeners_)
        for (auto& e : v) e->removed = true;
    const bool had = !listeners_.empty();
    listeners_.clear();
    if (had) listenersChanged();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = listeners_.find(type);
    return it != listeners_.end() && !it->second.empty();
}

bool EventDispatcher::hasEventListener(const std::string& type, ListenerId id) const {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [id](const auto& e) { return e->id == id; });
}

void EventDispatcher::invokeListeners(Event& event) {
    auto it = listeners_.find(event.type());
    if (it == listeners_.end() || it->second.empty()) return;
    // A snapshot: listeners added now wait for the next event; the entries
    // stay alive even when this object's list changes or the object goes.
    std::vector<std::shared_ptr<Entry>> snapshot = it->second;
    event.currentTarget_ = this;
    for (auto& entry : snapshot) {
        if (entry->removed) continue;
        guardCall(event.type().c_str(), [&] { entry->fn(event); });
        if (event.stopsImmediatePropagation_) break;
    }
}

void EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    event.stopsPropagation_ = false;
    event.stopsImmediatePropagation_ = false;
    if (!event.bubbles()) {
        auto self = keepAlive();
        invokeListeners(event);
        event.currentTarget_ = nullptr;
        return;
    }
    // The chain is fixed before the first listener runs, and every object of
    // it is kept alive, so a listener may remove or dispose any of them.
    std::vector<std::shared_ptr<EventDispatcher>> keep;
    std::vector<EventDispatcher*> chain;
    for (EventDispatcher* d = this; d; d = d->bubbleParent()) {
        chain.push_back(d);
        if (auto s = d->keepAlive()) keep.push_back(std::move(s));
    }
    for (EventDispatcher* d : chain) {
        d->invokeListeners(event);
        if (event.stopsPropagation_) break;
    }
    event.currentTarget_ = nullptr;
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, std::any data) {
    if (!bubbles && !hasEventListener(type)) return;
    Event e(type, bubbles, std::move(data));
    dispatchEvent(e);
}

} // namespace client::platform
