#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "component/VzPanel.h"

namespace client {

class itembox;
class VzLabel;
class VzListBox;
class stUserSettingsEndecoder;

// A row of the settings dialog's item picker: an item, its name and its
// description, of type "hp", "mp" or "hc".
class Drugspanel : public VzPanel {
public:
    explicit Drugspanel(VzPanel& tmpl);
    void setItemID(int id, const std::string& type);
    int itemId() const { return id_; }
    const std::string& type() const { return type_; }
    std::shared_ptr<itembox> box;
    std::shared_ptr<VzLabel> nameLabel;
    std::shared_ptr<VzLabel> disLabel;

private:
    int id_ = 0;
    std::string type_;
};

// The settings dialog: the HP, MP and return thresholds with their items, the
// skills of automatic fighting, the pick-up filters with a minimum quality,
// what the map hides, sound, the low frame rate and refusing trades. Closing
// it saves the record and sends it. Built from the layout "auxiliary" with
// all three pages of its tab control at once.
class auxiliaryDialog : public VzDialog {
public:
    static constexpr std::array<int, 3> m_hparr{3, 11, 16};
    static constexpr std::array<int, 3> m_hppackarr{4, 12, 17};
    static constexpr std::array<int, 3> m_mparr{3, 11, 16};
    static constexpr std::array<int, 3> m_mppackarr{4, 12, 17};
    static constexpr std::array<int, 2> m_hcarr{41, 42};
    static constexpr int MIN_VALUE = 1;
    static constexpr int MAX_VALUE = 100;
    static constexpr int BAR_MARGIN = 4;
    static constexpr int DEFAULT_QUALITY = 1;

    static inline std::shared_ptr<auxiliaryDialog> instance;
    static auxiliaryDialog& getme();

    // A new character: writes the defaults into the current settings, shows
    // them in the dialog, sends them, then the team join mode.
    static void DefaultSettings();
    // Shows the settings in the dialog and applies the frame rate.
    // Both build the dialog, hidden, when it does not exist yet.
    static void LoadSettings(const stUserSettingsEndecoder& settings);
    // Takes every control into the current settings and sends them.
    void SaveSettings();

    void setHpItem(int id);
    void setMpItem(int id);
    void setHcItem(int id);
    void showDrugsPanel(bool value = true, const std::string& ntype = "");
    void setQuality(int quality);
    void onClose() override;
    void setVisible(bool v) override;

    // The sliders: 0 HP, 1 MP, 2 return.
    enum Slider { HP = 0, MP = 1, RETURN = 2 };
    int sliderValue(int which);
    void setSliderValue(int which, int value);
    int currentQuality() const { return m_iCurQuality; }
    int maxQuality() const { return m_maxQuality; }
    int dragState() const { return dragState_; }

    int m_iCurQuality = DEFAULT_QUALITY;
    int m_maxQuality = 1;
    std::map<std::string, std::string> m_qualityMap;

private:
    void LoadokInit() override;
    void showJobSkills();
    void showSettings(const stUserSettingsEndecoder& s);
    void wireSlider(int which);
    float trackStart() const { return BAR_MARGIN; }
    float trackWidth(int which);
    void placeKnob(int which, float centre);
    void moveKnob(int which, float dx);
    void tapBar(int which, float x);
    void addRows(const std::string& type);
    void chooseRow(Drugspanel& row);
    void setSlotItem(int panelId, int id, int which);
    int slotItem(int which) const { return slotItems_[static_cast<size_t>(which)]; }
    void fillQualityList();
    bool box(int id);
    void setBox(int id, bool on);
    void dispose() override;

    std::array<int, 3> slotItems_{0, 0, 0};
    std::array<std::shared_ptr<itembox>, 3> slotBoxes_;
    int dragState_ = 0; // 0 idle, 1 dragging, 2 stopped at an end
    int dragging_ = -1;
    bool qualityOpen_ = false;
    std::vector<std::shared_ptr<Drugspanel>> rows_;
};

} // namespace client
