#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"

namespace client {

class stItem;

// The equipment-recycling panel of the recycling NPCs: the bag's recyclable
// equipment counted in six bands by wear and rebirth level, one button per
// band asking the server's script to recycle the whole band, and the
// experience number. The gained experience flies to the HUD's bar as the
// experience orb.
class EquipRecoveryDialog : public VzDialog {
public:
    static inline std::shared_ptr<EquipRecoveryDialog> instance;
    static EquipRecoveryDialog& getme();
    ~EquipRecoveryDialog() override;

    static constexpr int kBands = 6;
    static constexpr int kFirstBandButton = 12;
    static constexpr int kGreen = 0x74E60E, kGrey = 0x999999;
    // The band (1..6) an item is recycled in, 0 for none.
    static int bandOf(const stItem& item);
    // The bag's recyclable items per band (index 0 is band 1).
    static std::array<int, kBands> countBands();

    // Panels 9 and 27 belong to NPC 86 only.
    void changepanel(int npcid);
    // Asks for the experience number.
    void setLuaMsg();
    // Recounts the bands and relabels their buttons.
    void RefBagtoERD();
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;

    // A tap on band button b (12..17); button 29 recycles band 0 with the last argument 4.
    void recycle(int button);
    const std::array<int, kBands>& bands() const { return bands_; }
    bool refreshing() const { return refreshCalls_ >= 0; }

private:
    void LoadokInit() override;
    void centreExperience();
    void stopRefresh();
    void request(const std::string& argument);

    std::array<int, kBands> bands_{};
    std::array<std::string, kBands> captions_;
    int refreshCalls_ = -1;
};

} // namespace client
