#include "ui/strengthensystem/XilianDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzCheckBox.h"
#include "component/VzLabel.h"
#include "component/VzTouchSheet.h"
#include "engine/StageEngine.h"
#include "engine/VzFilter.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/strengthensystem/GridCells.h"
#include "ui/strengthensystem/GrowthText.h"
#include "ui/strengthensystem/XilianprotView.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

constexpr const char* kName = "XilianDialog";
constexpr const char* kTag = "refine";

// Controls of the layout "xilian".
enum : int {
    kClose = 9, kTitle = 10, kPage0 = 11, kBlocker1 = 14, kBlocker2 = 15, kEffect = 16, kRowTemplate = 25,
    kGrid = 20, kWornList = 21, kBagList = 22,
    // refine
    kRefinePanel = 30, kRefineHolder = 31, kLeftHolder = 32, kRightHolder = 33, kMat1 = 34, kMat2 = 36, kRefineBtn = 38,
    kSaveBtn = 39, kAutoBtn = 40, kBackBtn = 41, kStartBtn = 42, kShop = 43, kShopLabel = 44, kAutoLabel1 = 45,
    kAutoLabel2 = 46, kMaxBtn = 47, kMaxPop = 48, kHelpBtn = 49, kHelpPop = 50, kHelpLabel = 51,
    // decompose
    kDecomposePanel = 60, kPick0 = 61, kDecomposeBtn = 65, kFjHelpBtn = 66, kFjHelpPop = 67, kFjHelpLabel = 68,
    kResultPanel = 69, kResultRow = 70,
    // transfer
    kTransferPanel = 80, kSourceHolder = 81, kTargetHolder = 82, kShiftLHolder = 83, kShiftRHolder = 84,
    kTransferBtn = 85, kZyHelpBtn = 86, kZyHelpPop = 87, kZyHelpLabel = 88,
};
constexpr int kPagePanels[] = {kRefinePanel, kDecomposePanel, kTransferPanel};
constexpr int kRefinableSubtypes[] = {stItem::EQUIP_HEADDRESS,     stItem::EQUIP_NECKLACE,  stItem::EQUIP_BRACELET_LEFT,
                                      stItem::EQUIP_BRACELET_RIGHT, stItem::EQUIP_RING_LEFT, stItem::EQUIP_RING_RIGHT,
                                      stItem::EQUIP_SHOES,         stItem::EQUIP_SPARE};
constexpr uint32_t kCurrentColour = 0xFFFFCC, kNewColour = 0x74E60E;

enum TimerSlot : int { kGuardTimer = 1, kLoopTimer = 2, kResultTimer = 3 };

bool hasRefine(const stItem& item) { return !item.XL_Nonpareils.empty(); }

// A reply's number, or `fallback` when the text is not exactly one.
int number(const std::vector<std::string>& f, size_t at, int fallback = -1)
{
    int v = fallback;
    if (at < f.size() && bits::exactInt(f[at], v)) return v;
    return fallback;
}

std::string field(const std::vector<std::string>& f, size_t at) { return at < f.size() ? f[at] : std::string(); }

} // namespace

XilianDialog& XilianDialog::getme()
{
    bits::makeSingle(instance, kName, "xilian");
    return *instance;
}

XilianDialog::~XilianDialog() = default;

std::shared_ptr<itembox> XilianDialog::cell(int index) const
{
    return index >= 0 && index < kCells ? cells_[size_t(index)] : nullptr;
}

std::string XilianDialog::cellId(int index) const { return index >= 0 && index < kCells ? ids_[size_t(index)] : ""; }

bool XilianDialog::refinable(const stItem& item)
{
    if (!item.ItemBase || item.ItemBase->quality != 2) return false;
    return std::find(std::begin(kRefinableSubtypes), std::end(kRefinableSubtypes), item.ItemBase->subtype) !=
           std::end(kRefinableSubtypes);
}

bool XilianDialog::decomposable(const stItem& item)
{
    if (!item.ItemBase) return false;
    const stItemBase& b = *item.ItemBase;
    if (b.type != stItem::ITEMTYPE_EQUIP || item.btSoulCount != 0 || item.btStrengCount >= 9 || hasRefine(item))
        return false;
    if (!(b.m_nReviveLv > 2 || (b.wearlvl >= 90 && b.wearlvl <= 100))) return false;
    return b.subtype < stItem::EQUIP_DOULI || b.subtype > stItem::EQUIP_ZHANGU;
}

int XilianDialog::kindOf(int subtype)
{
    if (subtype == stItem::EQUIP_BRACELET_RIGHT) return stItem::EQUIP_BRACELET_LEFT;
    if (subtype == stItem::EQUIP_RING_RIGHT) return stItem::EQUIP_RING_LEFT;
    return subtype;
}

