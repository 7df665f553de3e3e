/*
 * Runs the pages of the celebration hub: a charge page with a picture and a countdown, and list
 * pages whose rows the server defines. initCurCell asks the selected kind's script for data, and
 * onKindMsg passes the reply to onCharge or onGeneral. onGeneral stores new definitions, then
 * sizes the row list, fills the rows, applies the states and lays them out, each step using what
 * the one before left. Rows are kept by kind but share one touch sheet; m_shownKind tells whose
 * rows stand on it, and m_rowsChanged whether they must be filled and laid out again.
 */
#include "ui/yunhub/YunCelebrationDialog.h"

#include <algorithm>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzTouchSheet.h"
#include "core/mydb_gamecfg.h"
#include "platform/display/Image.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"

namespace client {

namespace {

constexpr const char* kName = "YunCelebrationDialog";

const yunhub::WidgetTable GENERAL_TBL{
    {{"namePanel", 25}, {"name", 26}, {"items", 27}, {"done", 28}, {"btn", 29}, {"cant", 40}}, "", ""};

HubSpec celebrationSpec()
{
    HubSpec s;
    s.className = kName;
    s.layout = "celebration";
    s.row = &mydb_gamecfg::mydb_yunCelebration_get;
    s.table = &mydb_gamecfg::mydb_yunCelebration_map;
    s.listFn = "kaifuqingdian_tubiao";
    s.redFn = "kaifuqingdian_kelingqujiangli";
    s.pictures = HubSpec::Pictures::Files;
    s.closesOnCover = true;
    s.tabs = HubSpec::Tabs::Celebration;
    s.listId = 4;
    s.templateId = 16;
    s.pictureImage = false;
    s.countdownLabel = YunCelebrationDialog::CHARGE_TIME;
    s.clockTime = true;
    return s;
}

// rows() returns a reference, so a kind without rows needs an empty list that outlives the call.
const std::vector<std::shared_ptr<YunCbGeneralCell>> kNoRows;

} // namespace

YunCelebrationDialog::YunCelebrationDialog() : YunHubDialog(celebrationSpec()) {}

YunCelebrationDialog& YunCelebrationDialog::getme()
{
    bits::makeSingle(instance, kName, "celebration");
    return *instance;
}

void YunCelebrationDialog::registerCalls()
{
    hud::registerCall(std::string(kName) + ".showRedTip", [](const hud::Fields& f) {
        // The call is ignored while no dialog exists; it does not create one.
        if (instance) instance->showRedTip(f);
    });
}

void YunCelebrationDialog::LoadokInit()
{
    YunHubDialog::LoadokInit();
    for (int id : {CHARGE_TIME, TITLE, SPECIAL_LABEL})
        if (auto l = getLabel(id)) {
            l->setHVAlign("topleft");
            l->setAutoSize(platform::TextAutoSize::Horizontal);
        }
    // Wrapping with vertical auto-size makes the label's height follow its text, and
    // showGeneralDes reads that height to decide whether DES_MORE is shown.
    if (auto l = getLabel(DES)) {
        l->setHVAlign("topleft");
        l->setWordWrap(true);
        l->m_TextField().setLeading(LINE_LEADING);
        l->setAutoSize(platform::TextAutoSize::Vertical);
        // Drawn above its siblings.
        if (auto* p = l->parent()) p->setChildIndex(l.get(), p->numChildren() - 1);
    }
    for (int id : {DES_MORE, SPECIAL})
        if (auto p = getComponent(id)) p->setVisible(false);
}

// Empty when no tab is selected or the tab has no data; initCurCell then sends no request.
std::string YunCelebrationDialog::lua() const
{
    const auto c = currentCell();
    return c && c->getData() ? c->getData().getText("lua") : std::string();
}

bool YunCelebrationDialog::kindTakes(int kind, int sub) const
{
    return sub == CHARGE_KIND ? kind == CHARGE_KIND : kind == sub;
}

void YunCelebrationDialog::initCurCell(int kind)
{
    // The row claimed last belongs to the kind that was selected.
    m_cCurGetCell = nullptr;
    // Makes showNext jump to its row after a tab change; once a row is tapped it glides instead.
    m_tappedSinceSelect = false;
    const std::string fn = lua();
    if (kind == CHARGE_KIND) {
        if (!m_chargeImage) {
            m_chargeImage = platform::Image::create();
            if (auto p = getPanel(CHARGE_PICTURE)) p->addChild(m_chargeImage);
            loadJpgOp(m_chargeImage, "celebration_op1", currentKind());
        }
        // Kept apart from the image check: clearCharge drops the image, which is then made again,
        // but the button stays and would get a second listener.
        if (!m_chargeWired) {
            m_chargeWired = true;
            if (auto b = getButton(CHARGE_BTN))
                b->addActionListener([this](platform::Event&) {
                    // Closed without the red-dot call; the hub is gone after this.
                    control::getme().ClosethisDialog(this);
                    openTopUp();
                });
        }
        if (!fn.empty()) call(fn, "1");
        return;
    }
    // Another kind's rows do not stand under this tab while its reply comes.
    if (auto sheet = getTouchSheet(SHEET); sheet && m_shownKind != currentKind()) {
        sheet->getContents()->removeChildren(0, -1, false);
        // Forgetting the shown kind makes showGeneralCells put the rows back when the reply comes,
        // even if the definitions did not change.
        m_shownKind.clear();
    }
    // Kind 12 asks with "12,0"; a tap on one of its rows sends the row's key in place of the 0.
    if (!fn.empty()) call(fn, currentKind() + ",0");
}

void YunCelebrationDialog::onKindMsg(int sub, const award::Fields& f)
{
    if (sub == CHARGE_KIND) onCharge(f);
    else onGeneral(currentKind(), f);
}

// ---------------------------------------------------------------- charge

void YunCelebrationDialog::onCharge(const award::Fields& f)
{
    // The old countdown goes first, so each reply replaces it; a missing or unreadable time reads
    // as 0 and counts as over.
    removeCountDown();
    const int left = f.size() > 1 ? award::intOr(f[1], 0) : 0;
    // No time left: the list once, not again for every 0 that follows it.
    if (left <= 0) {
        timeOver(currentKind(), true);
        return;
    }
    startCountDown(left);
}

void YunCelebrationDialog::clearCharge()
{
    removeCountDown();
    if (m_chargeImage) m_chargeImage->removeFromParent(true);
    // An empty pointer is what makes initCurCell build the picture again on the next selection.
    m_chargeImage.reset();
}

// ---------------------------------------------------------------- generic kinds

const std::vector<std::shared_ptr<YunCbGeneralCell>>& YunCelebrationDialog::rows(const std::string& kind) const
{
    auto it = m_generalArrayCells.find(kind);
    return it == m_generalArrayCells.end() ? kNoRows : it->second;
}

std::shared_ptr<YunCbGeneralCell> YunCelebrationDialog::row(const std::string& kind, const std::string& key) const
{
    for (const auto& c : rows(kind))
        if (c->getKey() == key) return c;
    return nullptr;
}

bool YunCelebrationDialog::readGeneral(const award::Fields& f, size_t begin, General& out)
{
    // The description is the field just before the first definition, so a begin of 0 leaves no
    // place for it and the payload is refused.
    if (begin >= f.size() || begin == 0) return false;
    out.des = f[begin - 1];
    out.rows.clear();
    out.rows.reserve(f.size() - begin);
    for (size_t i = begin; i < f.size(); ++i) {
        std::vector<std::string> parts;
        // "1-10=5=0" becomes the parts "1" and "10=5=0"; empty parts are kept, so positions do not
        // shift.
        award::forEachPart(f[i], '-', [&parts](std::string_view p) { parts.emplace_back(p); });
        out.rows.push_back(std::make_shared<const std::vector<std::string>>(std::move(parts)));
    }
    return true;
}

void YunCelebrationDialog::onGeneral(const std::string& kind, const award::Fields& f)
{
    const size_t begin = award::getAwardBegin(f);
    General g;
    const bool defs = readGeneral(f, begin, g);
    // A reply without definitions carries states only, and the kind's earlier definitions stay in
    // use.
    if (defs) {
        m_generalData[kind] = std::move(g);
        m_rowsChanged = true;
    }
    // Set before showGeneralCells, because showNext compares it with the rows' open days.
    m_curOpenDay = f.size() > 1 ? f[1] : std::string();
    initGeneralCells(kind);
    setGCellsData(kind);
    // States start at field 3 and end before the description. With begin = 6, fields 3 and 4 are
    // states, 5 is the description and 6 onward are definitions; without definitions the states
    // run to the end.
    setGCellsState(kind, f, 3, defs ? begin - 1 : f.size());
    showGeneralCells(kind);
    showSpecial(kind, f.size() > 2 ? f[2] : std::string());
    showGeneralDes(kind);
}

void YunCelebrationDialog::initGeneralCells(const std::string& kind)
{
    auto data = m_generalData.find(kind);
    // No definitions have come for this kind yet, so there is nothing to build rows from.
    if (data == m_generalData.end()) return;
    auto& cells = m_generalArrayCells[kind];
    const size_t n = data->second.rows.size();
    while (cells.size() < n) {
        auto c = std::make_shared<YunCbGeneralCell>(getComponent(ROW_TEMPLATE), GENERAL_TBL);
        c->setOnTouched([this](YunHubCell& h) { onRowTapped(static_cast<YunCbGeneralCell&>(h)); });
        c->setVisible(true);
        cells.push_back(std::move(c));
        m_rowsChanged = true;
    }
    while (cells.size() > n) {
        auto c = std::move(cells.back());
        cells.pop_back();
        // This is a raw pointer to a row about to be disposed, so it is cleared before the row
        // goes.
        if (m_cCurGetCell == c.get()) m_cCurGetCell = nullptr;
        c->removeFromParent(true);
        m_rowsChanged = true;
    }
}

void YunCelebrationDialog::setGCellsData(const std::string& kind)
{
    auto data = m_generalData.find(kind);
    auto cells = m_generalArrayCells.find(kind);
    if (data == m_generalData.end() || cells == m_generalArrayCells.end()) return;
    // No key map exists on a kind's first reply or after clearGeneral, so the rows must be filled
    // even if m_rowsChanged is false.
    const bool fresh = !m_generalHashCells.count(kind);
    // Rows and definitions as they were: every row holds its definition and
    // its key already.
    if (!m_rowsChanged && !fresh) return;
    auto& keys = m_generalHashCells[kind];
    // The map holds raw row pointers. initGeneralCells sets m_rowsChanged whenever it drops a row,
    // so the map is rebuilt here before setGCellsState reads it.
    keys.clear();
    for (size_t i = 0; i < cells->second.size() && i < data->second.rows.size(); ++i) {
        auto& c = cells->second[i];
        // Rows are numbered from 1. If two rows have the same key, the map keeps the later one.
        c->setInfo(int(i) + 1, data->second.rows[i]);
        keys[c->getKey()] = c.get();
    }
}

void YunCelebrationDialog::setGCellsState(const std::string& kind, const award::Fields& f, size_t from, size_t to)
{
    auto keys = m_generalHashCells.find(kind);
    if (keys == m_generalHashCells.end() || keys->second.empty()) return; // no rows: ignored
    const auto& cells = rows(kind);
    for (size_t j = from; j < to && j < f.size(); ++j) {
        const std::string_view field = f[j];
        const size_t eq = field.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = field.substr(0, eq);
        // The server sends the states in row order: the row at the same
        // place is looked at before the key map.
        YunCbGeneralCell* cell = nullptr;
        if (j - from < cells.size() && cells[j - from]->keyView() == key) {
            cell = cells[j - from].get();
        } else if (auto it = keys->second.find(key); it != keys->second.end()) {
            cell = it->second;
        }
        if (!cell) continue;
        std::string_view state = field.substr(eq + 1);
        // "5=1=x" gives key "5" and state "1"; what follows the second "=" is not read. A state
        // that is no number becomes -1 below.
        state = state.substr(0, state.find('='));
        cell->setState(award::intOr(state, -1));
    }
}

float YunCelebrationDialog::maxScroll(size_t n) const
{
    // The cast is needed because getTouchSheet is not const; nothing is changed through it.
    auto sheet = const_cast<YunCelebrationDialog*>(this)->getTouchSheet(SHEET);
    // Without rows the n - 1 below would wrap around, as size_t is unsigned.
    if (!sheet || n == 0) return 0;
    const float content = float(TOP_MARGIN) + float(n) * CELL_HEIGHT + float(n - 1) * GAP_VERTICAL;
    // The lowest y the content may scroll to: 900 of content in a sheet of 600 gives -300, and
    // content that fits gives 0.
    return std::min(0.0f, sheet->height() - content);
}

void YunCelebrationDialog::showGeneralCells(const std::string& kind)
{
    auto sheet = getTouchSheet(SHEET);
    if (!sheet) return;
    const auto& cells = rows(kind);
    // When the same kind's rows are unchanged they stay on the sheet, and only the scroll position
    // is looked at.
    if (m_shownKind != kind || m_rowsChanged) {
        // Taken off the sheet, not disposed: they are the kind's rows still.
        sheet->getContents()->removeChildren(0, -1, false);
        for (size_t i = 0; i < cells.size(); ++i) {
            cells[i]->setPosition(0, float(TOP_MARGIN) + float(i) * (CELL_HEIGHT + GAP_VERTICAL));
            sheet->addChild(cells[i]);
        }
        m_shownKind = kind;
        m_rowsChanged = false;
    }
    auto content = sheet->getContents();
    // After rows were dropped the content may stand too far up: -500 with a limit of -300 is
    // brought back to -300.
    const float limited = std::max(content->y(), maxScroll(cells.size()));
    if (limited != content->y()) content->setY(limited);
    showNext(kind);
}

// Picks the row to bring into view: for TODAY_KIND the first one of the current open day, for
// other kinds the first claimable one. When there is none, the list stays where it is.
void YunCelebrationDialog::showNext(const std::string& kind)
{
    const auto& cells = rows(kind);
    size_t at = cells.size();
    if (award::intOr(kind, -1) == TODAY_KIND) {
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i]->getOpenDay() == m_curOpenDay) {
                at = i;
                break;
            }
    } else {
        size_t from = 0;
        // The search starts after the row tapped last: with index 2 tapped it begins at 3. Earlier
        // rows are not looked at, and without a tap it starts at the top.
        if (m_cCurGetCell)
            for (size_t i = 0; i < cells.size(); ++i)
                if (cells[i].get() == m_cCurGetCell) from = i + 1;
        for (size_t i = from; i < cells.size(); ++i)
            if (cells[i]->getState() == YunCbGeneralCell::STATE_CAN) {
                at = i;
                break;
            }
    }
    auto sheet = getTouchSheet(SHEET);
    if (at == cells.size() || !sheet) return;
    const float furthest = maxScroll(cells.size());
    if (furthest >= 0) return; // all rows fit
    // Row i stands at TOP_MARGIN plus i steps, so scrolling by i steps leaves the margin above it.
    // A target of -700 with a limit of -300 stops at -300, so no gap opens below the last row.
    const float y = std::max(-float(at) * (CELL_HEIGHT + GAP_VERTICAL), furthest);
    auto content = sheet->getContents();
    if (!m_tappedSinceSelect) {
        // Ends a glide still under way, which could otherwise move the content off the position
        // set next.
        content->stopMove();
        content->setY(y);
    } else if (content->y() != y) {
        content->moveTo(content->x(), y);
    }
}

