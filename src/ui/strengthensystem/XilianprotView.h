#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "component/VzPanel.h"

namespace client {

class VzCheckBox;
class VzLabel;

// One row of a refine attribute list: an optional check box, the
// attribute's label and value, and an up or down arrow after it. Built from
// the refine window's row template (check box 1, label 2, down arrow 3, up
// arrow 4) or, without one, from plain controls of the same roles.
class xilianviewcell : public VzPanel {
public:
    static constexpr int TYEP_NOR = 0, TYPE_AUTO = 1;
    enum : int { kCheck = 1, kLabel = 2, kDown = 3, kUp = 4 };

    void build(VzComponent* tmpl);
    void setStr(const std::string& markup);
    void setCheck(bool on);
    bool checked() const;
    void showCheck(bool on);
    bool checkShown() const;
    void setType(int type);
    // 0 no arrow, 1 the down arrow, 2 the up arrow.
    void setPimg(int arrow);
    int arrow() const { return arrow_; }
    void setCheckTouchable(bool on);
    std::string text() const { return text_; }

    // The attribute this row shows ("" when none).
    std::string key;
    std::function<void(xilianviewcell&, bool)> onCheck;

    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<xilianviewcell>(); }

private:
    void placeArrows();
    std::shared_ptr<VzCheckBox> check_;
    std::shared_ptr<VzLabel> label_;
    std::shared_ptr<VzComponent> down_, up_;
    std::string text_;
    int arrow_ = 0;
    int type_ = TYEP_NOR;
};

// A refine attribute list ("3=120-4=80-17=2": property type codes and
// values) shown as rows in a fixed order, one attribute a row.
class XilianprotView : public VzPanel {
public:
    struct Attr {
        std::string name;
        std::string MIN;
        std::string MAX; // the pairs only
    };
    static constexpr float ROW_TOP = 20, ROW_STEP = 46;

    XilianprotView(int rows, VzComponent* tmpl, uint32_t colour = 0x74E60E);

    // The attributes of a list text by key; unknown ids and pairs that are
    // not two whole numbers are skipped (logged); a later pair of an id
    // overwrites an earlier one.
    static std::map<std::string, Attr> parse(std::string_view text);
    // The keys in their display order, the ids a key stands for.
    static int rank(const std::string& key);
    static std::string idsOf(const std::string& key);

    void XilianDecodeProt(const std::string& text);
    std::string getdisSelc(bool all) const;
    void cleanInfo();
    void showAllcheck(bool on);
    void resetChecks();
    void setType(int type);
    void showArrow(const std::string& key, int arrow);
    void setCheckTouchable(bool on);
    void dispose() override;

    std::map<std::string, Attr> deOBj;
    bool m_bIsEmptry = true;
    const std::vector<std::shared_ptr<xilianviewcell>>& rows() const { return rows_; }

private:
    void ticked(xilianviewcell& row, bool on);
    std::vector<std::shared_ptr<xilianviewcell>> rows_;
    uint32_t colour_;
};

} // namespace client
