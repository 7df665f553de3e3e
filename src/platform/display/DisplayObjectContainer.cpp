/*
 * Keeps an ordered list of owned children and ties each change of it to the parent pointers, the
 * animation counts and the events. Adding attaches the child first and then announces it; removing
 * announces it first and detaches it afterwards, so listeners see the child in the tree both
 * times. Listeners may change the tree while they run, which is why indexes, parents and
 * membership are looked up again after each dispatch. Bounds, hit tests and broadcasts walk the
 * same list recursively.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Log.h"
#include "platform/display/Stage.h"

namespace client::platform {

DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& child : children_)
        if (child && child->parent_ == this) child->parent_ = nullptr;
}

DisplayObjectContainer::Ptr DisplayObjectContainer::addChild(Ptr child) {
    return addChildAt(std::move(child), numChildren());
}

DisplayObjectContainer::Ptr DisplayObjectContainer::addChildAt(Ptr child, int index) {
    if (!child) {
        logWarn("display", "addChild: no child given");
        return nullptr;
    }
    if (child->disposed() || disposed()) {
        logWarn("display", "addChild: a disposed object cannot be added (" + child->name() + ")");
        return nullptr;
    }
    // A cycle would make the walks up the parent pointers endless and let the shared pointers keep
    // each other alive.
    if (isInside(child.get())) {
        logWarn("display", "addChild: an object cannot be added to itself or to an object inside it (" +
                               child->name() + ")");
        return nullptr;
    }
    index = std::clamp(index, 0, numChildren());
    if (child->parent() == this) {
        // The child already takes up a slot, so the last valid index is one lower than for an
        // insertion: with 3 children, index 3 becomes 2.
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return child;
    }
    if (child->parent()) child->parent()->removeChild(child.get(), false);
    // The old parent's "removed" listeners may have attached it elsewhere or
    // disposed it; then it is not taken.
    if (child->parent() || child->disposed()) return child->parent() == this ? child : nullptr;
    // Clamped again, since listeners called by the removal above may have shortened this list.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->setParent(this);
    // setParent changes no counts, so the child's whole subtree is added here to this container
    // and its ancestors. This comes before the events, whose listeners may already remove the
    // child again and subtract it.
    addAnimated(child->animatedInside_);
    child->dispatchEventWith(EventType::Added, true);
    // An "added" listener may have taken the child out again; then it must not hear that it
    // reached the stage.
    if (child->parent() == this && stage()) {
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get()))
            c->broadcastEventWith(EventType::AddedToStage);
        else
            child->dispatchEventWith(EventType::AddedToStage);
    }
    return child;
}

DisplayObjectContainer::Ptr DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose) {
    int i = getChildIndex(child);
    if (i < 0) return nullptr;
    return removeChildAt(i, dispose);
}

DisplayObjectContainer::Ptr DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) return nullptr;
    // A copy, not a reference: it keeps the child alive after the erase and stays valid when
    // listeners change the vector.
    Ptr child = children_[index];
    // A "removed" listener that removes the child again must not start the
    // events over (and over).
    if (std::find(removing_.begin(), removing_.end(), child.get()) != removing_.end()) return child;
    removing_.push_back(child.get());
    // Sent while the child is still attached, so that the event can bubble to the ancestors and
    // the child can still find its stage.
    child->dispatchEventWith(EventType::Removed, true);
    if (stage()) {
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get()))
            c->broadcastEventWith(EventType::RemovedFromStage);
        else
            child->dispatchEventWith(EventType::RemovedFromStage);
    }
    // Searched for anew, because nested removals of other children add and erase entries of their
    // own.
    removing_.erase(std::find(removing_.begin(), removing_.end(), child.get()));
    // Listeners may have moved children around; find it again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // A listener that disposes this container empties the list, and dispose then clears the parent
    // and the count itself. Skipping the block avoids subtracting twice.
    if (it != children_.end()) {
        children_.erase(it);
        child->setParent(nullptr);
        addAnimated(-int64_t(child->animatedInside_));
    }
    if (dispose) child->dispose();
    return child;
}

void DisplayObjectContainer::removeChildren(int begin, int end, bool dispose) {
    if (end < 0 || end >= numChildren()) end = numChildren() - 1;
    // Removes at begin each time, because the later children move down: with 4 children, 1 to 2
    // removes index 1 twice and leaves the first and the last. The size check ends the loop if
    // listeners removed more.
    for (int i = begin; i <= end && begin < numChildren(); ++i) removeChildAt(begin, dispose);
}

DisplayObjectContainer::Ptr DisplayObjectContainer::getChildAt(int index) const {
    int n = numChildren();
    if (index < 0) index += n;
    if (index < 0 || index >= n) return nullptr;
    return children_[index];
}

DisplayObjectContainer::Ptr DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int old = getChildIndex(child);
    if (old < 0) return;
    index = std::clamp(index, 0, numChildren() - 1);
    if (old == index) return;
    Ptr keep = children_[old];
    children_.erase(children_.begin() + old);
    // index is the final position, after the child has been taken out: moving A to 2 in A, B, C
    // gives B, C, A. The counts stay the same, so only the order is reported.
    children_.insert(children_.begin() + index, std::move(keep));
    child->animatedOrderChanged();
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
    // An object that is not a child gives -1, which swapChildrenAt rejects.
    swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) return;
    std::swap(children_[a], children_[b]);
    if (children_[a]->animatedInside_ > 0 && children_[b]->animatedInside_ > 0) animatedOrderChanged();
}

void DisplayObjectContainer::sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& cmp) {
    std::stable_sort(children_.begin(), children_.end(), [&](const Ptr& a, const Ptr& b) { return cmp(*a, *b); });
    // Only the order of children that animate matters to the frame pass.
    if (animatedInside_ > (selfAnimates_ ? 1u : 0u)) animatedOrderChanged();
}

bool DisplayObjectContainer::contains(const DisplayObject* obj) const { return obj && obj->isInside(this); }

size_t DisplayObjectContainer::countDescendants() const {
    size_t n = children_.size();
    for (auto& c : children_)
        if (auto* cc = dynamic_cast<const DisplayObjectContainer*>(c.get())) n += cc->countDescendants();
    return n;
}

void DisplayObjectContainer::collect(std::vector<std::shared_ptr<DisplayObject>>& out) {
    for (auto& c : children_) {
        // Parents go in before their children, and the shared pointers keep each object alive
        // until the broadcast ends, whatever the listeners remove.
        out.push_back(c);
        if (auto* cc = dynamic_cast<DisplayObjectContainer*>(c.get())) cc->collect(out);
    }
}

void DisplayObjectContainer::broadcastEvent(Event& event) {
    std::vector<std::shared_ptr<DisplayObject>> all;
    if (auto self = sharedFromThis()) all.push_back(self);
    else {
        // Not owned by a shared_ptr (a stack object in a test): still reached.
        dispatchEvent(event);
    }
    collect(all);
    for (auto& o : all) {
        // An earlier listener may have disposed an object that is still in the snapshot.
        if (o->disposed()) continue;
        o->dispatchEvent(event);
    }
}

void DisplayObjectContainer::broadcastEventWith(const std::string& type, std::any data) {
    // Not bubbling, since each object is reached directly; otherwise a parent would hear the event
    // again for each descendant.
    Event e(type, false, std::move(data));
    broadcastEvent(e);
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
    Rectangle r;
    if (children_.empty()) {
        r = localRectIn({0, 0, 0, 0}, targetSpace);
    } else if (children_.size() == 1) {
        r = children_[0]->getBounds(targetSpace);
    } else {
        // Starts inside out, so the first child sets all four sides. Boxes {0, 0, 10, 10} and {20,
        // 5, 10, 10} join to {0, 0, 30, 15}. Invisible children count too.
        float l = std::numeric_limits<float>::max(), t = l, rr = -l, b = -l;
        for (auto& c : children_) {
            Rectangle cb = c->getBounds(targetSpace);
            l = std::fmin(l, cb.x);
            t = std::fmin(t, cb.y);
            rr = std::fmax(rr, cb.right());
            b = std::fmax(b, cb.bottom());
        }
        r = {l, t, rr - l, b - t};
    }
    if (clipRect_) {
        // Nothing outside the clip shows, so the bounds end at it.
        Rectangle clip = localRectIn(*clipRect_, targetSpace);
        r = r.intersection(clip);
    }
    return r;
}

DisplayObject* DisplayObjectContainer::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (clipRect_ && !clipRect_->contains(local)) return nullptr;
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* c = children_[i].get();
        // Children expect the point in their own coordinates, so the child-to-parent matrix is
        // inverted.
        Point p = c->transformationMatrix().inverted().transformPoint(local);
        if (DisplayObject* hit = c->hitTest(p)) return hit;
    }
    // The container does not report itself, so a point between its children falls through to
    // whatever lies below it.
    return nullptr;
}

void DisplayObjectContainer::dispose() {
    if (disposed()) return;
    auto self = sharedFromThis();
    // Detaches this container while it still holds its children, so that "removedFromStage"
    // reaches the whole subtree.
    DisplayObject::dispose();
    // Children go without "removed" events: the whole subtree is going.
    std::vector<Ptr> kids = std::move(children_);
    children_.clear();
    for (auto& c : kids) {
        // With the parent cleared first, the child's dispose does not call back into removeChild,
        // which would send "removed".
        c->setParent(nullptr);
        // Read before the child is disposed: disposal lowers the child's own count, and
        // subtracting the smaller number would leave this container's count too high.
        addAnimated(-int64_t(c->animatedInside_));
        c->dispose();
    }
}

} // namespace client::platform
