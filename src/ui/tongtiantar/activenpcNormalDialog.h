#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "questMsg/NpcSidePanel.h"

namespace client {

class VzButton;

// The side panel of the activity NPCs: a title picture, two texts and a
// column of buttons, each running a button script ("lua#fn#a*b" calls the
// server's script fn(a,b); "openUI#name" opens a feature dialog and closes
// the panel; "zqhlua" signs the guild up for the castle siege). Filled from
// a row of the activity NPC table or from a talk document's panel content.
class activenpcNormalDialog : public NpcSidePanel {
public:
    static inline std::shared_ptr<activenpcNormalDialog> instance;
    static activenpcNormalDialog& getme();
    // The fills the NPC routing makes by name.
    static void registerCalls();

    // What a fill reads; a talk document has no key, points or title.
    struct Content {
        std::string luaNpcid, des1, des2, des3, luastr, btnlocal, title;
    };
    // False when the table has no row of that key (nothing is filled).
    bool setUIinfo(const std::string& key);
    void setLuaUIinfo(const Content& c);
    // Showing runs the opening check: too far from the anchor, it closes instead.
    void setVisible(bool v) override;
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    bool hasCloseBtn() const override { return true; }
    void onClose() override { setVisible(false); }
    // A dialog an "openUI" button opened keeps the modal cover it showed.
    void Close() override;

    // A button script's call: the function and its argument text, or none
    // when the script is no "lua" script or its function name is not a plain
    // identifier (table and talk texts never name code).
    static bool luaCall(const std::string& script, std::string& fn, std::string& args);
    // Runs the script of button i (what a tap does).
    void tap(size_t i);
    // The gate key of option i.
    static std::string optionKey(size_t i);
    const std::vector<std::shared_ptr<VzButton>>& buttons() const { return buttons_; }
    int npcId() const { return npcId_; }

protected:
    int anchorNpc() const override { return npcId_; }

private:
    void LoadokInit() override;
    void fill(const Content& c);
    void openUI(const std::string& name);
    void closeNow();

    int npcId_ = -1;
    bool keepCover_ = false;
    std::vector<std::pair<int, int>> points_;
    std::vector<std::string> scripts_;
    std::vector<std::shared_ptr<VzButton>> buttons_;
};

} // namespace client
