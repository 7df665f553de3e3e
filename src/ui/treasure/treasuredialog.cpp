/*
 * Runs the treasure lottery: draws, the player's log and warehouse, the claims and the server-wide
 * records. Requests go out through LuaScript, and their answers reach OnScriptMsg, which updates
 * treasureData before the views are redrawn from it. The log and the warehouse sit on two tabs and
 * are drawn only while theirs is selected, so selecting a tab draws it afresh. Draws and claims
 * each hold a named gate until their answer arrives. A warehouse position, counted from 1, links
 * the slots, the selection and the claim request, so all three must follow the order of the
 * warehouse list.
 */
#include "ui/treasure/treasuredialog.h"

#include <algorithm>
#include <regex>

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzCheckBox.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/VzTab.h"
#include "component/VzTouchSheet.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "platform/Runtime.h"
#include "platform/display/TouchEvent.h"
#include "ui/DialogBits.h"
#include "ui/StrongEqManager.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/hud/HudText.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/item/itemshowpanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/treasure/treasure2dialog.h"
#include "ui/treasure/treasureData.h"

namespace client {

namespace {

// The warehouse's grid cells are 91 square, as the empty cells' picture; an
// item slot is smaller and stands in the middle of its cell.
constexpr float kCellSize = 91;
// Half of what the slot leaves free, so the same margin stands on each side of it; showmytreasure
// adds it to the slot and takes it off again for the frame picture.
constexpr float kSlotInset = (kCellSize - itembox::SIZE) / 2;

// Without an installed runtime the clock stands at 0.
int64_t nowMs() { return platform::Runtime::installed() ? platform::Runtime::get().nowMs() : 0; }

// Feature "4" opens both; without the HUD there is no game to open them in.
bool open(const std::string& refusal, const char* command)
{
    // The refusal text goes to isCanOpen. True from here means that the opening script has been
    // run, which the callers take as their sign to close their own dialog.
    if (!control::instance || !control::instance->isCanOpen("4", refusal)) return false;
    LuaScript::script(command);
    return true;
}

void onTap(const std::shared_ptr<VzButton>& b, std::function<void()> fn)
{
    // A layout without the button is accepted; the action is then simply not attached.
    if (b) b->addActionListener([fn = std::move(fn)](platform::Event&) { fn(); });
}

// "305=2" with '=' gives 305 and 2; an entry without the separator gives a count of 0.
std::pair<int, int> idAndCount(const std::string& entry, char sep)
{
    const auto parts = bits::cut(entry, sep);
    return {bits::leadingInt(parts[0]), parts.size() > 1 ? bits::leadingInt(parts[1]) : 0};
}

std::string hex(uint32_t c) { return hud::colourHex(c); }

} // namespace

bool treasuredialog::checkOpen() { return open(bits::text("system", 257), "opendialog`ui_treasure"); }

bool treasure2dialog::checkOpen()
{
    // The exchange has a refusal text of its own, and the general one stands in when that is
    // empty.
    std::string refusal = bits::text("exchange", 0);
    if (refusal.empty()) refusal = bits::text("system", 91);
    return open(refusal, "opendialog`ui_treasure2");
}

// Tells how many cells the grid shows for n items. Between GRID_MIN and GRID_MAX the count goes up
// to the next full row, and a full last row gets one more below it: if GRID_COLUMNS were 10, 23
// items would give 30 cells and 30 would give 40, within the limit of GRID_MAX. From GRID_MAX on
// there are no empty cells, but no item is left out.
int treasuredialog::gridCells(int n)
{
    if (n >= GRID_MAX) return n;
    const int total = n < GRID_MIN ? GRID_MIN : (n / GRID_COLUMNS + 1) * GRID_COLUMNS;
    return std::min(total, GRID_MAX);
}

// Cuts the server tag from the name, so "[12区]Abc" becomes "Abc", and then escapes the rest,
// because the result is set as HTML text. The pattern is static and so compiled only once.
std::string treasureRecordName(const std::string& name)
{
    static const std::regex tag("\\[[0-9]*区\\]");
    return hud::escapeHtml(std::regex_replace(name, tag, ""));
}

// ---------------------------------------------------------------- rows

treasureRecordCell::treasureRecordCell(const std::shared_ptr<VzComponent>& tmpl, Ids ids) : m_ids(ids)
{
    if (tmpl) bits::cloneRow(*this, *tmpl);
    setVisible(true);
    if (auto l = bits::find<VzLabel>(*this, ids.item)) {
        l->setTouchable(true);
        l->addEventListener(VzEvent::Triggered, [this](platform::Event& e) {
            // setinfo leaves m_item at 0 for a blank row, and such a row ignores the tap.
            if (!m_item) return;
            const platform::Touch* t = e.dataAs<platform::Touch>();
            stItem it;
            // The panel needs a full item, so a single one is made up from the id alone; it has
            // nothing of the particular item that was drawn.
            it.dwBaseID = m_item;
            it.dwCount = 1;
            it.getbase();
            itemshowpanel::getme().showitempanel(it, itemboxContainerPanel::TYPE_RAPE, nullptr, 0, t ? t->globalX : 0,
                                                 t ? t->globalY : 0, false);
        });
    }
}

// Fills the labels from left to right, each one placed at the right edge of the one before. A row
// without a name label keeps the word where the template has it and starts from there.
void treasureRecordCell::setinfo(int itemId, int count, const std::string& name)
{
    auto nameLabel = m_ids.name ? bits::find<VzLabel>(*this, m_ids.name) : nullptr;
    auto word = bits::find<VzLabel>(*this, m_ids.word);
    auto item = bits::find<VzLabel>(*this, m_ids.item);
    const auto row = mydb_gamecfg::mydb_item_base_map_get(itemId);
    // Cleared before the checks, so a row that ends up blank does not keep the item or name of an
    // earlier call.
    m_item = 0;
    m_nameMarkup.clear();
    // A missing name counts as empty only for rows that have a name label; the log calls this
    // without one.
    const bool empty = itemId == 0 || count == 0 || (m_ids.name && name.empty());
    // An id unknown to the item table blanks the row in any case, since name and colour come from
    // there. The other empty values do so only where blankEmpty is set.
    if ((m_ids.blankEmpty && empty) || !row) {
        for (auto& l : {nameLabel, word, item})
            if (l) l->setText("");
        return;
    }
    m_item = itemId;
    float x = 0;
    if (nameLabel) {
        m_nameMarkup = treasureRecordName(name);
        // The automatic width has to be on before the text is set, because the width read below
        // decides where the next label starts.
        nameLabel->setAutoSize(platform::TextAutoSize::Horizontal);
        nameLabel->setHtmlText(m_nameMarkup);
        x = nameLabel->x() + nameLabel->width();
    }
    if (word) {
        word->setAutoSize(platform::TextAutoSize::Horizontal);
        // The colon follows only where a name stands in front of the word.
        word->setText(m_ids.lead + bits::text("system", m_ids.wordIndex) + (m_ids.name ? "：" : ""));
        if (nameLabel) word->setPosition(x, word->y());
        x = word->x() + word->width();
    }
    if (item) {
        item->setAutoSize(platform::TextAutoSize::Horizontal);
        item->setHtmlText("<u><font color='#" + hex(row->namecolor) + "'>" + hud::escapeHtml(row->showname()) +
                          "</font></u>");
        item->setPosition(x, item->y());
    }
}

// ---------------------------------------------------------------- dialog

treasuredialog& treasuredialog::getme()
{
    if (!instance) {
        instance = std::make_shared<treasuredialog>();
        // Clearing the static pointer lets the next getme build a new dialog, and tells the
        // callbacks that test instance that this one is gone.
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(NAME);
        bits::build(LAYOUT, instance);
        instance->setDialogName(NAME);
    }
    return *instance;
}

void treasuredialog::registerMaker()
{
    LuaScript::registerDialog(NAME, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
}

// Wires the dialog once its layout is there and draws what treasureData already holds. Only the
// record list is asked of the server for display, and only when none is kept.
void treasuredialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    onTap(getButton(CLOSE), [this] { onClose(); });
    onTap(getButton(CHARGE), [this] {
        leave();
        // The top-up dialog raises its own cover.
        LuaScript::openOrAlert("opendialog`ChongZhiDialog");
    });
    if (auto tab = getTab(TAB)) {
        tab->addEventListener(VzTab::TabComponentCreated, [this](platform::Event& e) {
            // The claim buttons are looked up when page 1 is created, not together with the other
            // buttons. The flag keeps a repeated event from attaching their actions twice.
            if (VzTab::createdPageIndex(e) == 1 && !m_warehouseBuilt) {
                m_warehouseBuilt = true;
                // The claims wait for their answer (5).
                requestButton(getButton(CLAIM_SELECTED), "claim", [this] { onClaim(false); });
                requestButton(getButton(CLAIM_ALL), "claim", [this] { onClaim(true); });
            }
        });
        tab->addEventListener(VzTab::TabSelected, [this](platform::Event&) {
            auto t = getTab(TAB);
            if (!t) return;
            // The methods below return early while their tab is not selected, so changes that came
            // in meanwhile are drawn here.
            if (t->selectindex() == 0) freshmytinfo();
            if (t->selectindex() == 1) showmytreasure();
        });
    }
    m_logTemplate = getPanel(LOG_TEMPLATE);
    m_recordTemplate = getPanel(RECORD_TEMPLATE);
    // Kept outside the dialog as patterns for the rows, and therefore disposed of separately in
    // dispose.
    for (auto& t : {m_logTemplate, m_recordTemplate})
        if (t) t->removeFromParent();
    if (auto l = getListBox(LOG)) l->setRowHeight(28);
    if (auto l = getListBox(RECORDS)) l->setRowHeight(28);
    buildShowcase();
    // A draw waits for its answer (4), and 2200 ms at least.
    for (int id : {DRAW1, DRAW5, DRAW10}) gateButton(getButton(id), "draw");
    onTap(getButton(DRAW1), [this] { onDraw(1); });
    onTap(getButton(DRAW5), [this] { onDraw(5); });
    onTap(getButton(DRAW10), [this] { onDraw(10); });
    onTap(getButton(EXCHANGE), [this] {
        // The exchange has to be opened before this dialog leaves; when it is refused, nothing
        // here changes.
        if (!treasure2dialog::checkOpen()) return;
        leave();
        control::getme().setBGpanelVisible(true);
    });
    // Remembers which control the listener was added to, so that dispose takes it off that same
    // one.
    m_goldSource = control::instance;
    if (control::instance)
        m_goldListener = control::instance->addEventListener(control::GOLD_EVENT, [](platform::Event&) {
            // Looks the dialog up through the static pointer instead of capturing this, so an
            // event after the dialog is gone does nothing.
            if (instance)
                if (auto l = instance->getLabel(MONEY)) l->setText(std::to_string(Game::mainPlayer().m_dwMoney));
        });
    if (auto a = getTyped<VzAnimation>(ANIM)) {
        a->setVisible(false);
        a->setDelay(200);
    }
    if (auto l = getLabel(MONEY)) l->setText(std::to_string(Game::mainPlayer().m_dwMoney));
    if (auto l = getLabel(POINTS)) l->setText(std::to_string(treasureData::myjf));
    if (!treasureData::infolst.empty()) {
        showtreasureInfo();
    } else {
        LuaScript::sendLuaPack("cangbaoge_getrecord", "treasuredialog`7");
    }
    if (auto c = getTyped<VzCheckBox>(CHECK)) {
        c->setSelected(true);
        c->addEventListener(VzEvent::Triggered, [this](platform::Event&) {
            // m_check is a copy of the box's state and is what onDraw asks; code that sets the box
            // has to set both, as the alert in onDraw does.
            if (auto box = getTyped<VzCheckBox>(CHECK)) m_check = box->selected();
        });
    }
    LuaScript::sendLuaPack("cangbaoge_shangxianfasong", "");
    freshmytinfo();
}

// Fills the two prize panels and the three label pairs from configured texts. Missing parts leave
// their panel or labels as the layout has them.
void treasuredialog::buildShowcase()
{
    const auto lists = bits::cut(bits::text("treasure", 0), '^');
    for (size_t k = 0; k < 2 && k < lists.size(); ++k) {
        auto holder = getPanel(k == 0 ? SHOW1 : SHOW2);
        if (!holder || lists[k].empty()) continue;
        // A list holds entries of the form id=count joined by "+", as in "305=1+306=2".
        const auto entries = bits::cut(lists[k], '+');
        for (size_t i = 0; i < entries.size(); ++i) {
            const auto [id, count] = idAndCount(entries[i], '=');
            auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_RAPE);
            box->init();
            box->isShowOpera = false;
            box->setItemIdandCount(id, count);
            // Two boxes to a row: the entry at index 3 stands at 100, 96.
            box->setPosition(float(i % 2) * 100, float(i / 2) * 96);
            holder->addChild(box);
            m_showcase.push_back(box);
        }
    }
    const auto pairs = bits::cut(bits::text("treasure", 1), '#');
    // Each pair of label ids takes the two halves of one text: "a-b#c" puts a in 27 and b in 30,
    // then c in 28 and an empty text in 31.
    const int labels[3][2] = {{27, 30}, {28, 31}, {29, 35}};
    for (size_t i = 0; i < 3 && i < pairs.size(); ++i) {
        const auto two = bits::cut(pairs[i], '-');
        if (auto l = getLabel(labels[i][0])) l->setText(two[0]);
        if (auto l = getLabel(labels[i][1])) l->setText(two.size() > 1 ? two[1] : std::string());
    }
}

