#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "network/StructBase.h"

namespace client {

class guildinfo2cell;
class stSingleGuildinfo;

// The guild window of a player without a guild: the server's guilds five to
// a page, each to apply to or withdraw from, and the panel that founds a
// guild after the server's name check. Closing destroys it, so every opening
// starts at page 1.
class guild2Dialog : public VzDialog {
public:
    static constexpr int PAGE_CELL_MAX = 5, CELL_HEIGHT = 98, CELL_GAP = 4, TOP_GAP = 7;
    static constexpr int NAME_MAX_CHARS = 7;
    // How long a founding answered before the new guild id arrived may still
    // open the guild window.
    static constexpr int CREATE_WINDOW_MS = 1000;
    using GuildList = std::vector<std::shared_ptr<stSingleGuildinfo>>;

    // A founding was answered and the guild id has not arrived yet; the
    // player's look update opens the guild window while it is set.
    static inline bool s_isCreate = false;
    static inline std::shared_ptr<guild2Dialog> instance;
    static guild2Dialog& getme();
    // Registers the maker with the script channel and the HUD.
    static void registerMaker();

    // The gate keys of the name check and of the founding it leads to.
    static constexpr const char* kNameCheck = "nameCheck";
    static constexpr const char* kCreate = "create";

    // Replies, from the guild handler.
    void showGuildLst(const GuildList& list, int maxpage);
    void ongetJionLstSuccess(const GuildList& list);
    void onJionsendSuccess();
    // The name check's answer: a passed check sends the founding.
    void testHandle(bool canCreate);
    void onCreateSuccess();

    void prevPage();
    void nextPage();
    void openCreatePanel();
    void cancelCreate();
    void confirmCreate();
    void onClose() override;

    int m_curPage = 1;
    int m_maxPage = 1;
    bool isWaiting = false;
    std::optional<GuildList> m_joinList;
    std::vector<std::shared_ptr<guildinfo2cell>> m_cells;
    std::weak_ptr<guildinfo2cell> m_curCell;

private:
    void LoadokInit() override;
    void askPage();
    void applyMarks();
    void sendCreate(int op);
    void select(const std::shared_ptr<guildinfo2cell>& cell);
};

} // namespace client
