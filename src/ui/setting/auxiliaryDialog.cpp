/*
 * Shows the user's settings record in a dialog and writes the controls back into it. Building the
 * dialog wires three sliders, three item slots with a shared picker, and a quality list, then
 * showSettings fills them from stUserSettingsEndecoder::settinginfo. Edits stay in the controls
 * until SaveSettings, called on closing, gathers them into that record, sends it and applies the
 * effects to music, frame rate and creatures in sight. The percentages live in the label texts,
 * while slotItems_ and m_iCurQuality hold the other choices. LoadSettings and DefaultSettings go
 * the opposite way, from a record to the controls, and build the dialog when there is none.
 */
#include "ui/setting/auxiliaryDialog.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "component/SingleDialog.h"
#include "component/VzButton.h"
#include "component/VzCheckBox.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/VzTab.h"
#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/BdfManager.h"
#include "engine/SystemUtil.h"
#include "platform/Log.h"
#include "platform/display/TouchEvent.h"
#include "sdk/jwSdk.h"
#include "ui/DialogBits.h"
#include "ui/alertdialogmanager.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "ui/team/TeammDialog.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

// The arrays up to kTypes share one index: 0 is hp, 1 is mp and 2 is the return item. HP, MP and
// RETURN are used as that index, so the orders must stay in step.
constexpr int kBars[3] = {13, 23, 31};
constexpr int kKnobs[3] = {15, 25, 33};
constexpr int kValueLabels[3] = {12, 22, 30};
constexpr int kSentences[3] = {151, 144, 145};
// The "system" strings before and after the percentage: at 50, slider 0 reads string 185, then
// "50%", then string 186.
constexpr int kTexts[3][2] = {{185, 186}, {187, 188}, {189, 190}};
constexpr int kSlots[3] = {16, 19, 27};
constexpr const char* kTypes[3] = {"hp", "mp", "hc"};
// In the order of the blocks array in showSettings, which pairs the two by position; the last box,
// 171, belongs to boFps.
constexpr int kBlockBoxes[8] = {64, 68, 71, 66, 69, 72, 67, 171};

std::string text(std::string_view section, int index)
{
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

// Keeps empty pieces: "a--b" cut at '-' gives "a", "" and "b", and an empty string gives one empty
// piece, so the result has at least one element.
std::vector<std::string> cut(const std::string& s, char sep)
{
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t p = s.find(sep, from);
        out.push_back(s.substr(from, p == std::string::npos ? std::string::npos : p - from));
        if (p == std::string::npos) return out;
        from = p + 1;
    }
}

// Reads the leading digits and ignores what follows: "12x" gives 12. Text that does not start with
// a number, or one too large for an int, gives 0.
int toInt(std::string_view s)
{
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// The index into the arrays above; an unknown type counts as 0, the hp slot.
int typeIndex(const std::string& t)
{
    for (int i = 0; i < 3; ++i)
        if (t == kTypes[i]) return i;
    return 0;
}

// Without a main player the level is 0, so a level requirement of 1 or more is not met.
int playerLevel() { return Game::mainPlayerPtr() ? Game::mainPlayerPtr()->m_nLevel : 0; }

} // namespace

// ---------------------------------------------------------------- picker rows

Drugspanel::Drugspanel(VzPanel& tmpl)
{
    // Has to come first: the lookups below find the copies of the template's children, which do
    // not exist before the clone.
    clone(tmpl);
    if (auto holder = std::dynamic_pointer_cast<VzPanel>(getComponent(78))) {
        box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_NOTIP);
        box->init();
        holder->addChild(box);
    }
    nameLabel = std::dynamic_pointer_cast<VzLabel>(getComponent(79));
    disLabel = std::dynamic_pointer_cast<VzLabel>(getComponent(80));
    // The description is as wide as its text.
    if (disLabel) disLabel->setAutoSize(platform::TextAutoSize::Horizontal);
}