// With the box unticked nothing is sent, and an alert comes up instead. Its callback ticks the box
// but does not draw, so the player has to press the button again.
void treasuredialog::onDraw(int count)
{
    if (!m_check) {
        alertdialogmanager::setAlertDialog(
            nullptr, bits::text("treasure", 3), bits::text("system", 8),
            [] {
                if (!instance) return;
                instance->m_check = true;
                if (auto c = instance->getTyped<VzCheckBox>(CHECK)) c->setSelected(true);
            },
            bits::text("system", 9));
        return;
    }
    // Entered only after the check above, so the alert does not use up the gate. Answer 4 releases
    // it, and cd_time is the shortest wait.
    if (!actionGate()->enter("draw", int(cd_time))) return;
    LuaScript::sendLuaPack("cangbaoge_choujiang", std::to_string(count) + ",treasuredialog`4");
}

// Claiming all sends "0,0"; claiming a selection sends 1 and the positions, so 3 and 7 go out as
// "1,3+7". The entries stay in the warehouse until answer 5 names the positions to remove.
void treasuredialog::onClaim(bool all)
{
    if (all) {
        LuaScript::sendLuaPack("cangbaoge_lingqu", "0,0,treasuredialog`5");
        return;
    }
    std::string positions;
    for (int p : cur_selectlst) positions += (positions.empty() ? "" : "+") + std::to_string(p);
    LuaScript::sendLuaPack("cangbaoge_lingqu", "1," + positions + ",treasuredialog`5");
}

