/*
 * Turns a refine attribute text such as "3=120-4=80-17=2" into rows of label, value, check box and
 * arrow, and turns the ticked rows back into a list of ids. XilianDecodeProt parses the text,
 * sorts the attributes by their place in kKeys and fills the rows from the top. The key stored in
 * a row is what later ticks, arrows and id lists go by. A decode starts with cleanInfo, which
 * hides check boxes and arrows, so showAllcheck and showArrow have their effect when called after
 * it, not before.
 */
#include "ui/strengthensystem/XilianprotView.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "component/VzCheckBox.h"
#include "component/VzLabel.h"
#include "engine/VzFilter.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"

namespace client {

namespace {

constexpr const char* kTag = "refine";
constexpr float kLabelX = 24;
constexpr float kArrowGap = 6;

// The table is read in both directions: parse goes from an id to a key, idsOf from a key back to
// the ids sent out. The ids text must therefore name the same codes as maxId and minId. An entry's
// position is its sort rank, so moving a line moves the row on screen.
struct Key {
    int maxId; // the single id of a one-valued attribute
    int minId; // 0 for a one-valued attribute
    const char* key;
    const char* ids;
};
// In display order.
constexpr Key kKeys[] = {
    {3, 4, "DC", "3+4"},   {5, 6, "MC", "5+6"}, {7, 8, "AC", "7+8"}, {9, 10, "SD", "9+10"}, {11, 12, "SM", "11+12"},
    {17, 0, "XY", "17"},   {22, 0, "BJ", "22"}, {23, 0, "BK", "23"}, {24, 0, "BS", "24"},   {25, 0, "RX", "25"},
};

// 150 gives "1.5%", 100 "1%", 5 "0.05%".
std::string percentOf(int v)
{
    // Widened before taking the absolute value, because the lowest int has no positive counterpart
    // in int.
    const long long a = std::llabs(static_cast<long long>(v));
    // The sign comes from v itself, since the whole part of a small negative is 0 and would lose
    // it: -5 gives "-0.05%".
    std::string out = (v < 0 ? "-" : "") + std::to_string(a / 100);
    const long long r = a % 100;
    if (r != 0) {
        char frac[4];
        // Two digits keep the leading zero, so 5 becomes "05". 50 becomes "50" and drops its last
        // zero below; r is not 0 here, so one zero at most can go.
        std::snprintf(frac, sizeof frac, "%02lld", r);
        std::string f = frac;
        if (f.back() == '0') f.pop_back();
        out += "." + f;
    }
    return out + "%";
}

std::string hexColour(uint32_t c)
{
    char b[12];
    std::snprintf(b, sizeof b, "%x", unsigned(c & 0xFFFFFF));
    return b;
}

} // namespace

// ---------------------------------------------------------------- a row

void xilianviewcell::build(VzComponent* tmpl)
{
    if (tmpl) bits::cloneRow(*this, *tmpl);
    check_ = bits::find<VzCheckBox>(*this, kCheck);
    label_ = bits::find<VzLabel>(*this, kLabel);
    down_ = bits::find<VzComponent>(*this, kDown);
    up_ = bits::find<VzComponent>(*this, kUp);
    // Controls the template did not supply are made here, so the code below can use check box,
    // label and arrows without null tests.
    if (!check_) {
        check_ = std::make_shared<VzCheckBox>();
        check_->setID(kCheck);
        check_->setSize(32, 32);
        addChild(check_);
    }
    if (!label_) {
        label_ = std::make_shared<VzLabel>();
        label_->setID(kLabel);
        addChild(label_);
    }
    // The loop goes over the addresses of the members, so a new panel lands in down_ or up_ and
    // not in a copy.
    for (auto* arrow : {&down_, &up_})
        if (!*arrow) {
            *arrow = std::make_shared<VzPanel>();
            (*arrow)->setSize(16, 20);
            addChild(*arrow);
        }
    check_->setVisible(false);
    down_->setVisible(false);
    up_->setVisible(false);
    label_->setHAlign("left");
    label_->setAutoSize(platform::TextAutoSize::Horizontal);
    label_->setNativeFilter({VzFilter::nameNativeFilter});
    check_->addEventListener(VzEvent::Triggered, [this](platform::Event&) {
        if (onCheck) onCheck(*this, check_->selected());
    });
    // Comes last because it places the label beside the check box and then the arrows beside the
    // label.
    setType(TYEP_NOR);
}

void xilianviewcell::setStr(const std::string& markup)
{
    text_ = markup;
    if (label_) label_->setHtmlText(markup);
    placeArrows();
}

void xilianviewcell::placeArrows()
{
    if (!label_) return;
    // The label sizes itself to its text, so the arrows must be placed again whenever its text or
    // x changes; setStr and setType both do so. A label at 24 that is 100 wide puts them at 130.
    const float x = label_->x() + label_->width() + kArrowGap;
    for (const auto& a : {down_, up_})
        if (a) a->setX(x);
}

void xilianviewcell::setCheck(bool on)
{
    if (check_) check_->setSelected(on);
}

bool xilianviewcell::checked() const { return check_ && check_->selected(); }

void xilianviewcell::showCheck(bool on)
{
    if (check_) check_->setVisible(on);
}

bool xilianviewcell::checkShown() const { return check_ && check_->visible(); }

void xilianviewcell::setType(int type)
{
    type_ = type;
    if (!label_) return;
    // With the check box the name starts 4 units inside the box's width: the
    // box's picture leaves that margin clear on its right.
    label_->setX(type == TYPE_AUTO && check_ ? check_->x() + check_->width() - 4 : kLabelX);
    placeArrows();
}

void xilianviewcell::setPimg(int arrow)
{
    arrow_ = arrow;
    if (down_) down_->setVisible(arrow == 1);
    if (up_) up_->setVisible(arrow == 2);
}

void xilianviewcell::setCheckTouchable(bool on)
{
    if (check_) check_->setTouchable(on);
}

// ---------------------------------------------------------------- the view

XilianprotView::XilianprotView(int rows, VzComponent* tmpl, uint32_t colour) : colour_(colour)
{
    for (int i = 0; i < rows; ++i) {
        auto row = std::make_shared<xilianviewcell>();
        row->build(tmpl);
        row->setVisible(true);
        // Rows stand at y 20, 66, 112 and so on.
        row->setPosition(0, ROW_TOP + ROW_STEP * float(i));
        row->onCheck = [this](xilianviewcell& r, bool on) { ticked(r, on); };
        addChild(row);
        rows_.push_back(row);
    }
}

int XilianprotView::rank(const std::string& key)
{
    // Ranks start at 1, which leaves 0 to mean a key that is not in the table.
    for (size_t i = 0; i < std::size(kKeys); ++i)
        if (key == kKeys[i].key) return int(i) + 1;
    return 0;
}

std::string XilianprotView::idsOf(const std::string& key)
{
    for (const Key& k : kKeys)
        if (key == k.key) return k.ids;
    return {};
}

std::map<std::string, XilianprotView::Attr> XilianprotView::parse(std::string_view text)
{
    std::map<std::string, Attr> out;
    const std::vector<std::string> pairs = bits::cut(text, '-');
    size_t bad = 0;
    for (const std::string& pair : pairs) {
        const std::vector<std::string> p = bits::cut(pair, '=');
        int id = 0, value = 0;
        if (p.size() != 2 || !bits::exactInt(p[0], id) || !bits::exactInt(p[1], value)) {
            ++bad;
            continue;
        }
        for (const Key& k : kKeys) {
            if (id != k.maxId && id != k.minId) continue;
            Attr& a = out[k.key];
            a.name = k.key;
            const std::string v = id == 25 ? percentOf(value) : std::to_string(value);
            // Both ids of a pair land in the same Attr, in either order: "3=120-4=80" gives DC
            // with MIN "80" and MAX "120". A one-valued attribute uses MIN and leaves MAX empty,
            // which is how the decode tells the two apart.
            if (k.minId == 0 || id == k.minId) a.MIN = v;
            else a.MAX = v;
            break;
        }
    }
    if (bad) platform::logWarn(kTag, "refine attribute list: " + std::to_string(bad) + " pairs not of the form id=value skipped");
    return out;
}

void XilianprotView::XilianDecodeProt(const std::string& text)
{
    // An empty list is a clear: rows left standing would send the ids of
    // attributes the item no longer has.
    if (text.empty()) {
        cleanInfo();
        return;
    }
    // A tick stays with its attribute, wherever the new order puts it.
    std::vector<std::string> ticked;
    // Must run before cleanInfo, which unticks the rows and clears their keys.
    for (const auto& r : rows_)
        if (!r->key.empty() && r->checked()) ticked.push_back(r->key);
    cleanInfo();
    deOBj = parse(text);
    std::vector<const Attr*> sorted;
    // The map runs alphabetically, AC before DC, so the display order needs the sort below. The
    // pointers go into deOBj, which must not change while they are in use.
    for (const auto& [key, a] : deOBj) sorted.push_back(&a);
    std::sort(sorted.begin(), sorted.end(), [](const Attr* a, const Attr* b) { return rank(a->name) < rank(b->name); });
    const std::string open = "<font size='24' color='#" + hexColour(colour_) + "'>";
    for (size_t i = 0; i < sorted.size(); ++i) {
        // Set once an attribute was parsed, even if no row is left for it. A text that yields none
        // keeps the true set by cleanInfo.
        m_bIsEmptry = false;
        if (i >= rows_.size()) {
            platform::logInfo(kTag, "洗练属性超出条数限制！");
            continue;
        }
        const Attr& a = *sorted[i];
        std::string value = a.MIN;
        if (!a.MAX.empty()) value += "-" + a.MAX;
        rows_[i]->setStr(bits::text("xilian_" + a.name, 2) + open + value + "</font>");
        rows_[i]->key = a.name;
        rows_[i]->setCheck(std::find(ticked.begin(), ticked.end(), a.name) != ticked.end());
    }
}

std::string XilianprotView::getdisSelc(bool all) const
{
    std::string out;
    for (const auto& r : rows_) {
        if (r->key.empty() || (!all && !r->checked())) continue;
        out += "+" + idsOf(r->key);
    }
    // Drops the leading plus: rows DC and XY build "+3+4+17" and return "3+4+17". The empty case
    // is kept apart because substr(1) throws on an empty string.
    return out.empty() ? out : out.substr(1);
}

void XilianprotView::cleanInfo()
{
    deOBj.clear();
    for (auto& r : rows_) {
        r->showCheck(false);
        r->setStr("");
        r->setPimg(0);
        r->setCheck(false);
        r->key.clear();
    }
    m_bIsEmptry = true;
}

void XilianprotView::showAllcheck(bool on)
{
    // A row without an attribute keeps its box hidden, so there is nothing to tick on a blank
    // line.
    for (auto& r : rows_) r->showCheck(on && !r->key.empty());
}

void XilianprotView::resetChecks()
{
    for (auto& r : rows_) r->setCheck(false);
}

void XilianprotView::setType(int type)
{
    for (auto& r : rows_) r->setType(type);
}

void XilianprotView::showArrow(const std::string& key, int arrow)
{
    for (auto& r : rows_)
        if (r->key == key) {
            r->setPimg(arrow);
            return;
        }
}

void XilianprotView::setCheckTouchable(bool on)
{
    for (auto& r : rows_) r->setCheckTouchable(on);
}

void XilianprotView::ticked(xilianviewcell& row, bool on)
{
    // One row of a view at most is ticked.
    for (auto& r : rows_)
        if (r.get() != &row) r->setCheck(false);
    // With on false this row is cleared like the others, so unticking leaves the view with no
    // tick.
    row.setCheck(on);
}

void XilianprotView::dispose()
{
    for (auto& r : rows_) r->dispose();
    // Later calls on the view find no rows and their loops do nothing.
    rows_.clear();
    VzPanel::dispose();
}

} // namespace client
