#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "component/VzDialog.h"
#include "component/VzPanel.h"

namespace client {

class VzLabel;
class VzListBox;

// One row of the live ranking: a name without its zone tags and a score.
class ActRankInfoCell : public VzPanel {
public:
    static constexpr int NAME = 2, SCORE = 3;
    // Finds and styles the two labels once (a copy of the row template).
    void prepare();
    void setInfo(std::string_view name, std::string_view score);
    std::string name() const;
    std::string score() const;
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<ActRankInfoCell>(); }

private:
    std::shared_ptr<VzLabel> name_, score_;
};

// The map side panel with the live ranking of an activity on this map. The
// server pushes "guildwar" payloads; kind 0 ("15+...:name+score...") is drawn
// on one update in five, kind 1 ("16+own score+own rank+name,score+...")
// on every update with the player's own score and rank.
class ActRankInfoDialog : public VzDialog {
public:
    static constexpr int TYPE_YZBQ = 0, TYEP_MZRQ = 1;
    static constexpr int BODY = 10, INNER = 11, LIST = 12, TEMPLATE = 13, OWN = 14, OWN_SCORE = 15, OWN_RANK = 16,
                         SLIDE = 17, COLLAPSED = 18;

    static inline std::shared_ptr<ActRankInfoDialog> instance;
    static ActRankInfoDialog& getme();
    static void registerMaker();

    void setInfo(const std::string& payload, int kind);
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void slide();
    void onClose() override;

    int kind() const { return m_nType; }
    bool bodyShown() const { return m_bShow; }
    int rowCount() const;
    ActRankInfoCell* row(int i) const;

    int m_refreshGap = 5;

private:
    void LoadokInit() override;
    void fitRows(size_t n);
    void update0(const std::string& payload);
    void update1(const std::string& payload);

    int m_nType = -1;
    bool m_bShow = true;
    bool first0_ = true, first1_ = true;
    std::shared_ptr<VzListBox> list_;
};

} // namespace client