void XilianDialog::notice(const char* section, int index) { setServerGlobalStringMsg(bits::text(section, index), 6); }

std::shared_ptr<itembox> XilianDialog::slotIn(int holderId, bool tip)
{
    auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_RAPE);
    box->init();
    box->isShowTip = tip;
    box->isShowOpera = false;
    if (auto p = getPanel(holderId)) p->addChild(box);
    return box;
}

// ---------------------------------------------------------------- building

void XilianDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    if (auto b = getButton(kClose)) b->addActionListener([this](platform::Event&) { onClose(); });

    // The effect animation plays once and hides; its table is read once.
    if (auto a = getAnimation(kEffect)) a->setVisible(false);
    for (const std::string& entry : bits::cut(bits::text("xilian_str", 12), '+')) {
        const std::vector<std::string> p = bits::cut(entry, ',');
        Effect e;
        int x = 0, y = 0;
        if (p.size() < 4 || p[0].empty() || !bits::exactInt(p[1], e.frames) || e.frames <= 0 || e.frames > 100 ||
            !bits::exactInt(p[2], x) || !bits::exactInt(p[3], y)) {
            e.frames = 0; // kept in its place, so that the later entries keep their numbers
        } else {
            e.picture = p[0];
            e.x = float(x), e.y = float(y);
        }
        effects_.push_back(e);
    }

    if (auto c = getCheckbox(kMat1)) {
        c->setSelected(true);
        c->addEventListener(VzEvent::Triggered, [this](platform::Event&) { onMaterial(0); });
    }
    if (auto c = getCheckbox(kMat2)) c->addEventListener(VzEvent::Triggered, [this](platform::Event&) { onMaterial(1); });
    if (auto c = getCheckbox(kShop)) c->addEventListener(VzEvent::Triggered, [this](platform::Event&) { onMaterial(2); });
    for (int id : {kMat1, kMat2, kShop})
        if (auto c = getCheckbox(id)) c->setNativeFilter({VzFilter::nameNativeFilter});

    // The list views on the row template.
    auto tmpl = getComponent(kRowTemplate);
    if (tmpl) tmpl->setVisible(false);
    auto view = [&](int holder, uint32_t colour) {
        auto v = std::make_shared<XilianprotView>(5, tmpl.get(), colour);
        if (auto p = getPanel(holder)) p->addChild(v);
        return v;
    };
    left_ = view(kLeftHolder, kCurrentColour);
    right_ = view(kRightHolder, kNewColour);
    max_ = view(kMaxPop, kNewColour);
    if (auto p = getPanel(kMaxPop)) p->setVisible(false);
    if (auto p = getPanel(kHelpPop)) p->setVisible(false);
    growth::helpText(getLabel(kHelpLabel).get(), bits::text("xilian_ZBXL", 5));

    refineSlot_ = slotIn(kRefineHolder, false);

    if (auto b = getButton(kRefineBtn)) b->addActionListener([this](platform::Event&) { onRefine(); });
    if (auto b = getButton(kSaveBtn)) b->addActionListener([this](platform::Event&) { onSave(); });
    if (auto b = getButton(kAutoBtn)) b->addActionListener([this](platform::Event&) { onAutoMode(); });
    if (auto b = getButton(kBackBtn)) b->addActionListener([this](platform::Event&) { onBack(); });
    if (auto b = getButton(kStartBtn)) b->addActionListener([this](platform::Event&) { onStartStop(); });
    if (auto b = getButton(kMaxBtn)) b->addActionListener([this](platform::Event&) { onMaxValue(); });
    if (auto b = getButton(kHelpBtn))
        b->addActionListener([this](platform::Event&) {
            if (auto p = getPanel(kHelpPop)) p->setVisible(!p->visible());
        });
    for (int id : {kBlocker1, kBlocker2})
        if (auto b = getButton(id)) {
            b->setVisible(false);
            b->addActionListener([this](platform::Event&) { onPageBlocker(); });
        }
    for (int p = 0; p < 3; ++p)
        if (auto b = getButton(kPage0 + p)) b->addActionListener([this, p](platform::Event&) { selectPage(p); });
    if (auto b = getButton(kWornList)) b->addActionListener([this](platform::Event&) { showList(0); });
    if (auto b = getButton(kBagList)) b->addActionListener([this](platform::Event&) { showList(1); });
    // Any tap on a control hides the pop-ups it does not open.
    addEventListener(VzEvent::Triggered, [this](platform::Event& e) {
        hidePopups(dynamic_cast<const VzComponent*>(e.target()));
    });

    // The grid: 15 rows of 4 cells, each a framed panel holding a slot.
    auto grid = getTouchSheet(kGrid);
    for (int i = 0; i < kCells; ++i) {
        const int row = i / kCols, col = i % kCols;
        auto frame = std::make_shared<VzPanel>();
        frame->setAtlas(m_AtlasName);
        frame->setSize(83, 83);
        frame->setBgImage("xilian_itemiconMc5", "1");
        frame->setPosition(float(col * 100), float(row * 97));
        auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_XILIAN);
        box->init();
        frame->addChild(box);
        cells_[size_t(i)] = box;
        frames_[size_t(i)] = frame;
        if (grid) grid->addChild(frame);
    }
    for (int p = 1; p < 3; ++p)
        if (auto panel = getPanel(kPagePanels[p])) panel->setVisible(false);

    cleanPage(0);
    showList(0);
    m_nType = m_cCurTab = 0;
    setupPage(0);
    for (int p = 0; p < 3; ++p)
        if (auto b = getButton(kPage0 + p)) b->Selected(p == 0);
}

