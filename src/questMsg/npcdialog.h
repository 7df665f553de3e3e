#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "questMsg/NpcSidePanel.h"
#include "questMsg/NpcTalkDocument.h"

namespace client {

class BaseCreature;
class VzPanel;

// The NPC talk panel (layout "questdialog"): the NPC's name and words, the
// accept or hand-in button of the quest the NPC offers or takes in with its
// rewards, and the hand-in request. Each talk is first routed: an NPC with a
// function (a row of the task-NPC talk table) opens that function's panel
// instead, an activity talk the activity NPC panel. It is an NPC side panel
// anchored at the talk's NPC, and below level 60 it hands a completed main
// quest in by itself.
class npcdialog : public NpcSidePanel {
public:
    static inline std::shared_ptr<npcdialog> instance;
    // The panel; the first call builds it hidden.
    static npcdialog& getme();
    // Makes the panel reachable by name through the script channel's registry.
    static void registerMaker();

    // Shows one talk: the NPC creature's temporary id, the document, the
    // script id (no effect). A document that is not well-formed raises
    // std::runtime_error naming the temporary id and changes nothing.
    void addTalkText(int nid, const std::string& str, int nScriptid = 0);
    // The auto-complete tick (every in-game frame below level 60).
    void autoTaskUpdate();
    // The hand-in button's action.
    void handIn();
    // Hiding is the slide-out.
    void onClose() override;
    void OnScriptMsg(const std::vector<std::string>&) override {}

    // ---- routing (npcdialog_route.cpp)
    // The route of an NPC: the Uiname of its task-NPC talk row when the
    // player meets the row's level, rebirth-level and quest limits, else "".
    static std::string routeOf(int npcid, int questId);
    // Routes one talk for NPC m_nNpcId (looked up as npcid): the route's
    // panel, the activity panel or this panel. True when a route ran.
    bool checknpcFun(int npcid, int QuestID);
    void openfunNpcdialog(const std::string& script);
    // Closes the NPC side panels other than the current one.
    void closeOtherNpcDialog();
    void openrandomStar();
    void openyoulitask();
    void openweektask();
    // The key of each NPC side panel; the dialog of key i is VzDialog::NPC_DIALOG[i].
    static const char* const kNpcDialogKeys[15];
    static const char* dialogOfKey(const std::string& key);
    // A feature dialog by its name: the registered one, else its stand-in;
    // false when neither can be shown.
    static bool openByName(const std::string& name);
    // The same for a main quest's hook: a dialog that cannot be opened shows
    // the alert and takes the modal cover away. False then.
    static bool openGuarded(const std::string& name);

    // The talk's NPC id (routing key, anchor, the recycling panel's NPC) and
    // the key of the side panel the last route opened.
    static inline int m_nNpcId = 0;
    static inline std::string m_curNpcDlgName;
    // The current talk.
    std::weak_ptr<BaseCreature> m_nFocusNpc;
    bool is_mainquest = false;
    bool m_ismaintaskstartfinish = false;
    bool is_LuaAddTalk = false;
    NpcTalkDocument::PanelContent talk_obj;
    // The function the hand-in sends: that of the current document's quest
    // entries, none when it has none.
    std::optional<std::string> m_nNowfun;

    // The main quest as the quest panel last set it: its end NPC's type id,
    // its status and the NPC type ids its target text names (joined by ",").
    static inline int m_nMainEndNpcID = 0;
    static inline int m_nMainQueststatus = 0;
    static inline std::string m_nMainNpcStr;
    // A new role starts without the last role's markers and talk state.
    static void clearForNewRole();

    // Quest status.
    static constexpr int _QUESTCANADD_ = -3;
    static constexpr int _QUESTNOAWORD_ = -1;
    static constexpr int _QUESTNEW_ = 0;
    static constexpr int _QUESTDOING_ = 1;
    static constexpr int _QUESTCOMPLETED_ = 2;
    static constexpr int _QUESTFINISH_ = 3;
    static constexpr int _QUESTFAIL_ = 4;
    static constexpr int _QUESTMALLCOMPLETED_ = 5;
    static constexpr int _QUESTGIVEUP_ = 6;
    // Quest type.
    static constexpr int _MAINQUEST_ID_ = 0;
    static constexpr int _WAKUANGqUEST_ID = 2;
    static constexpr int _GUILDTASK_ID = 3;
    static constexpr int _BRANCHTASK_ID = 4;
    static constexpr int _RANDOMSTARQUEST_ID_ = 5;
    static constexpr int _YOULITASK_ID = 6;
    static constexpr int _WEEKTASK_ID = 7;

    static constexpr int64_t kAutoCompleteMs = 15000;
    static constexpr int kCellW = 82, kCellH = 83, kCellStep = 100;
    // Reward cells of a reward list into a panel (its earlier cells go):
    // display-only slots of 82 x 83, four on the first row and every later
    // one on the second, 100 px apart; items the table lacks and equipment
    // for another job or sex are left out.
    static void fillRewardCells(VzPanel& grid, const std::string& xml);

protected:
    int anchorNpc() const override { return m_nNpcId; }

private:
    void LoadokInit() override;
    void applyMode(NpcTalkDocument::Mode mode);
    void fillRewards(const std::string& xml);
    void setTitlePicture();
    void plainPageSet();
    void showPage(int page);
    bool visibleId(int id);
    void setShown(int id, bool v);
    void mainQuestHook(int quest);
    // Opens the recycling panel for m_nNpcId beside the bag; false (with the
    // alert) when it cannot be opened.
    bool openRecycling();

    std::optional<int64_t> delay_;
};

} // namespace client