// The id and type are kept for chooseRow, which reads them back when the row is tapped. An id
// without a base record leaves the name and description as they were, but the row is still shown.
void Drugspanel::setItemID(int id, const std::string& type)
{
    id_ = id;
    type_ = type;
    if (box) box->setBaseItiemMsg(id);
    if (auto base = mydb_gamecfg::mydb_item_base_map_get(id)) {
        if (nameLabel) {
            nameLabel->setText(base->showname());
            nameLabel->setTextColor(mydb_gamecfg::nameColorOf(base->colorType));
        }
        if (disLabel) disLabel->setHtmlText(base->dis);
    }
    setVisible(true);
}

// ---------------------------------------------------------------- building

auxiliaryDialog& auxiliaryDialog::getme()
{
    // Every page is built at once, so that every control exists from the start.
    if (!instance)
        makeSingleDialog(instance, std::make_shared<auxiliaryDialog>(),
                         DialogLayout{.name = "auxiliary", .text = {}, .allPages = true, .keepWithoutLayout = true}, "auxiliaryDialog");
    return *instance;
}

// The order matters. The base class goes first so that the controls can be looked up, and the
// quality list and slot boxes must be ready before showSettings fills them.
void auxiliaryDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    // Captions in the outline of names; each threshold's sentence starts at
    // its left edge and is as wide as its text.
    bits::nameFilterLabels(*this);
    for (int id : kSentences)
        if (auto l = getLabel(id)) {
            l->setHVAlign("left");
            l->setAutoSize(platform::TextAutoSize::Horizontal);
        }
    if (auto tab = getTab(1)) tab->setSelectIndex(0);
    // The quality list: "number=name" entries joined by "-".
    for (const std::string& e : cut(text("setting", 0), '-')) {
        // With "1=a-2=b" the map holds "1" to a and "2" to b, and m_maxQuality rises to 2 if it
        // was lower. An entry without '=' is skipped.
        const size_t eq = e.find('=');
        if (eq == std::string::npos) continue;
        m_qualityMap[e.substr(0, eq)] = e.substr(eq + 1);
        m_maxQuality = std::max(m_maxQuality, toInt(e.substr(0, eq)));
    }
    for (int i = 0; i < 3; ++i) wireSlider(i);
    showJobSkills();
    for (int i = 0; i < 3; ++i) {
        auto slot = getPanel(kSlots[i]);
        if (!slot) continue;
        slotBoxes_[static_cast<size_t>(i)] = std::make_shared<itembox>(itemboxContainerPanel::TYPE_NOTIP);
        slotBoxes_[static_cast<size_t>(i)]->init();
        slot->addChild(slotBoxes_[static_cast<size_t>(i)]);
        // A copy of its own for the listener, which outlives this loop.
        const std::string type = kTypes[i];
        slot->addEventListener(VzEvent::Triggered, [this, type](platform::Event&) {
            // The rows are made at the tap, from the id lists as they are then, and dropped again
            // when the picker closes.
            addRows(type);
            showDrugsPanel(true);
        });
    }
    if (auto picker = getPanel(201)) picker->setVisible(false);
    if (auto list = getListBox(56)) list->setRowHeight(112);
    // The template itself stays hidden; addRows clones it for each item.
    if (auto tmpl = getPanel(77)) tmpl->setVisible(false);
    // Comes after the quality list, because setQuality checks against m_maxQuality, and after the
    // slot boxes, because setSlotItem draws nothing where the box is null.
    showSettings(stUserSettingsEndecoder::settinginfo);

    // Without a SystemUtil this counts as not iOS, and the quit button stays.
    const bool ios = SystemUtil::current() && SystemUtil::current()->isIOS();
    if (auto quit = getButton(76)) {
        if (ios) {
            quit->setVisible(false);
            // With quit hidden, the remaining button moves to the middle of its parent: 100 wide
            // in a parent of 400, it goes to x 150.
            if (auto back = getButton(74); back && back->parent()) back->setPosition((back->parent()->width() - back->width()) / 2, back->y());
        } else {
            quit->addEventListener(VzEvent::Triggered, [](platform::Event&) { jwSdk::getMe().exit(); });
        }
    }
    if (auto back = getButton(74))
        back->addEventListener(VzEvent::Triggered, [](platform::Event&) {
            alertdialogmanager::setAlertDialog(nullptr, text("system", 183), text("system", 8), [] { Brov_Main::toSelectServer(); },
                                               text("system", 9), nullptr);
        });
    if (auto chooser = getPanel(164))
        chooser->addEventListener(VzEvent::Triggered, [this](platform::Event&) {
            qualityOpen_ = !qualityOpen_;
            if (auto list = getPanel(206)) list->setVisible(qualityOpen_);
            if (auto arrow = getPanel(183)) arrow->setBgImage(qualityOpen_ ? "aux_up" : "aux_down", "1");
        });
    if (auto list = getPanel(206)) list->setVisible(false);
}

