#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "StructDefines/stItem.h"
#include "component/VzDialog.h"
#include "component/VzPanel.h"
#include "engine/BdfManager.h"

namespace client {

class Moshi;
class VzButton;
class itembox;

// A compose category of the recipe list's left column.
class MoshiCell : public VzPanel {
public:
    MoshiCell(Moshi& owner, const VzComponent& tmpl);
    void setinfo(const std::string& name);
    // Selects it: the others release, its recipes show.
    void valueselect();
    void disselect();
    const std::string& index() const { return index_; }
    std::shared_ptr<VzButton> button() const;

private:
    Moshi& owner_;
    std::string index_;
};

// A recipe of the shown category: its result item and name; a tap shows the recipe.
class MoshiCell2 : public VzPanel {
public:
    MoshiCell2(Moshi& owner, const VzComponent& tmpl);
    void setinfo(const std::string& id);
    void onTap();
    const std::string& id() const { return id_; }

private:
    Moshi& owner_;
    std::string id_;
    std::shared_ptr<itembox> box_;
};

// A material of the shown recipe: the stock against the need, marked short.
class MoshiCell3 : public VzPanel {
public:
    explicit MoshiCell3(const VzComponent& tmpl);
    void setInfo(int itemId, int stock, int need);
    bool shortShown() const;
    itembox* box() const { return box_.get(); }

private:
    std::shared_ptr<itembox> box_;
};

// The ornament dialog: its compose page makes an ornament from materials by
// the recipe table; its identify page lists the worn or carried ornaments,
// asks the server for the chosen one's costs and attributes and identifies
// it. The server decides every result.
class Moshi : public VzDialog {
public:
    static constexpr const char* NAME = "Moshi";
    static constexpr const char* LAYOUT = "ui_moshi";
    // Controls of the layout.
    static constexpr int CLOSE = 9, TAB_COMPOSE = 11, TAB_IDENTIFY = 12,
                         // compose page
                         COMPOSE_PAGE = 30, CATEGORIES = 31, RECIPE_LIST = 32, LIST_TITLE = 33, RECIPES = 34,
                         DETAIL = 35, RESULT_SLOT = 36, RATE = 37, MATERIALS = 38, COMPOSE = 39, COMPOSE_HELP = 40,
                         COMPOSE_HELP_PANEL = 41, COMPOSE_HELP_TEXT = 42, RESULT_EFFECT = 58,
                         // templates
                         CATEGORY_TEMPLATE = 50, CATEGORY_BUTTON = 51, RECIPE_TEMPLATE = 52, RECIPE_SLOT = 53,
                         RECIPE_NAME = 54, MATERIAL_TEMPLATE = 55, MATERIAL_SLOT = 56, MATERIAL_SHORT = 57,
                         // identify page
                         IDENTIFY_PAGE = 60, WORN = 61, BAG = 62, GRID = 63, IDENTIFY_SLOT = 64, LEFT_BOX = 65,
                         LEFT_TEXT = 66, RIGHT_BOX = 67, RIGHT_TEXT = 68, COST1_CAPTION = 70, COST1 = 71,
                         OWN1_CAPTION = 72, OWN1 = 73, COST2_CAPTION = 74, COST2 = 75, OWN2_CAPTION = 76, OWN2 = 77,
                         IDENTIFY = 78, IDENTIFY_HELP = 79, IDENTIFY_HELP_PANEL = 80, IDENTIFY_HELP_TEXT = 81,
                         IDENTIFY_EFFECT = 82;
    static constexpr int kCols = 4, kRows = 15, kCells = kCols * kRows, kWornCells = 32;
    static constexpr int CATEGORY_ROW = 78, RECIPE_COLS = 3;
    static constexpr int COMPOSE_GAP_MS = 1000, IDENTIFY_GAP_MS = 1500, CHOICE_GUARD_MS = 1500;
    // Payloads and lists past these sizes are cut short.
    static constexpr size_t MAX_FIELDS = 16;

    static inline std::shared_ptr<Moshi> instance;
    static Moshi& getme();
    ~Moshi() override;

    // An ornament attribute list ("code=value" joined by "-") as the markup
    // of an attribute box, its lines in display order.
    static std::string DisplayDate(std::string_view list);
    // The place of a code in the display order; codes outside it come last.
    static int Sorting(int code);
    // A recipe's materials: (item id, count) of its cost entries ("id=count"
    // joined by "#"); bad entries are skipped.
    static std::vector<std::pair<int, int>> costOf(std::string_view cost);
    static bool isOrnament(const stItem& item);

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;
    void dispose() override;

    void Change(const std::string& name);
    void Composite(const std::vector<BdfRow>& rows);
    void setItemBaseMsg(const stItem& item);
    void RefbagItem_single(const stItem& item);
    void setItemboxSelect(const stItem& item);

    void selectTab(int tab); // 0 compose, 1 identify
    void showPage(int page); // 0 worn, 1 bag
    void compose();
    void identify();
    void selectCategory(MoshiCell& cell);

    int type_c = 0;
    // compose
    std::vector<BdfRow> cur_obj;
    int compositeID = 0;
    std::string clickID;
    std::string data_ID;
    bool enough = false;
    // identify
    std::string m_cCurSelectedItemID2;
    bool Selected = false;
    std::vector<std::string> tmp_bagEqLocals;

    // What the dialog shows, for the callers that read it.
    const std::vector<std::shared_ptr<MoshiCell>>& categories() const { return categories_; }
    const std::vector<std::shared_ptr<MoshiCell2>>& recipes() const { return recipes_; }
    const std::vector<std::shared_ptr<MoshiCell3>>& materials() const { return materials_; }
    std::shared_ptr<itembox> cell(int index) const;
    std::shared_ptr<itembox> identifySlot() const { return slot_; }
    std::shared_ptr<itembox> resultSlot() const { return result_; }
    int page() const { return page_; }
    int tab() const { return tab_; }
    int gridCells() const;
    const std::string& lastEffect() const { return lastEffect_; }

private:
    void LoadokInit() override;
    void buildIdentifyPage();
    void showIdentifyTab();
    void clearAttributes();
    void currency(const std::string& field, int caption, int cost, int ownCaption, int own);
    void drawBox(int label, const std::string& list);
    // Plays an effect once; an empty picture keeps the layout's frames.
    void play(int id, const std::string& picture, int frames, bool keepShown);
    void notice(const std::string& text);

    std::vector<std::shared_ptr<MoshiCell>> categories_;
    std::vector<std::shared_ptr<MoshiCell2>> recipes_;
    std::vector<std::shared_ptr<MoshiCell3>> materials_;
    std::shared_ptr<VzComponent> categoryTemplate_, recipeTemplate_, materialTemplate_;
    std::array<std::shared_ptr<itembox>, kCells> cells_;
    std::array<std::shared_ptr<VzPanel>, kCells> frames_;
    std::vector<std::shared_ptr<VzPanel>> setAside_;
    std::shared_ptr<itembox> slot_, result_;
    int page_ = 0, tab_ = 0;
    bool identifyBuilt_ = false;
    std::string lastEffect_;
};

} // namespace client