void XilianDialog::buildDecomposePage()
{
    if (decomposeBuilt_) return;
    decomposeBuilt_ = true;
    gateButton(getButton(kDecomposeBtn), kDecomposeAction);
    // Every tap the button takes starts its cool-down, one that only shows a
    // notice too.
    if (auto b = getButton(kDecomposeBtn)) b->addActionListener([this](platform::Event&) { onDecompose(); }, kDecomposeGapMs);
    if (auto p = getPanel(kResultPanel)) p->setVisible(false);
    for (int i = 0; i < 4; ++i) {
        auto box = slotIn(kPick0 + i, false);
        std::weak_ptr<itembox> weak = box;
        box->addEventListener(platform::EventType::Touch, [this, i, weak](platform::Event& e) {
            auto* te = dynamic_cast<platform::TouchEvent*>(&e);
            auto self = weak.lock();
            if (!te || !self) return;
            const auto touch = te->getTouch(self.get());
            if (touch && touch->phase == platform::TouchPhase::Ended) unpick(i);
        });
        picks_[size_t(i)] = box;
    }
    growth::helpText(getLabel(kFjHelpLabel).get(), bits::text("xilian_ZBFJ", 4));
    if (auto p = getPanel(kFjHelpPop)) p->setVisible(false);
    if (auto b = getButton(kFjHelpBtn))
        b->addActionListener([this](platform::Event&) {
            if (auto p = getPanel(kFjHelpPop)) p->setVisible(!p->visible());
        });
}

void XilianDialog::buildTransferPage()
{
    if (transferBuilt_) return;
    transferBuilt_ = true;
    gateButton(getButton(kTransferBtn), kTransferAction);
    if (auto b = getButton(kTransferBtn)) b->addActionListener([this](platform::Event&) { onTransfer(); });
    auto tmpl = getComponent(kRowTemplate);
    shiftL_ = std::make_shared<XilianprotView>(5, tmpl.get(), kCurrentColour);
    shiftR_ = std::make_shared<XilianprotView>(5, tmpl.get(), kNewColour);
    if (auto p = getPanel(kShiftLHolder)) p->addChild(shiftL_);
    if (auto p = getPanel(kShiftRHolder)) p->addChild(shiftR_);
    source_ = slotIn(kSourceHolder, false);
    target_ = slotIn(kTargetHolder, false);
    growth::helpText(getLabel(kZyHelpLabel).get(), bits::text("xilian_ZBZY", 3));
    if (auto p = getPanel(kZyHelpPop)) p->setVisible(false);
    if (auto b = getButton(kZyHelpBtn))
        b->addActionListener([this](platform::Event&) {
            if (auto p = getPanel(kZyHelpPop)) p->setVisible(!p->visible());
        });
}

void XilianDialog::hidePopups(const VzComponent* except)
{
    auto hide = [&](int pop, int button) {
        auto p = getPanel(pop);
        if (!p) return;
        auto b = getButton(button);
        if (b && except && (except == b.get() || b->contains(except))) return;
        p->setVisible(false);
    };
    hide(kHelpPop, kHelpBtn);
    hide(kMaxPop, kMaxBtn);
    hide(kFjHelpPop, kFjHelpBtn);
    hide(kZyHelpPop, kZyHelpBtn);
    // The result panel goes with any tap, an empty one too.
    if (auto p = getPanel(kResultPanel); p && p->visible()) hideResults();
}

// ---------------------------------------------------------------- pages and lists

void XilianDialog::selectPage(int page)
{
    if (page < 0 || page > 2 || page == m_cCurTab) return;
    if (page == 1) buildDecomposePage();
    if (page == 2) buildTransferPage();
    m_nType = m_cCurTab = page;
    for (int p = 0; p < 3; ++p) {
        if (auto panel = getPanel(kPagePanels[p])) panel->setVisible(p == page);
        if (auto b = getButton(kPage0 + p)) b->Selected(p == page);
    }
    cleanPage(page);
    setupPage(page);
}