// The job's skill row at the top of the skill area. The record that builds
// this dialog (682) may come before the server has told the player's job, so
// the row is chosen again whenever the dialog is shown.
void auxiliaryDialog::showJobSkills()
{
    // Without a player the job counts as 1. Any job other than 2 or 3 gets panel 34.
    const int job = Game::mainPlayerPtr() ? Game::mainPlayerPtr()->nJob() : 1;
    auto p34 = getPanel(34), p37 = getPanel(37), p40 = getPanel(40), p173 = getPanel(173);
    auto top = job == 2 ? p37 : job == 3 ? p40 : p34;
    // The smallest y of the three rows, with 0 meaning none found yet. Since the chosen row moves
    // to exactly that y, later calls find the same value: rows at 100, 160 and 220 give 100 each
    // time, even if the job changes.
    float topY = 0;
    for (const auto& p : {p34, p37, p40})
        if (p) topY = topY == 0 ? p->y() : std::min(topY, p->y());
    // All are hidden first, so a row chosen by an earlier call does not stay beside the new one.
    for (const auto& p : {p34, p37, p40, p173})
        if (p) p->setVisible(false);
    if (top) {
        top->setVisible(true);
        top->setPosition(top->x(), topY);
        // The extra panel is for job 3 from level 64 on, directly below the main row.
        if (job == 3 && p173 && playerLevel() > 63) {
            p173->setVisible(true);
            p173->setPosition(p173->x(), topY + top->height());
        }
    }
}

void auxiliaryDialog::setVisible(bool v)
{
    if (v && !disposed()) showJobSkills();
    VzDialog::setVisible(v);
}

// ---------------------------------------------------------------- sliders

float auxiliaryDialog::trackWidth(int which)
{
    auto bar = getPanel(kBars[which]);
    // The usable length between the margins at both ends. A missing bar or one narrower than two
    // margins gives 0, which placeKnob checks before it divides.
    return bar ? std::max(0.0f, bar->width() - 2 * BAR_MARGIN) : 0;
}

// Puts the knob where the percentage lies. With a track starting at 10 and 200 long, 50 puts the
// centre at 110, and a knob 30 wide gets x 95. The label is updated even without a knob, as
// sliderValue reads it.
void auxiliaryDialog::setSliderValue(int which, int value)
{
    const int v = std::clamp(value, MIN_VALUE, MAX_VALUE);
    auto knob = getButton(kKnobs[which]);
    auto label = getLabel(kValueLabels[which]);
    if (knob) {
        const float centre = trackStart() + trackWidth(which) * float(v) / 100;
        knob->setPosition(std::trunc(centre - knob->width() / 2), knob->y());
    }
    if (label) {
        label->setText(std::to_string(v) + "%");
        // Done after the new text is set and the knob is moved, as both the label's width and the
        // knob's x go into the centring.
        if (knob) label->setPosition(knob->x() + knob->width() / 2 - label->width() / 2, label->y());
    }
    if (auto s = getLabel(kSentences[which]))
        s->setText(text("system", kTexts[which][0]) + std::to_string(v) + "%" + text("system", kTexts[which][1]));
}

// The label's text is the slider's stored value, so it must keep the form "50%". A missing label
// or one without '%' gives MIN_VALUE.
int auxiliaryDialog::sliderValue(int which)
{
    auto label = getLabel(kValueLabels[which]);
    if (!label) return MIN_VALUE;
    const std::string t = label->text();
    const size_t pct = t.find('%');
    if (pct == std::string::npos) return MIN_VALUE;
    return toInt(t.substr(0, pct));
}

