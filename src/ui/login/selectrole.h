#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"

namespace client {

class stSelectPlayerInfo;

// Role selection (layout "selectrole"): a row per role of the account with
// empty rows up to four, the hero picture and its effect animations for the
// selected role, enter (message 263) and back. An empty row, or enter
// without a role, opens role creation.
class selectrole : public VzDialog {
public:
    static constexpr int MIN_ROWS = 4;
    static constexpr int ROW_STEP = 134;
    // The hero picture panel's place in the layouts "selectrole" and "createhero".
    static constexpr float HEROIMAGEX = 160;
    static constexpr float HEROIMAGEY = 120;

    static inline std::shared_ptr<selectrole> instance;
    static selectrole& getme();

    struct Role {
        std::string name;
        int level = 0;
        int job = 0;
        int sex = 0;
    };
    // The roles by slot.
    std::map<int, Role> Players;
    int m_nSelectID = -1;
    std::string m_strSelectName;
    int m_nSex = 0, m_nJob = 0;
    int m_sex = -1, m_job = -1;
    bool m_bIsLoaded = false;

    void LoadokInit() override;
    static constexpr const char* HERO_ATLAS = "heroMagic";
    static bool applyHeroEffects(VzDialog& dialog, int first, int second, int job, int sex);
    void loadHeroAtlas();
    void clearUser();
    void pushUser(const stSelectPlayerInfo& info, int nIdx);
    void setSelect(int index);
    // A tap on a role row (also takes the name into the session).
    void tapRow(int index);
    bool isEmpty() const { return Players.empty(); }
    void EnterGame();
    void onBack();
    // Opens role creation with a random job, sex and name.
    void openCreation();
    void showHero(int sex, int job);
    void showHeroEffects(int job, int sex);
    // The rows shown: name texts ("" for an empty row) and their places.
    struct ShownRow {
        std::string name;
        float x, y;
        bool selected;
        bool glowing = false;
    };
    std::vector<ShownRow> shownRows() const;
    std::string heroPicture() const;
    void dispose() override;

private:
    void rebuild();
    void select(int index, bool tapped);
    struct Row {
        std::shared_ptr<VzComponent> panel;
        int index = -1; // -1: an empty row
    };
    std::vector<Row> rows_;
    bool built_ = false;
};

} // namespace client
