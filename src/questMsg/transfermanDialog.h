#pragma once
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"

namespace client {

class VzButton;

// The teleporter's destination list: the destinations of the global string
// list, four town points and two hang-up maps. A destination is handed to
// the script channel's teleport routine with the teleport-stone flag, which
// is set only when the teleport item opened the dialog.
class transfermanDialog : public VzDialog {
public:
    static inline std::shared_ptr<transfermanDialog> instance;
    static transfermanDialog& getme();
    // The stone flag the NPC routing sets by name.
    static void registerCalls();

    static constexpr float kButtonW = 227, kButtonH = 58, kColumnStep = 257, kRowStep = 96;
    static constexpr int kPerRow = 4;

    // Set by the openers right after showing: true for the item, false at the NPC.
    void setpayofmoneyTransferman(bool stone) { payByStone_ = stone; }
    bool payByStone() const { return payByStone_; }
    // The destination buttons by their place in the list (none where an entry has no caption).
    const std::vector<std::shared_ptr<VzButton>>& destinations() const { return destinations_; }
    void go(const std::string& command);
    void hangUp(const std::string& which);
    void onClose() override { closeThrough(); }

private:
    void LoadokInit() override;
    void closeThrough();

    bool payByStone_ = true;
    std::vector<std::shared_ptr<VzButton>> destinations_;
};

} // namespace client