// The reverse of setSliderValue: the value follows from the position, rounded towards zero. On a
// track 200 long, a centre 99 past its start is 49.5 and shows 49%. The knob stays at the given
// place instead of jumping to the exact spot for 49%.
void auxiliaryDialog::placeKnob(int which, float centre)
{
    auto knob = getButton(kKnobs[which]);
    if (!knob) return;
    const float track = trackWidth(which);
    const int v = track > 0 ? int((centre - trackStart()) * 100 / track) : MIN_VALUE;
    knob->setPosition(std::trunc(centre - knob->width() / 2), knob->y());
    const int clamped = std::clamp(v, MIN_VALUE, MAX_VALUE);
    if (auto label = getLabel(kValueLabels[which])) {
        label->setText(std::to_string(clamped) + "%");
        label->setPosition(knob->x() + knob->width() / 2 - label->width() / 2, label->y());
    }
    if (auto s = getLabel(kSentences[which]))
        s->setText(text("system", kTexts[which][0]) + std::to_string(clamped) + "%" + text("system", kTexts[which][1]));
}

// Moves the knob by one step of a drag. dragState_ is 0 when idle, 1 while the knob follows the
// finger and 2 once it has hit an end; only a new touch sets it back to 1.
void auxiliaryDialog::moveKnob(int which, float dx)
{
    auto knob = getButton(kKnobs[which]);
    if (!knob || dragState_ != 1) return;
    const float track = trackWidth(which);
    // The centre for 1%, one hundredth of the track past its start; high is the centre for 100%.
    const float low = trackStart() + track / 100;
    const float high = trackStart() + track;
    // The direction is tested along with the position below, so a knob resting at an end can still
    // be dragged away from it.
    const float centre = knob->x() + knob->width() / 2 + dx;
    // Past an end the knob stops there and the rest of the drag is ignored.
    if (dx < 0 && centre <= low) {
        setSliderValue(which, MIN_VALUE);
        dragState_ = 2;
        return;
    }
    if (dx > 0 && centre >= high) {
        setSliderValue(which, MAX_VALUE);
        dragState_ = 2;
        return;
    }
    placeKnob(which, centre);
}

// A tap in the last half knob of the track goes to MAX_VALUE. With a start of 10, a length of 200
// and a knob 30 wide, x 196 does so, while x 195 is placed by position and shows 92%.
void auxiliaryDialog::tapBar(int which, float x)
{
    auto knob = getButton(kKnobs[which]);
    if (!knob) return;
    const float track = trackWidth(which);
    const float half = knob->width() / 2;
    if (x < trackStart() + track / 100 - half) setSliderValue(which, MIN_VALUE);
    else if (x > trackStart() + track - half) setSliderValue(which, MAX_VALUE);
    else placeKnob(which, x);
}

// The listeners hold plain pointers to the knob and the bar, since a shared pointer kept inside a
// control's own listener would keep that control alive.
void auxiliaryDialog::wireSlider(int which)
{
    auto knob = getButton(kKnobs[which]);
    auto bar = getPanel(kBars[which]);
    if (knob)
        knob->addEventListener(platform::EventType::Touch, [this, which, k = knob.get()](platform::Event& ev) {
            auto* e = dynamic_cast<platform::TouchEvent*>(&ev);
            if (!e) return;
            for (const platform::Touch& t : e->getTouches(k)) {
                if (t.phase == platform::TouchPhase::Began) {
                    dragState_ = 1;
                    // Remembers which slider is held: the other knobs ignore movement and the bars
                    // ignore taps until the touch ends.
                    dragging_ = which;
                } else if (t.phase == platform::TouchPhase::Moved && dragging_ == which) {
                    moveKnob(which, t.getMovement(k->parent()).x);
                } else if (t.phase == platform::TouchPhase::Ended) {
                    dragState_ = 0;
                    dragging_ = -1;
                }
            }
            // Keeps the touch from bubbling to the knob's parents. At the end of a drag dragging_
            // is already -1, so a bar above the knob would otherwise take the release as a tap.
            ev.stopPropagation();
        });
    if (bar)
        bar->addEventListener(platform::EventType::Touch, [this, which, b = bar.get()](platform::Event& ev) {
            auto* e = dynamic_cast<platform::TouchEvent*>(&ev);
            if (!e || dragging_ >= 0) return;
            if (auto t = e->getTouch(b, platform::TouchPhase::Ended)) tapBar(which, t->getLocation(b).x);
        });
}