void XilianDialog::cleanPage(int page)
{
    selected_.clear();
    for (const auto& c : cells_)
        if (c) c->setisSelect(false);
    switch (page) {
    case 0:
        BeiBao = false;
        if (source_) source_->ClearImage();
        if (target_) target_->ClearImage();
        if (shiftL_) shiftL_->cleanInfo();
        if (shiftR_) shiftR_->cleanInfo();
        break;
    case 1:
        BeiBao = true;
        for (size_t i = 0; i < 4; ++i) {
            if (picks_[i]) picks_[i]->ClearImage();
            FJ_showlst[i].clear();
        }
        break;
    case 2:
        if (auto p = getPanel(kZyHelpPop)) p->setVisible(false);
        BeiBao = false;
        if (auto b = getButton(kMaxBtn)) b->setVisible(false);
        if (auto c = getCheckbox(kShop)) c->setSelected(false);
        leaveAuto();
        if (refineSlot_) refineSlot_->ClearImage();
        if (left_) left_->cleanInfo();
        if (right_) right_->cleanInfo();
        break;
    default: break;
    }
}

void XilianDialog::setupPage(int page)
{
    auto worn = getButton(kWornList), bagBtn = getButton(kBagList);
    auto title = getPanel(kTitle);
    static constexpr float kBagX = 170; // the bag button's own place in the layout
    switch (page) {
    case 0:
    case 2:
        if (page == 0) clearTransfer();
        else {
            hasRefineItem_ = false;
            ST = stItem();
            m_bItemHasOpen = false;
        }
        if (title) title->setBgImage(page == 0 ? "xilian_zbzy" : "xilian_zbxl", "1");
        if (worn) worn->setVisible(true);
        if (bagBtn && worn) bagBtn->setX(kBagX);
        showList(0);
        break;
    case 1:
        if (worn) worn->setVisible(false);
        if (bagBtn && worn) bagBtn->setX(worn->x());
        showList(1);
        if (title) title->setBgImage("xilian_zbfj", "1");
        break;
    default: break;
    }
}

void XilianDialog::showList(int which)
{
    list_ = which == 1 ? 1 : 0;
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i]) {
            cells_[i]->ClearImage();
            cells_[i]->setisSelect(false);
        }
        ids_[i].clear();
    }
    auto grid = getTouchSheet(kGrid);
    size_t n = 0;
    auto put = [&](const stItem& it) {
        if (n >= cells_.size()) return false;
        cells_[n]->setitem(&it);
        ids_[n] = it.getItemId2();
        ++n;
        return true;
    };
    if (list_ == 0) {
        growth::keepCells(grid.get(), frames_, kWornCells);
        const size_t cap = kWornCells;
        for (const auto& it : characterDialog::getEquipArr().values()) {
            if (!it || !refinable(*it) || it->location.btIndex == stItem::EQUIP_WING) continue;
            if (n >= cap) break;
            put(*it);
        }
    } else {
        growth::keepCells(grid.get(), frames_, kCells);
        for (const auto& it : bag::m_cAllItemMap.values()) {
            if (!it || !it->ItemBase) continue;
            const bool listed = BeiBao ? decomposable(*it) : it->ItemBase->type == stItem::ITEMTYPE_EQUIP && refinable(*it);
            if (listed && !put(*it)) break;
        }
    }
    if (grid)
        if (const auto& contents = grid->getContents()) contents->setY(0);
    if (auto b = getButton(kWornList)) b->Selected(list_ == 0);
    if (auto b = getButton(kBagList)) b->Selected(list_ == 1);
    if (!selected_.empty())
        for (const auto& c : cells_)
            if (c && c->hasItem() && c->getStitem().getItemId2() == selected_) c->setisSelect(true);
}

void XilianDialog::setItemboxSelect(const stItem& item)
{
    selected_ = item.getItemId2();
    for (const auto& c : cells_)
        if (c) c->setisSelect(c->hasItem() && c->getStitem().getItemId2() == selected_);
}

void XilianDialog::RefbagItem_single(const stItem& item)
{
    const std::string id = item.getItemId2();
    for (size_t i = 0; i < cells_.size(); ++i)
        if (ids_[i] == id && cells_[i] && cells_[i]->hasItem() && cells_[i]->getStitem().getItemId2() == id) {
            cells_[i]->setitem(&item);
            return;
        }
}

// ---------------------------------------------------------------- items

void XilianDialog::setItemBaseMsg(const stItem& item)
{
    if (!item.ItemBase) return;
    if (ZNhuangzhuangBei) {
        notice("xilian_str", 3);
        return;
    }
    switch (m_nType) {
    case 0: chooseForRefine(item); break;
    case 1: pickForDecompose(item); break;
    case 2: chooseForTransfer(item); break;
    default: break;
    }
}

