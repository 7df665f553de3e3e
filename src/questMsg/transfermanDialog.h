#pragma once
#include <memory>

#include "ui/StandInDialog.h"

namespace client {

// The teleporter dialog (the real one comes with the quest subsystem).
class transfermanDialog : public StandInDialog {
public:
    transfermanDialog() : StandInDialog("transfermanDialog") {}
    static inline std::shared_ptr<transfermanDialog> instance;
    static transfermanDialog& getme() { return getmeOf(instance); }

    float height() const { return height_; }
    void setPosition(float x, float y) {
        setX(x);
        y_ = y;
    }
    float top() const { return y_; }
    // Whether the teleports it starts carry the teleport-stone flag.
    void setpayofmoneyTransferman(bool stone) { payByStone = stone; }
    bool payByStone = false;

private:
    float height_ = 0, y_ = 0;
};

} // namespace client
