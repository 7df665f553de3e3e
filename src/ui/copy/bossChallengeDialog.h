#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "component/VzDialog.h"
#include "component/VzPanel.h"
#include "engine/BdfRow.h"
#include "ui/mall/MallAllDatas.h"

namespace client {

class VzAnimation;
class VzButton;
class VzLabel;
class itembox;

// One element of a boss-list answer: the monster, the seconds until it
// respawns (0 or less: alive now) and the real map it lives on.
struct BossEntry {
    int monId = 0;
    int seconds = 0;
    int realMap = 0;
    int level = 0; // from the monster table, 0 without a row
};

// One row of the boss list: its boss and, on the live and world tabs, the
// bosses of its name group whose maps it links to (its own first; each link
// keeps its own boss's map). The links' texts are made when it is selected.
class bossChallengeCell : public VzPanel {
public:
    int monId = 0;
    int seconds = 0;
    int realMap = 0;
    std::string key;
    std::vector<BossEntry> group;
    std::shared_ptr<VzButton> button() const;
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<bossChallengeCell>(); }
};

// One travel link: the map's name and the command it runs.
class bossgotocell : public VzPanel {
public:
    std::string command;
    std::string mapName;
    int realMap = 0;
    bool canGo = false;
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<bossgotocell>(); }
};

// One quick-buy row of the shop catalogue.
class bossChallengeBuyitemcell : public VzPanel {
public:
    MallAllDatas::Entry entry;
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<bossChallengeBuyitemcell>(); }
};

// The boss hub: the live bosses with travel links to their maps, every boss
// of the server's list with its respawn interval, the personal boss
// dungeons with their requirements and an entry button, the selected boss
// standing with its level and drops, and quick-buy rows of three shop items.
class bossChallengeDialog : public VzDialog {
public:
    static inline std::shared_ptr<bossChallengeDialog> instance;
    static bossChallengeDialog& getme();
    // Its makers (under its class name and the private opening's) and the
    // calls other features make on it.
    static void registerMaker();
    // Opens on the personal tab without asking for the boss list.
    static void intoPrivate();

    enum Tab { TAB_LIVE = 1, TAB_WORLD = 2, TAB_PRIVATE = 3, TAB_SCORE = 4 };
    static constexpr int kTicket = 64;
    static constexpr double DEFALUT_SCALE = 1.5;
    static constexpr const char* kAtlas = "bossStandTex";

    // A boss-list answer's fields after the sub-command, read as entries
    // (levels from the monster table); malformed entries are skipped and
    // logged.
    static std::vector<BossEntry> readBossList(const std::vector<std::string>& fields, size_t from = 1);
    // By level, lowest first; equal levels keep their arrival order.
    static void sortByLevel(std::vector<BossEntry>& entries);

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void Close() override;
    void onClose() override;
    void titleFinish() override;

    void selectTab(int tab);
    // The score page.
    static constexpr int kNodesPerPage = 12;
    static constexpr uint32_t kHaveEnough = 0xEADF9D, kHaveShort = 0xFF3300;
    void selectScore();
    void tapLocked();
    void tapNode(int id);
    void pageLeft();
    void pageRight();
    void exchange();
    void toggleDrawer();
    int scoreLevel() const { return scoreLevel_; }
    int scorePages() const { return scorePages_; }
    int scorePage() const { return scorePage_; }
    int lastReachablePage() const { return lastPage_; }
    // Per node of the page shown: its row id and 0 beyond, 1 reached, 2 the next.
    struct Node {
        int id;
        int state;
        std::shared_ptr<VzPanel> panel;
    };
    const std::vector<Node>& nodes() const { return nodes_; }
    void setprivatepage();
    void selectCell(size_t index);
    void tapLink(size_t index);
    void challenge();
    void buy(size_t row);

    int tab() const { return tab_; }
    bool privatePage() const { return privatePage_; }
    int curTmpMapid = 0;
    int selectedMonster() const { return monId_; }
    int bossNumber() const { return bossNumber_; }
    const std::vector<BossEntry>& store() const { return store_; }
    const std::vector<std::shared_ptr<bossChallengeCell>>& cells() const { return cells_; }
    const std::vector<std::shared_ptr<bossgotocell>>& links() const { return links_; }
    const std::vector<std::shared_ptr<bossChallengeBuyitemcell>>& buyRows() const { return buyRows_; }
    const std::vector<std::shared_ptr<itembox>>& drops() const { return drops_; }
    std::shared_ptr<VzAnimation> picture() const { return picture_; }
    std::string requirementMarkup() const { return reqMarkup_; }
    std::string leftMarkup() const { return leftText_; }
    uint32_t leftColour() const { return leftColour_; }

    // Cleared by intoPrivate: the next build sends no boss-list request.
    static inline bool requestOnBuild = true;

private:
    void LoadokInit() override;
    void requestList();
    void showList();
    void showPrivateList();
    void clearList();
    void clearLinks();
    std::shared_ptr<bossChallengeCell> addCell(int monId);
    void selectBoss(const bossChallengeCell& cell);
    void showBoss();
    void makeLinks(const std::vector<BossEntry>& group, bool canGo);
    void writeRequirement();
    void writeTickets(int need);
    void buildBuyRows();
    void atlasLoaded();
    void setupScore();
    void onScoreState(const std::vector<std::string>& f, bool upgraded);
    void drawScorePage();
    void refreshArrow();
    void fillExchange(const std::vector<std::string>& f);

    int tab_ = TAB_LIVE;
    bool privatePage_ = false;
    bool requestPending_ = false;
    int monId_ = 0;
    int bossNumber_ = 0;
    std::vector<int> privateList_;
    std::vector<std::string> requirements_;
    std::vector<BossEntry> store_;
    std::vector<std::shared_ptr<bossChallengeCell>> cells_;
    std::vector<std::shared_ptr<bossgotocell>> links_;
    // Rows and links of earlier lists, kept for the next rather than cloned again.
    std::vector<std::shared_ptr<bossChallengeCell>> spareCells_;
    std::vector<std::shared_ptr<bossgotocell>> spareLinks_;
    std::vector<std::shared_ptr<bossChallengeBuyitemcell>> buyRows_;
    std::vector<std::shared_ptr<itembox>> drops_;
    std::shared_ptr<VzAnimation> picture_;
    std::shared_ptr<VzPanel> listHolder_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::string reqMarkup_;
    std::string leftText_;
    uint32_t leftColour_ = 0;
    // The score page: the rows of each page, the state the server last sent.
    std::vector<std::vector<BdfRow>> scoreRows_;
    std::vector<Node> nodes_;
    int scoreLevel_ = 0, scoreNeed_ = 0, scoreHave_ = 0, scoreMax_ = 0;
    int scorePages_ = 0, scorePage_ = 0, lastPage_ = 0;
    bool scoreUnlocked_ = false;
    bool drawerUp_ = false;
    float drawerLow_ = 0;
};

} // namespace client
