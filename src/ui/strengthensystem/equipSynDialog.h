#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "component/VzPanel.h"
#include "core/mydb_gamecfg.h"
#include "ui/strengthensystem/EquipSynRules.h"

namespace client {

class VzButton;
class VzLabel;
class itembox;
class equipSynDialog;

// A category of the list: its rows and the texts of its first row.
class equipsyn1cell : public VzPanel {
public:
    void setinfo(std::vector<mydb_gamecfg::EquipSyn> rows, std::string index);
    void valueselect();
    void disselect();
    bool selected() const;

    std::vector<mydb_gamecfg::EquipSyn> rows;
    std::string index, caption, description, nametext, ftype;
    std::function<void(equipsyn1cell&)> onSelect;
};

// A recipe of the grid: its result item and name; a tap opens its detail.
class equipsyn2cell : public VzPanel {
public:
    void setinfo(const mydb_gamecfg::EquipSyn& row);
    mydb_gamecfg::EquipSyn row;
    std::shared_ptr<itembox> box;
    std::function<void(const mydb_gamecfg::EquipSyn&)> onTap;
};

// An ingredient slot: an item without action buttons, the put-in hint and
// the not-owned mark.
class equipsyn3cell : public VzPanel {
public:
    void build();
    void setinfo(int itemId, int count, const std::string& instanceId);
    void showinput(bool on);
    void shownoHave(bool on);
    void setcount(const std::string& text);
    void cleaninfo();
    bool hintShown() const;
    bool notOwnedShown() const;

    bool hasinfo = false;
    std::string sperda;
    std::shared_ptr<itembox> box;
};

// The synthesis window: recipes of the player's job in three tabs and their
// categories, a recipe's ingredients checked against the bag (or picked from
// it in the bag picker), and the compose call; the server decides the result.
class equipSynDialog : public VzDialog {
public:
    static constexpr const char* NAME = "equipSynDialog";
    static constexpr const char* LAYOUT = "ui_equipSyndialog";
    // Controls of the layout.
    static constexpr int CLOSE = 2, TAB1 = 11, TAB2 = 12, TAB3 = 13, CATEGORIES = 20, CATEGORY_NAME = 21,
                         DESCRIPTION = 22, GRID = 23, DETAIL = 30, BACKDROP = 31, INGREDIENTS = 32, RESULT = 33,
                         RESULT_NAME = 34, COMPOSE = 35, BACK = 36, SUCCESS = 37, PICKER = 40, PICKER_SHEET = 41,
                         AUTOSELECT = 42;
    static constexpr int CATEGORY_TEMPLATE = 50, CATEGORY_BUTTON = 51, RECIPE_TEMPLATE = 60, RECIPE_HOLDER = 61,
                         RECIPE_NAME = 62, SLOT_TEMPLATE = 70, SLOT_HOLDER = 71, SLOT_HINT = 72, SLOT_NOT_OWNED = 73;
    static constexpr int TAB_DELAY_MS = 100, CATEGORY_ROW = 78, PICKER_PITCH = 90, PICKER_COLUMNS = 3,
                         PICKER_CELLS = 21;
    static constexpr float RECIPE_W = 230, RECIPE_H = 130;

    static inline std::shared_ptr<equipSynDialog> instance;
    static equipSynDialog& getme();
    static void registerMaker();
    ~equipSynDialog() override;

    void setselect();
    void showTab(int tab);
    void showequiplst(const std::vector<mydb_gamecfg::EquipSyn>& rows, const std::string& description,
                      const std::string& ftype, const std::string& name);
    void onbackMain();
    void showselectonceEQ(const mydb_gamecfg::EquipSyn& row);
    void showneedequiplst(const mydb_gamecfg::EquipSyn& row);
    void showbageqbylvl(int tier);
    void onselectbagitem(size_t piece);
    void autoselect();
    void onSYNSure();
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;
    void dispose() override;

    // What the window shows, for the caller that reads it.
    int shownTab() const { return tab_; }
    const std::string& shownFtype() const { return ftype_; }
    const std::vector<std::shared_ptr<equipsyn1cell>>& categories() const { return categories_; }
    const std::vector<std::shared_ptr<equipsyn2cell>>& recipes() const { return recipes_; }
    const std::vector<std::shared_ptr<equipsyn3cell>>& slots() const { return slots_; }
    const std::vector<std::shared_ptr<itembox>>& pickerPieces() const { return pieces_; }
    size_t pickerCells() const;
    bool detailShown() const;
    bool pickerShown() const;
    const std::string& wantitmid() const { return wantitmid_; }
    itembox* resultSlot() const { return result_.get(); }

private:
    void LoadokInit() override;
    void selectCategory(equipsyn1cell& cell);
    void closeDetail();
    void pressTab3Later(int slot);
    void show(int id, bool on);
    void placeSlots();
    std::shared_ptr<equipsyn3cell> newSlot();

    struct Category {
        std::string ftype;
        std::vector<mydb_gamecfg::EquipSyn> rows;
    };
    std::map<int, std::vector<Category>> cache_;
    int tab_ = 0;
    std::string ftype_;
    int ftypeTab_ = 0;
    std::unique_ptr<mydb_gamecfg::EquipSyn> cur_obj;
    std::string wantitmid_, needonlyids_;
    bool nonees_ = true;
    bool bagPick_ = false;
    std::vector<std::shared_ptr<equipsyn1cell>> categories_;
    std::vector<std::shared_ptr<equipsyn2cell>> recipes_;
    std::vector<std::shared_ptr<equipsyn3cell>> slots_;
    std::vector<std::shared_ptr<itembox>> pieces_;
    std::vector<std::string> pieceIds_;
    std::shared_ptr<VzComponent> categoryTemplate_, recipeTemplate_, slotTemplate_;
    std::shared_ptr<itembox> result_;
};

} // namespace client
