#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>

#include "component/VzDialog.h"
#include "platform/display/Image.h"

namespace client {

class GetOtherPlayerInfoDecoder;
class itembox;

// Another player's worn equipment, asked for by name (786) and shown from the
// server's answer (787): name and clan, one slot per worn item with its
// body-training level, a second page of ornament slots, and the paper doll
// dressed with the player's clothes, weapon and wing.
//
// Only an answer for the name that was last asked for opens the view; any
// other answer (late, repeated or never asked for) is dropped.
class otherEqinfoDialog : public VzDialog {
public:
    static inline std::shared_ptr<otherEqinfoDialog> instance;
    static otherEqinfoDialog& getme();

    // Sends the request (type 0 and the name); the view shows itself when
    // the answer comes. A name the 48-byte field
    // cannot hold is not sent.
    static bool setotherid(const std::string& name);
    // The item handler's answer: an error (the handler shows its text) and a
    // type other than 0 are ignored; a success opens the view.
    static void onAnswer(const GetOtherPlayerInfoDecoder& reply);

    // Shows a reply: cover, view, labels, slots and doll.
    void reciveInfo(const GetOtherPlayerInfoDecoder& reply);
    void togglePage();
    void onClose() override;

    // What it shows (tests and callers that place the view).
    int dressLook() const { return dress_; }
    int weaponLook() const { return weapon_; }
    int wingLook() const { return wing_; }
    const std::array<int, 20>& levels() const { return levels_; }
    std::shared_ptr<itembox> slotBox(int slot) const;
    const std::shared_ptr<platform::Image>& dollImage(int which) const { return doll_[size_t(which)]; } // 0 wing, 1 dress, 2 weapon

    // The slot panel of an equipment slot (0 to 25), 0 for none (the wing).
    static int slotPanel(int slot);

private:
    void LoadokInit() override;
    void dressDoll(int dress, int weapon, int wing);
    void putTexture(int which, const std::string& name);
    void placeDoll();
    void releaseDoll();

    int sex_ = 0;
    int dress_ = -1, weapon_ = -1, wing_ = -1;
    std::array<int, 20> levels_{};
    std::map<int, std::shared_ptr<itembox>> boxes_;
    std::array<std::shared_ptr<platform::Image>, 3> doll_;
    std::array<std::string, 3> dollTex_;
};

} // namespace client