void YunCelebrationDialog::showSpecial(const std::string& kind, const std::string& value)
{
    const bool special = award::intOr(kind, -1) == SPECIAL_KIND;
    // Set for every kind, so the panel shown for SPECIAL_KIND disappears when another kind's reply
    // is shown.
    if (auto p = getComponent(SPECIAL)) p->setVisible(special);
    if (!special) return;
    if (auto l = getLabel(SPECIAL_LABEL)) l->setText(value + bits::text("system", 22));
}

void YunCelebrationDialog::showGeneralDes(const std::string& kind)
{
    auto data = m_generalData.find(kind);
    const std::string_view des = data == m_generalData.end() ? std::string_view() : std::string_view(data->second.des);
    // Only the first "&" splits: "Gift&Log in daily" gives the title "Gift" and the text "Log in
    // daily". Without one, everything is title and the text is empty.
    const size_t amp = des.find('&');
    const std::string title(des.substr(0, amp));
    const std::string text(amp == std::string_view::npos ? std::string_view() : des.substr(amp + 1));
    if (auto l = getLabel(TITLE); l && l->text() != title) l->setHtmlText(title);
    auto l = getLabel(DES);
    if (l && l->text() != text) l->setHtmlText(text);
    if (auto p = getComponent(DES_MORE)) p->setVisible(l && l->height() > LINE_HEIGHT + LINE_LEADING);
}

