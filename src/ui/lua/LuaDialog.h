#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"

namespace client {

class VzComponent;

// The dialog the server defines: its layout comes as a layout text (or names
// a layout of the client's), the server fills and changes its controls with
// view commands, and taps send the script calls the server chose. One
// instance at a time, reached by dialog script messages to "LuaDialog".
//
// A message is "99" followed by one "+" and one view command per command; a
// view command is index$type$action$body (in a panel grid cell:
// index&type&action&body, "#" standing for "*").
class LuaDialog : public VzDialog {
public:
    // Control types a view command can address.
    enum COMP_TYPE { BUTTON = 0, LABEL = 1, ANIMATION = 2, PANEL = 3, DIALOG = 4, TABBUTTON = 6, TOUCHSHEET = 7, EDIT = 8,
                     COMBOBOX = 9, TAB = 10, LISTBOX = 11, SLIDERBAR = 12, PROGRESSBAR = 13 };
    enum LUAVIEW_ACTIVE { LABELADDTXT = 0, COMPPOS = 1, COMPVISIBLE = 2, COMPSCALE = 3, CMOPALPHA = 4, ANIMPLAY = 5, ANIMSTOP = 6,
                          COMPADDLUA = 7, COMPTEXTURECHANGE = 8, PROGRESSBARVALUE = 9, ITEMBOXADD = 10, ANIMONCE = 11,
                          COMPADDLST = 12, LSTADDCELL = 13, EDITADDTXT = 14, BUTTONADDTXT = 15 };

    struct ViewCommand {
        int comp_index = -1;
        int comp_type = -1;
        int comp_active = -1;
        std::string comp_body;
        bool inCell = false;
    };

    static inline std::shared_ptr<LuaDialog> instance;
    // The dialog of a name: built from the layout text (or, without one, the
    // client's layout localCXml) when there is none; an instance under
    // another name is closed and replaced; the same name gives it unchanged.
    static LuaDialog* getme(const std::string& name, const std::string& data = "", const std::string& localCXml = "");

    std::string curName;
    std::map<std::string, std::vector<std::string>> handleLst;

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    // Applies one view command; `cell` is the grid cell a cell command works in.
    void luaViewManager(const std::string& text, VzComponent* cell = nullptr);

    // Parses a view command of the top-level or the cell form; false: not four fields.
    static bool parse(const std::string& text, bool inCell, ViewCommand& out);

private:
    std::shared_ptr<VzComponent> find(const ViewCommand& c, VzComponent* cell);
    void apply(const ViewCommand& c, const std::shared_ptr<VzComponent>& comp);
    void itemGrid(const ViewCommand& c, VzComponent& comp);
    void panelGrid(const ViewCommand& c, VzComponent& comp);
    void addClick(const ViewCommand& c, const std::shared_ptr<VzComponent>& comp);
    void onTap(VzComponent& comp);
    std::vector<std::weak_ptr<VzComponent>> tapWired_;
};

} // namespace client