// ---------------------------------------------------------------- items

void auxiliaryDialog::setSlotItem(int panelId, int id, int which)
{
    // Zero stands for an empty slot, which SaveSettings fills with a default item. The id is kept
    // even when there is no box to draw it.
    slotItems_[static_cast<size_t>(which)] = id > 0 ? id : 0;
    if (auto slot = getPanel(panelId)) slot->setBgImage("aux_itemnull", "1");
    auto& b = slotBoxes_[static_cast<size_t>(which)];
    if (!b) return;
    if (id > 0) b->setBaseItiemMsg(id);
    else b->ClearImage();
}

void auxiliaryDialog::setHpItem(int id) { setSlotItem(kSlots[HP], id, HP); }
void auxiliaryDialog::setMpItem(int id) { setSlotItem(kSlots[MP], id, MP); }
void auxiliaryDialog::setHcItem(int id) { setSlotItem(kSlots[RETURN], id, RETURN); }

// Adds rows to what the list already holds; showDrugsPanel(false) is what empties it.
void auxiliaryDialog::addRows(const std::string& type)
{
    auto tmpl = getPanel(77);
    auto list = getListBox(56);
    if (!tmpl || !list) return;
    std::vector<int> ids;
    if (type == "hp") ids.assign(m_hparr.begin(), m_hparr.end());
    else if (type == "mp") ids.assign(m_mparr.begin(), m_mparr.end());
    else ids.assign(m_hcarr.begin(), m_hcarr.end());
    for (int id : ids) {
        auto row = std::make_shared<Drugspanel>(*tmpl);
        row->setItemID(id, type);
        // The row's listener must not own the row, or the two would keep each other alive. The
        // pointer locked at the tap also holds the row through chooseRow, which clears the list
        // containing it.
        std::weak_ptr<Drugspanel> weak = row;
        row->addEventListener(VzEvent::Triggered, [this, weak](platform::Event&) {
            if (auto r = weak.lock()) chooseRow(*r);
        });
        rows_.push_back(row);
        list->Addcom2(row);
    }
}

void auxiliaryDialog::chooseRow(Drugspanel& row)
{
    auto base = mydb_gamecfg::mydb_item_base_map_get(row.itemId());
    // An item above the player's level is refused with a message, and the picker stays open for
    // another choice. An id without a base record skips this check.
    if (base && base->wearlvl > playerLevel()) {
        setServerGlobalStringMsg(text("system", 192), 6);
        return;
    }
    const int which = typeIndex(row.type());
    // Copied, because showDrugsPanel empties the list and rows_ before it reads the type.
    const std::string type = row.type();
    setSlotItem(kSlots[which], row.itemId(), which);
    showDrugsPanel(false, type);
}

// Opening only shows the panel, so the rows must be added by the caller. Closing drops the rows
// from both owners, the list and rows_, and a given type also resets that slot's background.
void auxiliaryDialog::showDrugsPanel(bool value, const std::string& ntype)
{
    auto picker = getPanel(201);
    if (value) {
        if (picker) picker->setVisible(true);
        return;
    }
    if (picker) picker->setVisible(false);
    if (auto list = getListBox(56)) list->Clear(true);
    rows_.clear();
    if (!ntype.empty())
        if (auto slot = getPanel(kSlots[typeIndex(ntype)])) slot->setBgImage("aux_itemnull", "1");
}

// ---------------------------------------------------------------- quality