void YunCelebrationDialog::onRowTapped(YunCbGeneralCell& c)
{
    // Remembered before the call, so that showNext continues after this row when the reply
    // arrives. The red dots are asked for only if the call reports success.
    m_cCurGetCell = &c;
    m_tappedSinceSelect = true;
    if (call(lua(), currentKind() + "," + c.getKey())) callRedDots();
}

// Taken by value because clearAllKinds passes the map's own key, which the erase below destroys
// while later lines still need it.
void YunCelebrationDialog::clearGeneral(std::string kind)
{
    auto it = m_generalArrayCells.find(kind);
    if (it != m_generalArrayCells.end()) {
        for (auto& c : it->second) {
            if (m_cCurGetCell == c.get()) m_cCurGetCell = nullptr;
            c->removeFromParent(true);
        }
        m_generalArrayCells.erase(it);
    }
    // m_generalData is left alone, so a kind that comes back can rebuild its rows from a reply
    // without definitions.
    m_generalHashCells.erase(kind);
    if (m_shownKind == kind) m_shownKind.clear();
}

void YunCelebrationDialog::removeUnusedActByKey(int kind)
{
    if (kind == CHARGE_KIND) clearCharge();
    else clearGeneral(std::to_string(kind));
}

void YunCelebrationDialog::clearAllKinds()
{
    // Each clearGeneral call erases the entry it was given, which is what ends the loop below.
    clearCharge();
    while (!m_generalArrayCells.empty()) clearGeneral(m_generalArrayCells.begin()->first);
    m_generalHashCells.clear();
}

} // namespace client
