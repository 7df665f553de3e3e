// Event dispatch: bubbling, stopping, changes during a dispatch, disposal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace client::platform;

// Listeners are registered top first, yet the expected order is leaf, mid, top, so the order comes
// from the tree and not from registration. target() stays the leaf all the way up, while
// currentTarget() is the object whose listener is running.
TEST(EventsDispatch, BubblesFromTargetUpAndStops) {
    auto top = Sprite::create(), mid = Sprite::create();
    auto leaf = Quad::create(1, 1);
    top->setName("top"), mid->setName("mid"), leaf->setName("leaf");
    top->addChild(mid);
    mid->addChild(leaf);
    std::vector<std::string> seen;
    for (auto* o : std::initializer_list<DisplayObject*>{top.get(), mid.get(), leaf.get()}) {
        // o is captured by value because the loop reuses its variable; seen is shared by
        // reference, so all three listeners write to one list.
        o->addEventListener("ping", [&seen, o](Event& e) {
            auto* target = static_cast<DisplayObject*>(e.target());
            auto* current = static_cast<DisplayObject*>(e.currentTarget());
            EXPECT_EQ(current, o);
            seen.push_back(current->name() + "<" + target->name());
        });
    }
    leaf->dispatchEventWith("ping", true);
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf<leaf", "mid<leaf", "top<leaf"}));

    seen.clear();
    leaf->dispatchEventWith("ping", false);
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf<leaf"})) << "a non-bubbling event stays on its target";

    seen.clear();
    auto stopper = mid->addEventListener("ping", [](Event& e) { e.stopPropagation(); });
    leaf->dispatchEventWith("ping", true);
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf<leaf", "mid<leaf"})) << "stopPropagation lets mid's own listeners finish";
    // Without this removal the climb would still end at mid, and the next case could not tell that
    // the leaf's own stop ended it.
    mid->removeEventListener("ping", stopper);

    seen.clear();
    // Registered after the leaf's recording listener, so "leaf<leaf" is still noted before the
    // stop. The stop also ends the climb: neither mid nor top records anything.
    leaf->addEventListener("ping", [](Event& e) { e.stopImmediatePropagation(); });
    mid->addEventListener("ping", [](Event&) {});
    leaf->dispatchEventWith("ping", true);
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf<leaf"}));
}

TEST(EventsDispatch, ListenersChangedDuringDispatch) {
    auto obj = Quad::create(1, 1);
    std::vector<int> calls;
    EventDispatcher::ListenerId second = 0, third = 0;
    // The closure refers to first and third by reference. Both are read only when the event fires,
    // after all three ids have been assigned.
    EventDispatcher::ListenerId first = obj->addEventListener("x", [&](Event&) {
        calls.push_back(1);
        // The listener goes on using its captures after removing itself, so the dispatcher has to
        // keep the callable alive until it returns.
        obj->removeEventListener("x", first);   // itself
        obj->removeEventListener("x", third);   // one not yet called
        // calls is the test's own vector, not a copy inside the outer closure, so this listener
        // still works once the outer one is gone.
        obj->addEventListener("x", [&](Event&) { calls.push_back(4); }); // added now: next event
    });
    second = obj->addEventListener("x", [&](Event&) { calls.push_back(2); });
    third = obj->addEventListener("x", [&](Event&) { calls.push_back(3); });
    obj->dispatchEventWith("x");
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    calls.clear();
    obj->dispatchEventWith("x");
    // Listeners 1 and 3 went during the first dispatch, which leaves 2 and then the late addition
    // 4, in order of registration.
    EXPECT_EQ(calls, (std::vector<int>{2, 4}));
    EXPECT_TRUE(obj->hasEventListener("x", second));
    EXPECT_FALSE(obj->hasEventListener("x", first));
    obj->removeEventListeners("x");
    EXPECT_FALSE(obj->hasEventListener("x"));
}