void XilianDialog::chooseForRefine(const stItem& item)
{
    if (xlIn) {
        notice("xilian_str", 4);
        return;
    }
    if (item.ItemBase->quality != 2) {
        notice("xilian_str", 5);
        return;
    }
    ST = stItem();
    ST.cloneitem(item);
    hasRefineItem_ = true;
    // The refine button shows this item's refine.
    gateButton(getButton(kRefineBtn), std::string(kRefineAction) + ST.getItemId2());
    if (!hasRefine(ST)) leaveAuto();
    if (auto b = getButton(kMaxBtn)) b->setVisible(true);
    if (refineSlot_) refineSlot_->setitem(&ST);
    left_->cleanInfo();
    if (checkBox) left_->showAllcheck(true);
    right_->cleanInfo();
    LuaScript::sendLuaPack("ZhuangbeiXiLian", std::string(kName) + "`3," + ST.getItemId2() + ",172,0,");
    xlIn = true;
    if (StageEngine* e = StageEngine::current())
        e->addStageEnterFrameListener(StageListenerKey(this, kGuardTimer), [this](const StageTimerData&) { xlIn = false; },
                                      kTapGuardMs, 1);
    m_bItemHasOpen = false;
    setItemboxSelect(item);
}

void XilianDialog::pickForDecompose(const stItem& item)
{
    const stItemBase& b = *item.ItemBase;
    if (item.btSoulCount > 0 || item.btStrengCount > 8 || (b.m_nReviveLv < 3 && b.wearlvl < 90) || hasRefine(item)) {
        notice("xilian_str", 6);
        return;
    }
    const std::string id = item.getItemId2();
    if (std::find(FJ_showlst.begin(), FJ_showlst.end(), id) == FJ_showlst.end()) {
        const auto free = std::find(FJ_showlst.begin(), FJ_showlst.end(), std::string());
        if (free == FJ_showlst.end()) return;
        const size_t at = size_t(free - FJ_showlst.begin());
        *free = id;
        if (picks_[at]) picks_[at]->setitem(&item);
    }
    setItemboxSelect(item);
}

void XilianDialog::unpick(int slot)
{
    if (slot < 0 || slot > 3) return;
    FJ_showlst[size_t(slot)].clear();
    if (picks_[size_t(slot)]) picks_[size_t(slot)]->ClearImage();
}

void XilianDialog::clearTransfer()
{
    STYS.reset();
    STMB.reset();
    LEFT = RIGHT = 0;
    Job1 = Job2 = 9999;
}

void XilianDialog::chooseForTransfer(const stItem& item)
{
    const stItemBase& b = *item.ItemBase;
    if (hasRefine(item)) {
        STYS = std::make_shared<stItem>();
        STYS->cloneitem(item);
        LEFT = kindOf(b.subtype);
        Job1 = b.job;
        if (source_) source_->setitem(STYS.get());
        STMB.reset();
        Job2 = 9999;
        if (target_) target_->ClearImage();
        if (shiftR_) shiftR_->cleanInfo();
        LuaScript::sendLuaPack("ZhuangbeiXilianshuxingZhuanYi", std::string(kName) + "`7," + item.getItemId2() + ", ,0");
        setItemboxSelect(item);
        return;
    }
    if (Job1 == 9999) {
        notice("xilian_str", 7);
        if (source_) source_->ClearImage();
        if (target_) target_->ClearImage();
        if (shiftL_) shiftL_->cleanInfo();
        if (shiftR_) shiftR_->cleanInfo();
        clearTransfer();
        return;
    }
    if (b.quality != 2 || kindOf(b.subtype) != LEFT || b.job != Job1) {
        notice("xilian_str", 8);
        return;
    }
    STMB = std::make_shared<stItem>();
    STMB->cloneitem(item);
    RIGHT = kindOf(b.subtype);
    Job2 = b.job;
    if (target_) target_->setitem(STMB.get());
    setItemboxSelect(item);
}

// ---------------------------------------------------------------- refine page

int XilianDialog::material() const
{
    auto c = const_cast<XilianDialog*>(this)->getCheckbox(kMat1);
    return c && c->selected() ? kMaterial1 : kMaterial2;
}

void XilianDialog::onRefine()
{
    if (!hasRefineItem_) return notice("xilian_str", 0);
    if (!m_bItemHasOpen) return notice("system", 240);
    // One refine of this item waits for its answer (4), 500 ms at least.
    if (!actionGate()->enter(std::string(kRefineAction) + ST.getItemId2(), kButtonGapMs)) return;
    LuaScript::sendLuaPack("ZhuangbeiXiLian", std::string(kName) + "`4," + ST.getItemId2() + "," +
                                                  std::to_string(material()) + ",1," + left_->getdisSelc(true) + ",0");
}