void auxiliaryDialog::setQuality(int quality)
{
    m_iCurQuality = quality;
    // Relies on the list parsed in LoadokInit: with qualities 1 to 5, a 6 becomes DEFAULT_QUALITY.
    // The record itself changes only with the next save.
    if (quality > m_maxQuality) m_iCurQuality = DEFAULT_QUALITY;
    const std::string cur = std::to_string(m_iCurQuality);
    if (auto l = getLabel(182)) {
        // The keys are the list's own texts, so a number written there as "01" would not be found
        // under "1".
        l->setText(m_qualityMap.count(cur) ? m_qualityMap[cur] : std::string());
        l->setTextColor(mydb_gamecfg::getQualityColor(m_iCurQuality));
    }
    fillQualityList();
}

// Spreads the qualities other than the current one over the labels in order. For "1=a-2=b-3=c"
// with 2 current, the first label shows a and the second c. Entries beyond the last label are left
// out.
void auxiliaryDialog::fillQualityList()
{
    const std::vector<std::string> labels = cut(text("setting", 1), '+');
    size_t next = 0;
    for (const std::string& e : cut(text("setting", 0), '-')) {
        const size_t eq = e.find('=');
        if (eq == std::string::npos) continue;
        const int q = toInt(e.substr(0, eq));
        if (q == m_iCurQuality) continue;
        if (next >= labels.size()) break;
        const int id = toInt(labels[next++]);
        auto l = std::dynamic_pointer_cast<VzLabel>(getComponent(id));
        if (!l) continue;
        l->setText(e.substr(eq + 1));
        l->setTextColor(mydb_gamecfg::getQualityColor(q));
        if (auto parent = dynamic_cast<VzComponent*>(l->parent())) {
            // The rows are filled again after each choice, and without this a tap would also fire
            // the qualities the row stood for earlier.
            parent->removeEventListeners(VzEvent::Triggered);
            parent->addEventListener(VzEvent::Triggered, [this, q](platform::Event&) {
                qualityOpen_ = false;
                if (auto list = getPanel(206)) list->setVisible(false);
                if (auto arrow = getPanel(183)) arrow->setBgImage("aux_down", "1");
                setQuality(q);
            });
        }
    }
}

// ---------------------------------------------------------------- record

bool auxiliaryDialog::box(int id)
{
    auto c = getCheckbox(id);
    return c && c->selected();
}

void auxiliaryDialog::setBox(int id, bool on)
{
    if (auto c = getCheckbox(id)) c->setSelected(on);
}

void auxiliaryDialog::showSettings(const stUserSettingsEndecoder& s)
{
    setHpItem(s.HPDrugid());
    setSliderValue(HP, s.nHpValue());
    setMpItem(s.MPDrugid());
    setSliderValue(MP, s.nMpValue());
    setHcItem(s.nHpReturnID());
    setSliderValue(RETURN, s.HpReturnValue());
    setBox(70, s.boBGMusic());
    setBox(73, s.boEfMusic());
    setBox(48, s.boPickItemDrug());
    setBox(51, s.boPickItemOther());
    setBox(82, s.boPickItemLv());
    setBox(86, s.boPickItemRed());
    setBox(87, s.boPickItemGold());
    // Only noted here and acted on at the end: SaveSettings reads back all the controls, so saving
    // before they are filled would overwrite the record with old values.
    const bool tooHigh = s.nPickItemLvl() > m_maxQuality;
    setQuality(s.nPickItemLvl());
    setBox(43, s.boAutoPosion());
    setBox(174, s.boAttID3005());
    setBox(39, s.boAutohellThunder());
    setBox(35, s.boAutoHalfmoon());
    const bool blocks[8] = {s.boBlockOtherplayer(), s.boBlockguildplayer(), s.boBlockplayerTitle(), s.boBlockSummon(),
                            s.boBlockMonster(),     s.boBlockTeaminvited(), s.boBlockFriendinvitation(), s.boFps()};
    for (int i = 0; i < 8; ++i) setBox(kBlockBoxes[i], blocks[i]);
    // A set boFps selects FRAMERATEMIN, a cleared one FRAMERATEMAX.
    if (Brov_Main* main = Brov_Main::current()) main->setFps(s.boFps() ? Brov_Main::FRAMERATEMIN : Brov_Main::FRAMERATEMAX);
    setBox(222, s.boNoTrade());
    setBox(177, s.boCloseWing());
    setBox(180, s.boCloseDress());
    // A stored quality beyond the list is saved as 1 once everything is shown.
    if (tooHigh && &s == &stUserSettingsEndecoder::settinginfo) SaveSettings();
}

