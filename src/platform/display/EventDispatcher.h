#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Event.h"

namespace client::platform {

// Listeners by event type. Listeners are identified by the id that
// addEventListener returns (a std::function cannot be compared).
//
// Changes during a dispatch are safe: a listener added while an event is
// being dispatched is first called for the next event; a listener removed
// while an event is being dispatched is not called again, not even later in
// the same dispatch. A listener may dispose the object it listens on: the
// dispatcher keeps the objects of the dispatch alive until it returns.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    using Listener = std::function<void(Event&)>;
    using ListenerId = uint64_t; // never 0

    EventDispatcher() = default;
    virtual ~EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Virtual so that a widget can react to its listeners (tap recognition is
    // on while a "triggered" listener exists).
    virtual ListenerId addEventListener(const std::string& type, Listener fn);
    virtual void removeEventListener(const std::string& type, ListenerId id);
    // Without a type: every listener of every type.
    virtual void removeEventListeners(const std::string& type);
    virtual void removeEventListeners();
    bool hasEventListener(const std::string& type) const;
    bool hasEventListener(const std::string& type, ListenerId id) const;

    // Sets the event's target to this object and calls the listeners; a
    // bubbling event goes on to the parents (display objects) unless stopped.
    void dispatchEvent(Event& event);
    void dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {});

protected:
    // The next object of a bubbling chain (a display object's parent).
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    // After listeners were added or removed (display objects track whether
    // they listen for "enterFrame" here, so the frame pass need not ask).
    virtual void listenersChanged() {}
    // Calls this object's own listeners with currentTarget set to this.
    void invokeListeners(Event& event);
    // A strong reference to this object when it is owned by a shared_ptr.
    std::shared_ptr<EventDispatcher> keepAlive() { return weak_from_this().lock(); }

    static void setTarget(Event& e, EventDispatcher* t) { e.target_ = t; }
    static void resetPropagation(Event& e) {
        e.stopsPropagation_ = false;
        e.stopsImmediatePropagation_ = false;
    }

private:
    friend class Stage; // delivers one touch event along several chains
    struct Entry {
        ListenerId id;
        Listener fn;
        bool removed = false;
    };
    std::map<std::string, std::vector<std::shared_ptr<Entry>>> listeners_;
};

} // namespace client::platform