// Switches one position in the selection and its mark on the slot. Positions are kept in the order
// of the taps, and that is also the order in which a claim sends them.
void treasuredialog::toggle(int position)
{
    auto it = std::find(cur_selectlst.begin(), cur_selectlst.end(), position);
    const bool on = it == cur_selectlst.end();
    if (on) cur_selectlst.push_back(position);
    else cur_selectlst.erase(it);
    // Slot k shows position k + 1, an order showmytreasure sets up.
    if (position >= 1 && size_t(position) <= m_slots.size()) m_slots[size_t(position - 1)]->setisSelect(on);
}

// Field 0 picks the case. The answers to draws and claims release their gate before anything else,
// so the buttons come back whatever the rest of the message holds.
void treasuredialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    std::vector<std::string> f = bits::cut(fields[0], '+');
    int sub = 0;
    if (!bits::exactInt(f[0], sub)) return;
    treasureData& data = treasureData::getme();
    auto points = [this, &f] {
        treasureData::myjf = f.size() > 1 ? bits::leadingInt(f[1]) : 0;
        if (auto l = getLabel(POINTS)) l->setText(std::to_string(treasureData::myjf));
    };
    switch (sub) {
    case 3: points(); break;
    case 4:
        actionGate()->release("draw");
        points();
        // Appended before the log is redrawn, which reads the warehouse from its end.
        data.addLst(f);
        freshmytinfo();
        // A draw answered while the animation still plays starts neither a second animation nor
        // the sound again.
        if (!m_animating) {
            m_animating = true;
            if (auto a = getTyped<VzAnimation>(ANIM)) {
                a->setVisible(true);
                a->playOnce(true, [] {
                    // The animation may end after the dialog is gone, so its end goes through the
                    // static pointer as well.
                    if (!instance) return;
                    instance->m_animating = false;
                    if (auto x = instance->getTyped<VzAnimation>(ANIM)) x->setVisible(false);
                });
                a->start();
            }
            if (stUserSettingsEndecoder::settinginfo.boEfMusic())
                if (AssetManager* am = AssetManager::current()) am->PlayEffectSound("sound_sys_treasure");
        }
        break;
    case 5:
        actionGate()->release("claim");
        setServerGlobalStringMsg(bits::text("system", 204), 6);
        data.Delitem(f);
        // The remaining entries have moved up, so old positions would point at other items; the
        // selection has to be emptied before the slots are redrawn, since those take their marks
        // from it.
        cur_selectlst.clear();
        showmytreasure();
        break;
    case 7:
        for (size_t i = 1; i < f.size(); ++i) {
            const auto parts = bits::cut(f[i], '=');
            // The count is not in the answer and is set to 1, giving the name, id and count that
            // showtreasureInfo splits again.
            treasureData::infolst.push_back(parts[0] + "+" + (parts.size() > 1 ? parts[1] : std::string()) + "+1");
        }
        showtreasureInfo();
        break;
    default: break;
    }
}

