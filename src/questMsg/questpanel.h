#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component/VzPanel.h"
#include "questMsg/StructDef/stQuestInfo.h"

namespace client {

class control;
class VzLabel;
class VzListBox;
class VzAnimation;

// One row of the task tracking list.
struct taskVO {
    using Data = std::map<std::string, std::string>;
    int _type = -1;
    Data data;
    std::string _title, _dis;
    // Takes the data; its title ("tital") and body only when present and not
    // empty, so an update without them keeps the row's earlier ones.
    void setData(const Data& d);
};

// A row's widget, a copy of the row template: title 75, body 76, the
// finish animation 257.
class taskCell : public VzPanel {
public:
    int _type = -1;
    taskVO vo;
    std::function<void(taskVO&, std::optional<float>)> handle;
    void show(const taskVO& row);
    void playFinish();
    // The widget while it is in the display tree, else null.
    std::shared_ptr<taskCell> getlocal();
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<taskCell>(); }
    // The whole row is a tap target, its gaps between the texts included (the
    // row has no picture of its own to be hit).
    platform::DisplayObject* hitTest(platform::Point local) override;
};

// The quest store and the task tracking list of the HUD's first quest tab.
//
// The store keeps the client's copy of every quest the server reports, by
// id, until the quest is handed in. The list holds one row per row kind in a
// fixed order (main, branch, guild, ring, travel, weekly, the level rows and
// mining); a tap follows the row's target links, by walking or flying. The
// HUD owns one for the whole run; it draws on its panel once the HUD has
// built it from its quest tab template, and keeps its rows and store without
// one.
class questpanel {
public:
    explicit questpanel(control& hud);
    ~questpanel();
    questpanel(const questpanel&) = delete;
    questpanel& operator=(const questpanel&) = delete;

    // The panel, a copy of the quest tab template (once).
    void build(const std::shared_ptr<VzPanel>& templetecon);
    const std::shared_ptr<VzPanel>& view() const { return view_; }
    bool visible() const;
    void setVisible(bool v);

    // ---- the store
    void addQuest(const stQuestInfo& squest, int ntype = 0, bool showAccept = false, int nfromwhere = 0);
    void changeQuest(int questid, int queststatus, const std::string& questdis, const std::string& killmsg);
    using Store = std::map<int, std::shared_ptr<stQuestInfo>>;
    const Store& getNowQuest() const { return m_cQuestHash; }
    std::shared_ptr<stQuestInfo> getQuestInfo(int nQuestID) const;
    int MainquestID = 0;
    int MainquestStatus = 0;

    // ---- rows
    void updatevo(int type, const taskVO::Data& data);
    taskVO* getvo(int type);
    void removevo(int type);
    int indextask2(int type) const;
    void showTaskLst();
    void cleanTaskpanelLst();
    // On the way back to server selection: the store, the main quest, the
    // goto texts and the current kind go, and the next role's first main
    // quest update again does not walk.
    void clearForNewRole();
    const std::vector<taskVO>& rows() const { return taskShowLst; }
    // A tap on a row; a y (global) is checked against the touch start.
    void clickdistribut(const taskVO& tvo, std::optional<float> locy = std::nullopt);
    void setSelect(int type);
    void scrollto(int type);
    void playFinishMv(int type);
    // The widget showing a kind (null when none).
    std::shared_ptr<taskCell> cellOf(int type) const;
    // The widget the selection frame is on (null when none).
    std::shared_ptr<VzComponent> selected() const;
    // The ring finish arrow (277), shown from a completed ring to its hand-in.
    void showFinishArrow(bool on);
    bool finishArrowShown() const { return arrowShown_; }
    const std::shared_ptr<VzComponent>& finishArrow() const { return finishArrow_; }
    // The list's content y the last scroll goes to.
    float scrollTarget() const { return scrollTarget_; }
    void dispose();