void auxiliaryDialog::LoadSettings(const stUserSettingsEndecoder& settings)
{
    // A received record is shown through the dialog, built hidden when it
    // does not exist yet (building shows the current record already).
    const bool fresh = !instance;
    // This call fills instance, so fresh has to be read before it. A dialog just built for
    // settinginfo has shown it already and is not filled a second time.
    auxiliaryDialog& d = getme();
    if (!fresh || &settings != &stUserSettingsEndecoder::settinginfo) d.showSettings(settings);
}

// Reads the controls, not the record, so they must all be filled before this is called. It ends by
// sending the record and the group type.
void auxiliaryDialog::SaveSettings()
{
    stUserSettingsEndecoder& s = stUserSettingsEndecoder::settinginfo;
    s.boKeepHp(true);
    s.nHpValue(sliderValue(HP));
    // An empty slot gets a default through its setter, so the picture, slotItems_ and the record
    // agree; the mp and return slots below do the same.
    if (slotItem(HP) <= 0) setHpItem(1);
    s.HPDrugid(slotItem(HP));
    s.boKeepMp(true);
    s.nMpValue(sliderValue(MP));
    if (slotItem(MP) <= 0) setMpItem(5);
    s.MPDrugid(slotItem(MP));
    auto player = Game::mainPlayerPtr();
    if (player) player->RefreshDrug();
    s.boKeepReturnHp(true);
    s.HpReturnValue(sliderValue(RETURN));
    if (slotItem(RETURN) <= 0) setHcItem(41);
    s.nHpReturnID(slotItem(RETURN));
    // Compared before the record is overwritten, so a save that leaves this box alone does not
    // touch the music.
    if (box(70) != s.boBGMusic()) {
        s.boBGMusic(box(70));
        if (gamemap::ins) {
            gamemap::ins->setBgSound(s.boBGMusic(), s.boBGMusic() ? 0.5f : 0.0f);
            if (s.boBGMusic()) gamemap::ins->playBgSound();
        }
    }
    s.boEfMusic(box(73));
    s.boPickItemDrug(box(48));
    s.boPickItemOther(box(51));
    s.boPickItemLv(box(82));
    s.nPickItemLvl(m_iCurQuality);
    s.boPickItemRed(box(86));
    s.boPickItemGold(box(87));
    s.boAutoPosion(box(43));
    s.boAttID3005(box(174));
    s.boAutohellThunder(box(39));
    s.boAutoHalfmoon(box(35));
    s.boBlockOtherplayer(box(64));
    s.boBlockguildplayer(box(68));
    s.boBlockplayerTitle(box(71));
    s.boBlockSummon(box(66));
    s.boBlockMonster(box(69));
    s.boBlockTeaminvited(box(72));
    s.boBlockFriendinvitation(box(67));
    s.boFps(box(171));
    // Every creature in sight redraws its layers, which applies the hiding flags.
    for (auto* set : {&CreatureManager::NowProcessPlayer, &CreatureManager::NowProcessCreature})
        for (auto& [id, c] : *set)
            if (c) c->setImageLayer();
    if (Brov_Main* main = Brov_Main::current()) main->setFps(s.boFps() ? Brov_Main::FRAMERATEMIN : Brov_Main::FRAMERATEMAX);
    s.boNoTrade(box(222));
    s.boCloseWing(box(177));
    s.boCloseDress(box(180));
    // Sent once, after the last field is set, so that the whole record goes out together.
    s.send();
    if (player) player->RefreshMapItem();
    // 1 when team invitations are blocked, 2 otherwise. It is sent even without a player, who
    // would only keep a local copy.
    const int group = s.boBlockTeaminvited() ? 1 : 2;
    if (player) player->m_nGroupType = group;
    TeammDialog::sendGroupTypeset(group);
}