// Lists the latest LOG_MAX items of the warehouse, newest first. Claimed items leave the warehouse
// and so are missing from the next drawing of the log too.
void treasuredialog::freshmytinfo()
{
    auto tab = getTab(TAB);
    auto list = getListBox(LOG);
    if ((tab && tab->selectindex() != 0) || !list) return;
    const auto& all = treasureData::getme().getLst();
    list->Clear(true);
    // The size is compared first because the subtraction is unsigned and would wrap for a short
    // list. If LOG_MAX were 50, 60 entries would give 10, and the loop would show entries 60 down
    // to 11.
    const size_t from = all.size() > size_t(LOG_MAX) ? all.size() - size_t(LOG_MAX) : 0;
    for (size_t i = all.size(); i > from; --i) {
        const auto [id, count] = idAndCount(all[i - 1], '=');
        auto row = std::make_shared<treasureRecordCell>(m_logTemplate, treasureRecordCell::Ids{0, 90, 92, 202});
        row->setinfo(id, count);
        list->Addcom2(row);
    }
}

// Redraws at most once per freshstep, as records of the whole server can come in quick succession.
// A call that is turned away loses no data: the record stays in infolst and appears with the next
// drawing.
void treasuredialog::showtreasureInfo()
{
    const int64_t now = nowMs();
    // The flag lets the first drawing through whatever the clock says, even when it reads 0.
    if (m_recordsShown && now - rem_time < freshstep) return;
    auto list = getListBox(RECORDS);
    if (!list) return;
    // Time and flag are set only after the list was found, so a call without it does not hold back
    // the next one.
    m_recordsShown = true;
    rem_time = now;
    list->Clear(true);
    for (const std::string& r : treasureData::infolst) {
        const auto parts = bits::cut(r, '+');
        auto row = std::make_shared<treasureRecordCell>(m_recordTemplate, treasureRecordCell::Ids{95, 96, 97, 236});
        row->setinfo(parts.size() > 1 ? bits::leadingInt(parts[1]) : 0, parts.size() > 2 ? bits::leadingInt(parts[2]) : 0,
                     parts[0]);
        list->Addcom2(row);
    }
}