void XilianDialog::onSave()
{
    if (!hasRefineItem_) return notice("xilian_str", 0);
    if (!m_bItemHasOpen) return notice("system", 240);
    LuaScript::sendLuaPack("ZhuangbeiXiLian", std::string(kName) + "`5," + ST.getItemId2() + ",172,2,");
}

void XilianDialog::onAutoMode()
{
    if (!hasRefineItem_) return notice("xilian_str", 0);
    if (!m_bItemHasOpen) return notice("system", 240);
    if (!hasRefine(ST)) return notice("xilian_str", 1);
    if (!CleraR.empty()) return notice("xilian_str", 2);
    enterAuto();
}

void XilianDialog::enterAuto()
{
    checkBox = true;
    PanDuan = true;
    left_->setType(xilianviewcell::TYPE_AUTO);
    left_->showAllcheck(true);
    left_->resetChecks();
    for (int id : {kBackBtn, kAutoLabel1, kAutoLabel2, kShop, kShopLabel, kStartBtn})
        if (auto c = getComponent(id)) c->setVisible(true);
    for (int id : {kRefineBtn, kSaveBtn, kAutoBtn})
        if (auto c = getComponent(id)) c->setVisible(false);
}

void XilianDialog::leaveAuto()
{
    stopLoop();
    ZNhuangzhuangBei = false;
    if (left_) {
        left_->showAllcheck(false);
        left_->setType(xilianviewcell::TYEP_NOR);
        left_->resetChecks();
    }
    for (int id : {kBackBtn, kStartBtn, kAutoLabel1, kAutoLabel2, kShop, kShopLabel})
        if (auto c = getComponent(id)) c->setVisible(false);
    if (auto c = getCheckbox(kShop)) c->setSelected(false);
    for (int id : {kAutoBtn, kSaveBtn, kRefineBtn})
        if (auto c = getComponent(id)) c->setVisible(true);
    if (right_) right_->cleanInfo();
    checkBox = false;
    PanDuan = false;
}

void XilianDialog::onBack()
{
    if (!PanDuan) return;
    leaveAuto();
}

void XilianDialog::onStartStop()
{
    if (isAUTO) {
        stopLoop();
        return;
    }
    if (left_->getdisSelc(false).empty()) {
        stopLoop();
        notice("xilian_str", 11);
        return;
    }
    isAUTO = true;
    if (auto b = getButton(kStartBtn)) b->setText(bits::text("btnText", 22));
    if (auto b = getButton(kBackBtn)) b->setBgImage("xilian_bbtt1", "1,21");
    PanDuan = false;
    if (StageEngine* e = StageEngine::current())
        e->addStageEnterFrameListener(StageListenerKey(this, kLoopTimer), [this](const StageTimerData&) { pass(); }, kPassMs);
    for (int id : {kBlocker1, kBlocker2})
        if (auto b = getButton(id)) b->setVisible(true);
    left_->setCheckTouchable(false);
}

void XilianDialog::stopLoop()
{
    isAUTO = false;
    // A pass still unanswered stays held: a start right after this stop
    // waits for its answer (or the timeout) like any other pass.
    passSent_ = false;
    PanDuan = checkBox;
    if (auto b = getButton(kStartBtn)) b->setText(bits::text("btnText", 21));
    if (auto b = getButton(kBackBtn)) b->setBgImage("xilian_bbtt", "1,21");
    ZNhuangzhuangBei = false;
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, kLoopTimer));
    for (int id : {kBlocker1, kBlocker2})
        if (auto b = getButton(id)) b->setVisible(false);
    if (left_) left_->setCheckTouchable(true);
}

void XilianDialog::pass()
{
    // One pass at a time: the next goes once the server has answered this one,
    // so every pass reads the ticks the last answer left. A pass never
    // answered ends the loop when the gate gives up on it, which frees the
    // item and the automatic state.
    if (!isAUTO || actionGate()->held(kPassAction)) return;
    if (passSent_ && actionGate()->gaveUp(kPassAction)) {
        stopLoop();
        return;
    }
    const std::string ids = left_->getdisSelc(false);
    if (ids.empty()) {
        stopLoop();
        return;
    }
    ZNhuangzhuangBei = true;
    actionGate()->enter(kPassAction);
    passSent_ = true;
    auto shop = getCheckbox(kShop);
    LuaScript::sendLuaPack("ZhuangbeiXiLian", std::string(kName) + "`9," + ST.getItemId2() + "," +
                                                  std::to_string(material()) + ",3," + ids + "," +
                                                  (shop && shop->selected() ? "1" : "0"));
}

void XilianDialog::onPageBlocker()
{
    notice("xilian_str", 13);
    for (int p = 0; p < 3; ++p)
        if (auto b = getButton(kPage0 + p)) b->Selected(p == m_cCurTab);
}

