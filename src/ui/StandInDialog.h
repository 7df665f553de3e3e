#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/StandInCalls.h"

namespace client {

// What the shell reads of a dialog that is not built yet: its name, whether
// it shows, its place and width, and Close, which empties the class's slot.
// The real dialogs are VzDialogs with the same operations.
class StandInDialog {
public:
    explicit StandInDialog(std::string name) : name_(std::move(name)) {}
    virtual ~StandInDialog() = default;

    const std::string& DialogName() const { return name_; }
    bool visible() const { return visible_; }
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) {
        visible_ = v;
        StandInCalls::note(name_ + (v ? ".show" : ".hide"));
    }
    float x() const { return x_; }
    float y() const { return y_; }
    void setX(float v) { x_ = v; }
    float width() const { return width_; }
    void setWidth(float w) { width_ = w; }
    void Close() {
        StandInCalls::note(name_ + ".Close");
        visible_ = false;
        if (auto clear = std::move(clearInstance_)) clear();
    }
    void bindInstance(std::function<void()> clearSlot) { clearInstance_ = std::move(clearSlot); }

    // The usual lazy single object of a dialog class.
    template <class T> static T& getmeOf(std::shared_ptr<T>& slot) {
        if (!slot) {
            slot = std::make_shared<T>();
            slot->bindInstance([&slot] { slot.reset(); });
        }
        return *slot;
    }

private:
    std::string name_;
    bool visible_ = false;
    float x_ = 0, y_ = 0, width_ = 0;
    std::function<void()> clearInstance_;
};

// A panel or button of a stand-in dialog.
struct StandInControl {
    bool visible = false;
    bool enabled = true;
    int clicks = 0;
    std::function<void()> onClickFn;
    void onClick() {
        ++clicks;
        if (onClickFn) onClickFn();
    }
};

inline StandInControl shown() {
    StandInControl c;
    c.visible = true;
    return c;
}

} // namespace client
