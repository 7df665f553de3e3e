#pragma once
#include <any>
#include <string>

namespace client::platform {

class EventDispatcher;

// The event types the runtime itself raises; the UI kit adds its own
// ("triggered", "change", ...).
namespace EventType {
inline constexpr const char* Added = "added";                       // bubbles, on the added child
inline constexpr const char* Removed = "removed";                   // bubbles, on the removed child
inline constexpr const char* AddedToStage = "addedToStage";         // broadcast to the subtree
inline constexpr const char* RemovedFromStage = "removedFromStage"; // broadcast to the subtree
inline constexpr const char* EnterFrame = "enterFrame";             // an EnterFrameEvent
inline constexpr const char* Complete = "complete";                 // a movie clip ended a pass
inline constexpr const char* MoveComplete = "movecomplete";         // a moveTo tween arrived
inline constexpr const char* Resize = "resize";                     // the window size changed (data: Point)
inline constexpr const char* Touch = "touch";                       // a TouchEvent, bubbles
inline constexpr const char* KeyDown = "keyDown";                   // a KeyboardEvent, on the stage
inline constexpr const char* KeyUp = "keyUp";                       // a KeyboardEvent, on the stage
inline constexpr const char* TextRedrawn = "textredrawed";          // a TextField laid its text out again
inline constexpr const char* Activate = "activate";                 // on the Runtime
inline constexpr const char* Deactivate = "deactivate";             // on the Runtime
inline constexpr const char* NetworkChange = "networkChange";       // on the Runtime, data: std::string
// On the Runtime: the device is about to turn (data: Orientation, the one it
// turns to); a listener refuses the turn with preventDefault().
inline constexpr const char* OrientationChanging = "orientationChanging";
// On the Runtime: the GPU device was made again after a loss (its textures
// follow with "texturesRestored").
inline constexpr const char* ContextCreated = "contextCreated";
// On the Runtime: every texture is on the device again after a loss.
inline constexpr const char* TexturesRestored = "texturesRestored";
} // namespace EventType

// An event of the display tree or of the runtime; its type is a text. A
// bubbling event travels from its target up through the parents of display
// objects.
//
// target and currentTarget are valid only while the event is being
// dispatched; keep a weak_ptr (display objects) if you need one later.
class Event {
public:
    explicit Event(std::string type, bool bubbles = false, std::any data = {})
        : type_(std::move(type)), bubbles_(bubbles), data_(std::move(data)) {}
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    const std::any& data() const { return data_; }
    void setData(std::any d) { data_ = std::move(d); }
    // The data as T, or nullptr when it holds something else.
    template <class T> const T* dataAs() const { return std::any_cast<T>(&data_); }

    // The remaining objects of the bubbling chain are not reached; the other
    // listeners of the current object still are.
    void stopPropagation() { stopsPropagation_ = true; }
    // Not even the other listeners of the current object are called.
    void stopImmediatePropagation() {
        stopsPropagation_ = true;
        stopsImmediatePropagation_ = true;
    }
    bool propagationStopped() const { return stopsPropagation_; }
    bool immediatePropagationStopped() const { return stopsImmediatePropagation_; }
    // What the event announces is not to happen (the one who raised it reads this).
    void preventDefault() { defaultPrevented_ = true; }
    bool isDefaultPrevented() const { return defaultPrevented_; }

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    std::any data_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopsPropagation_ = false;
    bool stopsImmediatePropagation_ = false;
    bool defaultPrevented_ = false;
};

} // namespace client::platform
