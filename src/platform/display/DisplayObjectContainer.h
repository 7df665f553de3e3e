#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace client::platform {

// A display object with children, drawn in index order (the last on top).
// It owns its children. An optional clip rectangle (local coordinates) cuts
// off drawing and hit tests of the content outside it.
class DisplayObjectContainer : public DisplayObject {
public:
    using Ptr = std::shared_ptr<DisplayObject>;

    DisplayObjectContainer() { isContainer_ = true; }
    // A child that outlives its container (someone else holds it) is left
    // without a parent rather than with a pointer to freed memory. No event
    // is sent: the container is half gone.
    ~DisplayObjectContainer() override;

    // Returns the child, or nullptr (and a log line) when it cannot be added:
    // null, disposed, this container itself or one of its ancestors. A child
    // of another container is moved here.
    virtual Ptr addChild(Ptr child);
    // index is clamped to 0..numChildren(). Adding a child that is here
    // already moves it to the index.
    virtual Ptr addChildAt(Ptr child, int index);
    // nullptr when it is not a child.
    virtual Ptr removeChild(DisplayObject* child, bool dispose = false);
    // nullptr when the index is out of range.
    virtual Ptr removeChildAt(int index, bool dispose = false);
    // Children from begin to end inclusive (end -1: the last).
    void removeChildren(int begin = 0, int end = -1, bool dispose = false);

    int numChildren() const { return static_cast<int>(children_.size()); }
    // A negative index counts from the end (-1: the topmost); nullptr when out of range.
    Ptr getChildAt(int index) const;
    Ptr getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const; // -1 when not a child
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    void swapChildrenAt(int a, int b);
    // A stable sort; cmp says whether a goes below b.
    void sortChildren(const std::function<bool(const DisplayObject& a, const DisplayObject& b)>& cmp);
    // The object is this container or lies inside it.
    bool contains(const DisplayObject* obj) const;
    const std::vector<Ptr>& children() const { return children_; }
    // Display objects inside this container, at all depths.
    size_t countDescendants() const;

    const std::optional<Rectangle>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rectangle> r) { clipRect_ = r; }

    // Dispatches the event to this container and to every object inside it
    // (not bubbling), parents before children. Objects added on the way are
    // not reached; objects removed on the way are still reached.
    void broadcastEvent(Event& event);
    void broadcastEventWith(const std::string& type, std::any data = {});

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void dispose() override;

private:
    void collect(std::vector<std::shared_ptr<DisplayObject>>& out);
    std::vector<Ptr> children_;
    std::optional<Rectangle> clipRect_;
    std::vector<DisplayObject*> removing_; // children whose removal events are running
};

} // namespace client::platform