void XilianDialog::onMaxValue()
{
    if (!hasRefineItem_) return;
    // A look-up, not a purchase: only its cool-down.
    if (!actionGate()->enter(kMaxAction, kButtonGapMs, false)) return;
    LuaScript::sendLuaPack("GetZhuangBeiXilianMaxValue", std::string(kName) + "`8," + ST.getItemId2());
    if (auto p = getPanel(kMaxPop)) p->setVisible(!p->visible());
}

void XilianDialog::onMaterial(int which)
{
    auto first = getCheckbox(kMat1), second = getCheckbox(kMat2), shop = getCheckbox(kShop);
    if (!first || !second) return;
    switch (which) {
    case 0:
        if (!first->selected()) {
            second->setSelected(true);
            if (shop) shop->setSelected(false);
        } else {
            second->setSelected(false);
        }
        break;
    case 1:
        if (!second->selected()) {
            first->setSelected(true);
        } else {
            first->setSelected(false);
            if (shop) shop->setSelected(false);
        }
        break;
    case 2:
        if (shop && shop->selected()) {
            first->setSelected(true);
            second->setSelected(false);
        }
        break;
    default: break;
    }
}

void XilianDialog::Compare()
{
    auto read = [](std::string t, double& out) {
        if (t.find('%') != std::string::npos && !t.empty()) t.pop_back();
        if (t.empty()) return false;
        char* end = nullptr;
        out = std::strtod(t.c_str(), &end);
        return end && *end == '\0' && std::isfinite(out);
    };
    for (const auto& [key, fresh] : right_->deOBj) {
        const auto cur = left_->deOBj.find(key);
        if (cur == left_->deOBj.end()) {
            right_->showArrow(key, 2);
            continue;
        }
        const bool useMax = !fresh.MAX.empty();
        double a = 0, b = 0;
        int arrow = 1;
        if (read(useMax ? fresh.MAX : fresh.MIN, a) && read(useMax ? cur->second.MAX : cur->second.MIN, b))
            arrow = a > b ? 2 : a == b ? 0 : 1;
        right_->showArrow(key, arrow);
    }
}

// ---------------------------------------------------------------- decompose and transfer

void XilianDialog::onDecompose()
{
    if (actionGate()->held(kDecomposeAction)) return;
    std::string ids;
    for (const std::string& id : FJ_showlst)
        if (!id.empty()) ids += (ids.empty() ? "" : "+") + id;
    if (ids.empty()) return notice("xilian_str", 10);
    // Held until the answer: the picks stay until it comes.
    actionGate()->enter(kDecomposeAction);
    LuaScript::sendLuaPack("ZhuangbeiFenjie", std::string(kName) + "`2," + ids);
}

void XilianDialog::onTransfer()
{
    // Held from the call until its answer: a second tap would move the
    // attributes of a source that has none left.
    if (actionGate()->held(kTransferAction)) return;
    if (!STYS) return notice("xilian_str", 7);
    if (!STMB) return notice("xilian_str", 9);
    actionGate()->enter(kTransferAction);
    LuaScript::sendLuaPack("ZhuangbeiXilianshuxingZhuanYi",
                           std::string(kName) + "`6," + STYS->getItemId2() + "," + STMB->getItemId2() + ",1");
    Job1 = 9999;
}

void XilianDialog::play(int entry, bool decompose)
{
    const Effect* e = entry >= 1 && size_t(entry) <= effects_.size() && effects_[size_t(entry - 1)].frames > 0
                          ? &effects_[size_t(entry - 1)]
                          : nullptr;
    auto a = getAnimation(kEffect);
    // Without its effect nothing plays; a decomposition's results stay
    // stored until the next reply replaces them.
    if (!e || !a) return;
    lastEffect_ = e->picture;
    std::string frames;
    for (int i = 1; i <= e->frames; ++i) frames += (i > 1 ? "," : "") + std::to_string(i);
    a->setBgImage(e->picture, frames);
    a->setPosition(e->x, e->y);
    a->setVisible(true);
    std::weak_ptr<VzAnimation> weak = a;
    std::weak_ptr<platform::DisplayObject> self = weakFromThis();
    a->playOnce(true, [this, weak, self, decompose] {
        if (auto x = weak.lock()) x->setVisible(false);
        if (decompose && !self.expired() && !disposed()) showResults();
    });
    a->start();
}

void XilianDialog::hideResults()
{
    if (auto p = getPanel(kResultPanel)) p->setVisible(false);
    for (auto& b : resultBoxes_) b->dispose();
    resultBoxes_.clear();
}