// Lays the warehouse out as slots and fills the rest of the grid with empty cells. Slots and cells
// are taken off the sheet and reused from pools, so a redraw creates only what the pools lack.
void treasuredialog::showmytreasure()
{
    auto tab = getTab(TAB);
    auto sheet = getTouchSheet(SHEET);
    if (!tab || tab->selectindex() != 1 || !sheet) return;
    for (auto& s : m_slots) {
        s->removeFromParent();
        m_slotPool.push_back(s);
    }
    for (auto& e : m_empty) {
        e->removeFromParent();
        m_emptyPool.push_back(e);
    }
    // The old boxes must be out of m_slots before the loop adds them again, because the index in
    // this list is what gives a slot its position.
    m_slots.clear();
    m_empty.clear();
    const auto& all = treasureData::getme().getLst();
    for (size_t i = 0; i < all.size(); ++i) {
        std::shared_ptr<itembox> box;
        if (!m_slotPool.empty()) {
            box = m_slotPool.back();
            m_slotPool.pop_back();
        } else {
            box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_RAPE);
            box->init();
            box->isShowOpera = false;
            itembox* self = box.get();
            // Attached once, when the box is made. A reused box may stand for another position
            // later, so the listener finds its present index at the time of the tap instead of
            // capturing one.
            box->addEventListener(platform::EventType::Touch, [this, self](platform::Event& e) {
                auto* te = dynamic_cast<platform::TouchEvent*>(&e);
                if (!te || !te->getTouch(self, platform::TouchPhase::Ended)) return;
                for (size_t k = 0; k < m_slots.size(); ++k)
                    if (m_slots[k].get() == self) toggle(int(k) + 1);
            });
        }
        const auto [id, count] = idAndCount(all[i], '=');
        // A box from the pool may still show its previous item.
        box->ClearImage();
        box->setItemIdandCount(id, count);
        // The slot stands in the middle of its grid cell, its frame picture
        // (the cell's size, as the empty cells') over the whole cell.
        box->bagSetIconBg("treasure__tex_h_1", {-kSlotInset, -kSlotInset});
        // The selection outlives a redraw, so the marks are put back from cur_selectlst by
        // position.
        const bool chosen = std::find(cur_selectlst.begin(), cur_selectlst.end(), int(i) + 1) != cur_selectlst.end();
        box->setisSelect(chosen);
        // Both marks are switched off first, since a reused box may carry them from an equipment
        // item and only equipment sets them again below.
        box->setStronger(false);
        box->setableDress(false);
        stItem& it = box->getStitem();
        if (it.ItemBase && it.ItemBase->type == stItem::ITEMTYPE_EQUIP) {
            const int wear = StrongEqManager::testWearingEq(it);
            box->setStronger(wear == 0);
            box->setableDress(wear == 3 || wear == 4 || StrongEqManager::testWearingLvl(it) == 2);
        }
        box->setPosition(float(i % GRID_COLUMNS) * GRID_PITCH + kSlotInset, float(i / GRID_COLUMNS) * GRID_PITCH + kSlotInset);
        sheet->addChild(box);
        m_slots.push_back(box);
    }
    // The empty cells carry on from the index after the last item, on the same pitch as the slots.
    const int total = gridCells(int(all.size()));
    for (int i = int(all.size()); i < total; ++i) {
        std::shared_ptr<VzPanel> cell;
        if (!m_emptyPool.empty()) {
            cell = m_emptyPool.back();
            m_emptyPool.pop_back();
        } else {
            cell = std::make_shared<VzPanel>();
            cell->setSize(kCellSize, kCellSize);
            cell->setBgImage("treasure__tex_h", "1");
        }
        cell->setPosition(float(i % GRID_COLUMNS) * GRID_PITCH, float(i / GRID_COLUMNS) * GRID_PITCH);
        sheet->addChild(cell);
        m_empty.push_back(cell);
    }
}