TEST(EventsDispatch, ListenerMayDisposeItsObjectAndItsParent) {
    // The only owner is the parent, which the listener drops: the sanitizer
    // build proves nothing is touched after it is gone.
    auto parent = std::make_shared<Sprite>();
    std::weak_ptr<Sprite> weakParent = parent;
    auto child = Quad::create(1, 1);
    std::weak_ptr<Quad> weakChild = child;
    parent->addChild(child);
    // From here the parent's child list alone keeps the quad alive; the weak pointers watch both
    // objects without owning them.
    child.reset();
    int parentCalls = 0;
    parent->addEventListener("close", [&](Event&) { ++parentCalls; });
    auto c = weakChild.lock();
    c->addEventListener("close", [&](Event& e) {
        static_cast<DisplayObject*>(e.currentTarget())->dispose();
        parent.reset(); // last reference of the parent (and so of the child) dropped
    });
    c->addEventListener("close", [&](Event&) { ADD_FAILURE() << "a disposed object's listeners are gone"; });
    DisplayObject* raw = c.get();
    // The temporary owner used for registering is released before the dispatch. Otherwise c would
    // keep the quad alive through the listener and the lifetime case would not arise.
    c.reset();
    // The child's first listener disposes it and drops the parent, its second is skipped, and the
    // parent's listener still runs. The dispatch itself must therefore hold both objects until it
    // ends, and release them by the time it returns.
    raw->dispatchEventWith("close", true);
    EXPECT_EQ(parentCalls, 1) << "the chain was fixed before the dispatch";
    EXPECT_TRUE(weakChild.expired());
    EXPECT_TRUE(weakParent.expired());
}

TEST(EventsDispatch, DisposeRemovesListenersDetachesAndIsIdempotent) {
    auto stage = Stage::create();
    auto box = Sprite::create();
    auto leaf = Quad::create(1, 1);
    box->addChild(leaf);
    stage->addChild(box);
    int leafRemovedFromStage = 0;
    leaf->addEventListener(EventType::RemovedFromStage, [&](Event&) { ++leafRemovedFromStage; });
    leaf->addEventListener("any", [](Event&) {});
    box->dispose();
    EXPECT_TRUE(box->disposed());
    EXPECT_TRUE(leaf->disposed()) << "children are disposed with their container";
    EXPECT_EQ(box->parent(), nullptr) << "a disposed object leaves its tree";
    EXPECT_EQ(stage->numChildren(), 0);
    // The leaf hears this event although the same dispose() clears its listeners, so leaving the
    // stage has to come before the clearing.
    EXPECT_EQ(leafRemovedFromStage, 1);
    EXPECT_FALSE(leaf->hasEventListener("any"));
    box->dispose();
    EXPECT_EQ(stage->addChild(box), nullptr) << "a disposed object is not added again";
}

TEST(EventsDispatch, AddedAndStageEventsReachTheSubtree) {
    auto stage = Stage::create();
    auto box = Sprite::create();
    auto leaf = Quad::create(1, 1);
    box->addChild(leaf);
    std::vector<std::string> log;
    auto note = [&](const std::string& who) {
        // who is copied because the returned listener outlives the call to note; log is the test's
        // vector and outlives the listeners.
        return [&log, who](Event& e) { log.push_back(who + ":" + e.type()); };
    };
    for (auto* t : {EventType::Added, EventType::AddedToStage, EventType::Removed, EventType::RemovedFromStage}) {
        box->addEventListener(t, note("box"));
        leaf->addEventListener(t, note("leaf"));
    }
    stage->addChild(box);
    // The leaf logs no "added" because its own parent did not change. The stage event goes to each
    // object of the subtree, container first.
    EXPECT_EQ(log, (std::vector<std::string>{"box:added", "box:addedToStage", "leaf:addedToStage"}));
    log.clear();
    box->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"box:removed", "box:removedFromStage", "leaf:removedFromStage"}));
    log.clear();
    // Off the stage only "added" / "removed" happen; a removed listener that
    // removes the object again does not start the events over.
    leaf->addEventListener(EventType::Removed, [&](Event&) { leaf->removeFromParent(); });
    leaf->removeFromParent();
    // "removed" bubbles, so box logs the leaf's removal too. The second removeFromParent() inside
    // the listener adds no entries.
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:removed", "box:removed"}));
    EXPECT_EQ(leaf->parent(), nullptr);
}

TEST(EventsDispatch, BroadcastReachesEveryObjectOnce) {
    auto box = Sprite::create();
    auto inner = Sprite::create();
    auto leaf = Quad::create(1, 1);
    box->addChild(inner);
    inner->addChild(leaf);
    std::string order;
    box->addEventListener("shown", [&](Event&) { order += "b"; });
    inner->addEventListener("shown", [&](Event&) {
        order += "i";
        // The child list grows while the broadcast is under way, so the walk must not depend on
        // that list staying unchanged.
        inner->addChild(Quad::create(1, 1)); // not reached in this broadcast
    });
    leaf->addEventListener("shown", [&](Event&) { order += "l"; });
    box->broadcastEventWith("shown");
    // A broadcast runs from the container down to its descendants, the reverse of bubbling.
    EXPECT_EQ(order, "bil");
}
