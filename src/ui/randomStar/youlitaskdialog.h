#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "questMsg/NpcSidePanel.h"

namespace client {

class stQuestInfo;

// What the travel and weekly panels share: the NPC line and description
// (label 3), the reward row (panel 4), the hand-in and the server's
// sub-command 2 that hides the panel. Each reads its own task state on the
// HUD.
class TripTaskPanel : public NpcSidePanel {
public:
    using TaskInfo = std::map<std::string, std::string>;
    // Shows a record's description and rewards (null changes nothing).
    void setTaskInfo(const stQuestInfo* info);
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;

protected:
    virtual const TaskInfo& info() const = 0;
    virtual int status() const = 0;
    int anchorNpc() const override;
    void LoadokInit() override;
    void shown(int id, bool v);
    // The stored record of the task state, when there is one.
    void showStoredRecord();
};

// The travel quest panel (layout "ui_youlidialog"): accept a trip, continue
// to the target of one in progress, or hand a completed one in, normally or
// for yuanbao.
class youlitaskdialog : public TripTaskPanel {
public:
    static inline std::shared_ptr<youlitaskdialog> instance;
    static youlitaskdialog& getme();
    // Both panels' makers and the HUD's calls on them, by name.
    static void registerMaker();

    void accept();
    void continueTask();
    // 1 hands in normally, 0 for yuanbao.
    void handIn(int normal);

protected:
    const TaskInfo& info() const override;
    int status() const override;

private:
    void LoadokInit() override;
};

// The weekly quest panel (layout "ui_weektaskdialog"): the hand-in of a
// completed weekly quest.
class weektaskdialog : public TripTaskPanel {
public:
    static inline std::shared_ptr<weektaskdialog> instance;
    static weektaskdialog& getme();

    void handIn();

protected:
    const TaskInfo& info() const override;
    int status() const override;

private:
    void LoadokInit() override;
};

} // namespace client