int treasuredialog::logRows() const
{
    auto l = const_cast<treasuredialog*>(this)->getListBox(LOG);
    return l ? l->comCount() : 0;
}

int treasuredialog::recordRows() const
{
    auto l = const_cast<treasuredialog*>(this)->getListBox(RECORDS);
    return l ? l->comCount() : 0;
}

// The common way out for the close, top-up and exchange buttons. Unless boFps is set, the frame
// rate is put to FRAMERATEMAX before the dialog closes.
void treasuredialog::leave()
{
    if (!stUserSettingsEndecoder::settinginfo.boFps())
        if (Brov_Main* m = Brov_Main::getme()) m->setFps(Brov_Main::FRAMERATEMAX);
    if (control::instance) control::instance->ClosethisDialog(this);
    else Close();
}

void treasuredialog::onClose() { leave(); }

void treasuredialog::dispose()
{
    // The control may be gone before this dialog; the lock then gives null and there is nothing to
    // take off.
    if (auto c = m_goldSource.lock(); c && m_goldListener) c->removeEventListener(control::GOLD_EVENT, m_goldListener);
    m_goldListener = 0;
    // Slots in the pool are on no sheet, so disposing of the dialog's tree would not reach them.
    for (auto* list : {&m_showcase, &m_slots, &m_slotPool})
        for (auto& b : *list) b->dispose();
    m_showcase.clear();
    m_slots.clear();
    m_slotPool.clear();
    m_empty.clear();
    m_emptyPool.clear();
    for (auto& t : {m_logTemplate, m_recordTemplate})
        if (t) t->dispose();
    VzDialog::dispose();
}

} // namespace client