void auxiliaryDialog::DefaultSettings()
{
    // The record is filled before getme below, because building the dialog shows settinginfo at
    // once.
    stUserSettingsEndecoder& s = stUserSettingsEndecoder::settinginfo;
    s.boBGMusic(true);
    s.boEfMusic(true);
    s.boKeepReturnHp(true);
    s.HpReturnValue(5);
    s.nHpReturnID(41);
    s.boKeepHp(true);
    s.nHpValue(50);
    s.HPDrugid(3);
    s.boKeepMp(true);
    s.nMpValue(50);
    s.MPDrugid(3);
    s.boAutoHalfmoon(true);
    s.boAutohellThunder(true);
    s.boAutoPosion(true);
    s.boPickItemLv(true);
    s.nPickItemLvl(1);
    s.boPickItemRed(true);
    s.boPickItemDrug(true);
    s.boPickItemOther(true);
    s.boPickItemGold(true);
    s.boBlockOtherplayer(false);
    s.boBlockguildplayer(false);
    s.boBlockplayerTitle(false);
    s.boBlockSummon(false);
    s.boBlockMonster(false);
    s.boBlockTeaminvited(false);
    s.boBlockFriendinvitation(false);
    s.boFps(false);
    s.boCloseWing(false);
    s.boCloseDress(false);
    s.boAutoWroldspeak(false);
    s.boAutoGuildspeak(false);
    s.boAutoTeamspeak(false);
    s.boAutoNearspeak(false);
    // boAttID1004, boAttID2004, boAttID3005 and boNoTrade keep what the record
    // holds (a new character's record starts from zeros: the return to server
    // selection empties it).
    {
        // Shown through the dialog, built hidden when it does not exist yet.
        auxiliaryDialog& d = getme();
        d.setHpItem(s.HPDrugid());
        d.setSliderValue(HP, s.nHpValue());
        d.setMpItem(s.MPDrugid());
        d.setSliderValue(MP, s.nMpValue());
        d.setHcItem(s.nHpReturnID());
        d.setSliderValue(RETURN, s.HpReturnValue());
        // These are the boxes of the flags set to true above, so a changed default has to be
        // changed in both places.
        for (int id : {70, 73, 48, 51, 82, 86, 87, 43, 39, 35}) d.setBox(id, true);
        for (int id : kBlockBoxes) d.setBox(id, false);
        d.setBox(177, false);
        d.setBox(180, false);
        // These two flags keep their stored values, so their boxes follow the record instead of a
        // fixed default.
        d.setBox(174, s.boAttID3005());
        d.setBox(222, s.boNoTrade());
        d.setQuality(1);
    }
    s.send();
    const int group = s.boBlockTeaminvited() ? 1 : 2;
    if (auto player = Game::mainPlayerPtr()) player->m_nGroupType = group;
    TeammDialog::sendGroupTypeset(group);
}

void auxiliaryDialog::onClose()
{
    // Holds the dialog until this method returns, even if closing releases the other references to
    // it.
    auto keep = std::static_pointer_cast<auxiliaryDialog>(shared_from_this());
    // Must run before Close, as the values are read from the controls and dispose takes the slot
    // boxes and rows apart.
    SaveSettings();
    setServerGlobalStringMsg(text("system", 191), 6);
    if (hideModalCover) hideModalCover();
    Close();
}

// Releases the rows, whose listeners point back to this dialog, and the slot boxes. The base class
// goes last, since the lookups here still need the controls.
void auxiliaryDialog::dispose()
{
    if (auto picker = getPanel(201)) picker->setVisible(false);
    if (auto list = getListBox(56)) list->Clear(true);
    rows_.clear();
    for (auto& b : slotBoxes_)
        if (b) {
            b->removeFromParent(true);
            b.reset();
        }
    m_qualityMap.clear();
    VzDialog::dispose();
}

} // namespace client