void XilianDialog::showResults()
{
    if (!hasStored_) return;
    for (auto& b : resultBoxes_) b->dispose();
    resultBoxes_.clear();
    if (auto p = getPanel(kResultPanel)) p->setVisible(true);
    showList(list_);
    auto row = getPanel(kResultRow);
    for (size_t i = 1; i < stored_.size(); ++i) {
        const std::vector<std::string> p = bits::cut(stored_[i], '-');
        int id = 0, count = 0;
        if (p.size() != 2 || !bits::exactInt(p[0], id) || !bits::exactInt(p[1], count) || id <= 0 || count < 0) {
            platform::logWarn(kTag, "a decomposition result that is not id-count skipped: " + stored_[i]);
            continue;
        }
        auto box = std::make_shared<itembox>();
        box->init();
        box->setItemIdandCount(id, count);
        box->setPosition(kResultStep * float(resultBoxes_.size()), 0);
        if (row) row->addChild(box);
        resultBoxes_.push_back(box);
    }
    for (int i = 0; i < 4; ++i) unpick(i);
    // Each showing starts its own one-shot timer: the end of an earlier
    // showing's time hides a later result too.
    if (StageEngine* e = StageEngine::current())
        e->addStageEnterFrameListener(StageListenerKey(this, kResultTimer + 3 * ++resultShowings_),
                                      [this](const StageTimerData&) { hideResults(); }, kResultShowMs, 1);
    stored_.clear();
    hasStored_ = false;
}

// ---------------------------------------------------------------- replies

void XilianDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty() || !left_) return;
    std::vector<std::string> f = bits::cut(fields[0], '+');
    bits::capList(f, kMaxFields, kTag, "a refine reply");
    switch (number(f, 0)) {
    case 2:
        actionGate()->release(kDecomposeAction);
        stored_ = f;
        hasStored_ = true;
        play(3, true);
        break;
    case 3:
        left_->cleanInfo();
        right_->cleanInfo();
        left_->XilianDecodeProt(field(f, 2));
        m_cbool = field(f, 2).empty();
        CleraR = field(f, 3);
        right_->XilianDecodeProt(CleraR);
        if (checkBox) left_->showAllcheck(true);
        Compare();
        m_bItemHasOpen = true;
        left_->resetChecks();
        break;
    case 4:
        // The answer names no item: it answers the refine asked longest ago.
        actionGate()->releaseOldestMatching(kRefineAction);
        if (m_cbool) {
            left_->XilianDecodeProt(field(f, 2));
            m_cbool = false;
        }
        if (field(f, 1) == "1") {
            play(1, false);
            CleraR = field(f, 2);
            right_->XilianDecodeProt(CleraR);
        }
        if (checkBox) left_->showAllcheck(true);
        if (field(f, 3) == "1") {
            if (hasRefineItem_ && ST.XL_Nonpareils.empty()) ST.XL_Nonpareils.emplace_back(2, 0, 0);
            right_->cleanInfo();
            CleraR.clear();
            break;
        }
        Compare();
        break;
    case 5:
        left_->XilianDecodeProt(field(f, 1));
        right_->cleanInfo();
        CleraR.clear();
        if (hasRefineItem_ && ST.XL_Nonpareils.empty()) ST.XL_Nonpareils.emplace_back(2, 0, 0);
        break;
    case 6:
        play(2, false);
        if (shiftL_) shiftL_->cleanInfo();
        showList(list_);
        STMB.reset();
        Job2 = 9999;
        Job1 = 9999;
        if (shiftR_) shiftR_->XilianDecodeProt(field(f, 1));
        actionGate()->release(kTransferAction);
        break;
    case 7:
        if (shiftL_) shiftL_->XilianDecodeProt(field(f, 1));
        break;
    case 8:
        max_->XilianDecodeProt(field(f, 1));
        break;
    case 9: {
        actionGate()->release(kPassAction);
        // Over an empty current list only the new list is cleared, and a "0"
        // is not acted on.
        if (left_->m_bIsEmptry) {
            right_->cleanInfo();
            break;
        }
        if (field(f, 1) == "0") {
            stopLoop();
            break;
        }
        const std::string ticked = left_->getdisSelc(false);
        if (checkBox) {
            left_->XilianDecodeProt(field(f, 2));
            left_->showAllcheck(true);
        }
        right_->cleanInfo();
        right_->XilianDecodeProt(field(f, 2));
        // The tick follows its attribute; when the attribute is gone there
        // is nothing left to roll for.
        if (isAUTO && left_->getdisSelc(false) != ticked) stopLoop();
        break;
    }
    default: break;
    }
}

void XilianDialog::dispose()
{
    // The loop, the tap guard and the result timer belong to the window.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    growth::disposeAside(frames_);
    VzDialog::dispose();
}

void XilianDialog::onClose()
{
    stopLoop();
    control::getme().ClosethisDialog(this);
}

} // namespace client
