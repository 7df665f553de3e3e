#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "network/Struct.h"

namespace client {

class stTopInfo;
class stTopMsg;
class VzButton;

// What the board keeps of a ranking entry.
struct RankEntry {
    std::string name, guild;
    int level = 0, job = 0, rank = 0; // rank: nNowRankNum (from 0)
    int god1 = 0, god2 = 0, wing = 0;
    static RankEntry of(const stTopInfo& info);
};

// One row of the board, cloned from the layout's template panel 19.
class RankCenterLstCell : public VzPanel {
public:
    void setinfo(const RankEntry& e, int rankType);
    void resetInfo();
    void setHighlighted(bool on);
    const std::string& fullName() const { return name_; }
    int rank() const { return rank_; }
    // The pictures of the rank column, in drawing order, and their x.
    std::vector<std::pair<std::string, float>> rankPictures() const;

private:
    std::string name_;
    int rank_ = 0;
};

// The ranking board: six tabs (one rank type each), eight rows a page, at
// most 30 entries (four pages) a rank type. Pages come from the server with
// 8214 and are kept for as long as the board lives; a full page that was
// fetched once is shown again without asking.
class rankCenterDialog : public VzDialog {
public:
    static constexpr int ROWS = 8, MAX_ENTRIES = 30, MAX_PAGES = 4;
    static inline std::shared_ptr<rankCenterDialog> instance;
    static rankCenterDialog& getme();
    // Routes command group 32 to the board.
    static void Init();
    static void reset();

    // A received message of command group 32.
    void MsgProcess(int number, const Bytes& bytes);
    void onReply(const stTopMsg& reply);
    void ontouchShowtips(const std::string& name, float y);

    void selectTab(int buttonId);
    void prevPage();
    void nextPage();
    void viewEquipment();
    void onClose() override;

    int currentType() const { return type_; }
    int currentPage() const { return page_; }
    bool waiting() const { return waiting_; }
    int pageCount(int type) const;
    const std::string& rememberedName() const { return remembered_; }
    const std::vector<std::shared_ptr<RankCenterLstCell>>& rows() const { return rows_; }
    // Filled length of a rank type's cache (highest position + 1).
    size_t cachedLength(int type) const;

    static int typeOfTab(int buttonId);
    // The tab buttons in layout order.
    static const std::array<int, 6>& tabs();

private:
    void LoadokInit() override;
    void askPage(int type, int page);
    void showPage(int type, int page);
    void updatePaging();

    int type_ = 0, page_ = 1;
    bool waiting_ = false;
    std::map<int, std::vector<std::optional<RankEntry>>> cache_;
    std::map<int, int> pages_;
    std::string remembered_;
    std::vector<std::shared_ptr<RankCenterLstCell>> rows_;
};

} // namespace client
