#pragma once
#include <memory>
#include <string>
#include <vector>

#include "questMsg/NpcSidePanel.h"

namespace client {

// The exchange NPC's side panel: an introduction view with the enter
// button and the two exchange kinds, and the exchange view that the server's
// reply fills (two items with their counts and three options).
class lymg_npcDialog : public NpcSidePanel {
public:
    static inline std::shared_ptr<lymg_npcDialog> instance;
    static lymg_npcDialog& getme();

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    bool hasCloseBtn() const override { return true; }
    void onClose() override { setVisible(false); }

    void enter();
    void chooseKind(int kind);
    void option(int n);
    int kind() const { return kind_; }
    // Exchange option 1, 2 or 3 of the current kind, once until its reply.
    void exchange(int n);
    // The gate's key of an exchange option of a kind.
    static std::string exchangeKey(int kind, int option);

protected:
    // The player's own cell when it opens.
    int anchorNpc() const override { return -1; }

private:
    void LoadokInit() override;
    int kind_ = 1;
};

// The rebirth-hall NPC's side panel: three texts of its activity NPC row
// and the button that asks to enter the hall.
class zhuanshengsdialog : public NpcSidePanel {
public:
    static inline std::shared_ptr<zhuanshengsdialog> instance;
    static zhuanshengsdialog& getme();
    // The fill the NPC routing makes by name.
    static void registerCalls();

    // False when the table has no row of that key (nothing is filled).
    bool setuiinfo(const std::string& key);
    bool hasCloseBtn() const override { return true; }
    void onClose() override { setVisible(false); }
    void enter();

protected:
    int anchorNpc() const override { return npcId_; }

private:
    void LoadokInit() override;
    int npcId_ = -1;
};

} // namespace client