    // ---- ring, mining, travel and weekly rows (task guide entries "a+id+map+x+y+title+body+npc")
    void addHuanTriggerTask(const std::string& str);
    void addwakuangTask(const std::string& str);
    void addyouliTask(const std::string& str);
    void addWeekTask(const std::string& str);
    void cleanHuanPanel();
    void cleanwakuangTask();
    void showhuantaskname();
    void showwakuangtaskname();

    // ---- level guide rows
    void lvlChange(int lv);
    void ontouchtiggerLV(const taskVO& tvo);
    void openCalendar(bool recycle);

    // ---- target links
    // The commands of a text's target links, in text order: the quoted href
    // value after "event:" (attributes after it stay out); an unquoted one
    // runs up to the tag's ">", without the "event:" and a closing quote.
    // Every reader of target links cuts them this way.
    static std::vector<std::string> commandsOf(const std::string& text);
    void analyticText(const std::string& str);
    void flyTicTest(const std::string& str);
    void useRunticText();
    void useflyticText();
    void stopAutoRoad();
    bool isSpecialGuildTask(int taskid, int taskstatus = -99) const;
    // Row taps: main, ring, mining, branch, guild, travel, weekly.
    void __onTouch(const taskVO* tvo = nullptr);
    void __onTouch2(const taskVO* tvo);
    void __onTouch3(const taskVO* tvo);
    void __onTouch4(const taskVO* tvo);
    void __onTouch5(const taskVO* tvo);
    void __onTouch6(const taskVO* tvo);
    void __onTouch7(const taskVO* tvo);
    std::string strGotoNext, strGotoNext2, strGotoNext3, strGotoNext4, strGotoNext5, strGotoNext6, strGotoNext7,
        strGotoNext8, strGotoNext_final;
    int isCurTask = 0;
    bool m_bMainIsFirst = true;

    // ---- the choice list (402)
    bool chooseListShown() const;
    void hideChooseList();
    // The captions of its buttons by slot (empty: no button there).
    std::vector<std::string> chooseCaptions() const;
    void onChoose(size_t slot);

    // The global touch start on the panel ((0, 0): none).
    void setTouchStart(float x, float y) { startX_ = x, startY_ = y; }

private:
    void setValue(int nid, int queststatus);
    void mainRow(stQuestInfo& q, int s);
    void ringRow(stQuestInfo& q, int s);
    // The mining (2), travel (6) and weekly (7) rows.
    void repeatRow(stQuestInfo& q, int s, int kind);
    static void storeTask(std::map<std::string, std::string>& info, const stQuestInfo& q, bool withRecord);
    void moveFinishArrow();
    void guideRow(int kind, const std::string& str, bool splitTitle, const std::string& counter);
    void fillChooseList(const std::string& command);
    void toggleChooseList(const std::string& command);
    void flyTaskRow(int kind, int state, std::string& text, const taskVO* tvo, bool autoAttackOff);
    void resetTouch() { startX_ = 0, startY_ = 0; }
    std::shared_ptr<VzComponent> find(int id) const;
    void frame();

    control& hud_;
    Store m_cQuestHash;
    std::vector<taskVO> taskShowLst;
    std::vector<int> taskShowNameLst;
    std::vector<std::string> taskBreakLst;
    std::vector<taskVO::Data> tiggerLVLst;
    bool tiggerRead_ = false;
    bool needDefaultSelect = true;
    float startX_ = 0, startY_ = 0;
    float scrollTarget_ = 0;
    float pulse_ = -0.03f;
    std::shared_ptr<VzPanel> view_;
    std::shared_ptr<VzListBox> list_;
    std::shared_ptr<VzComponent> rowTemplate_, frame_, finishArrow_, chooseList_, chooseTemplate_, chooseBox_;
    std::weak_ptr<VzComponent> selectedOn_;
    std::vector<std::shared_ptr<taskCell>> taskCellPool;
    std::vector<std::string> chooseLua_, chooseCaption_;
    bool chooseShown_ = false;
    bool arrowShown_ = false, arrowRight_ = true;
    int arrowCount_ = 0;
    std::weak_ptr<VzComponent> arrowTarget_;
};

} // namespace client
