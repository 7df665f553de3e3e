#pragma once
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"

namespace client {

class itembox;

// The dungeon entry of the dungeon NPC: five kinds on tabs (two grades of
// the experience dungeon, level-up, rebirth star, strengthen), each with the
// entries left, the tickets it costs, its time and its awards, and the enter
// button, which sets the HUD's dungeon kind before the server answers.
class expFbDialog : public VzDialog {
public:
    static inline std::shared_ptr<expFbDialog> instance;
    static expFbDialog& getme();

    static constexpr int ITEM_GAP = 25;
    static constexpr int kTicket = 64;
    static constexpr uint32_t kShort = 0xFF3300, kNormal = 0xFFFFCC;

    void setshowInfo(const std::string& count, const std::string& items, const std::string& hasDropCanGet, int index = 0);
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;
    void selectTab(int uitype);
    void enter();

    int uitype = 1;
    std::vector<std::string> fbinfo;
    const std::vector<std::shared_ptr<itembox>>& awards() const { return awards_; }

private:
    void LoadokInit() override;
    std::vector<std::shared_ptr<itembox>> awards_;
};

// The daily dungeon's confirmation, opened by the server by its class name:
// the dungeon's name, opening level and description, a sweep and a
// challenge button.
class Dailydecision : public VzDialog {
public:
    static inline std::shared_ptr<Dailydecision> instance;
    static Dailydecision& getme();
    // The maker, its class names for "luaopendialog_plus" and what the
    // server's scripts may call on it.
    static void registerMaker();

    // What the server's scripts may call on it.
    void setMsg(int id, int ntype);
    void setsdButtonState(int type);
    void sweep();
    void challenge();

    int m_nID = 0;
    int m_nType = 0;
    bool sweepAnswers() const { return sweepOn_; }

private:
    void LoadokInit() override;
    bool sweepOn_ = true;
};

} // namespace client
