#pragma once
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"

namespace client {

// The castle dialog: the guild holding the castle, the siege's description,
// the way to the castle and the castle lord's three reward groups.
class zqhdialog : public VzDialog {
public:
    static constexpr int MARGIN_LEFT = 44, MARGIN_TOP = 52, GAP_H = 108, GAP_V = 88;
    static constexpr const char* kName = "zqhdialog";
    static inline std::shared_ptr<zqhdialog> instance;
    static zqhdialog& getme();
    static void registerMaker();
    // An "openUI" button of the activity NPC: "zqhchengzhuui" shows the
    // castle-lord panel at (0, 0) without the cover, "zqhmobai_yuanbao" the
    // worship alert over the cover.
    static void openFromNpc(const std::string& ui);

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void claim(int button);
    void goCastle();
    void selectTab(int index);
    const std::vector<std::vector<std::shared_ptr<VzComponent>>>& rewards() const { return m_rewards; }

private:
    void LoadokInit() override;
    void buildRewards();
    void onTab(int index);
    bool m_rewardsBuilt = false;
    std::vector<std::vector<std::shared_ptr<VzComponent>>> m_rewards;
};

// The castle lord's picture panel.
class zqhchengzhu : public VzDialog {
public:
    static constexpr const char* kName = "zqhchengzhu";
    static inline std::shared_ptr<zqhchengzhu> instance;
    static zqhchengzhu& getme();

private:
    void LoadokInit() override;
};

// The offer to worship the castle lord for experience, paying.
class zqhmobaiexp : public VzDialog {
public:
    static constexpr const char* kName = "zqhmobaiexp";
    static inline std::shared_ptr<zqhmobaiexp> instance;
    static zqhmobaiexp& getme();
    void pay();

private:
    void LoadokInit() override;
};

} // namespace client
