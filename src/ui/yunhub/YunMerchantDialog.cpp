/*
 * Drives a recast as a short exchange of numbered server messages, with the bag grid as its
 * starting point. refreshBag() fills the grid with eligible items, and addRecastItem() asks for a
 * preview of one. Reply 1 turns the waiting pick into the chosen one and shows its price and
 * candidates, recast() sends the chosen id, and reply 2 shows the result and adds a record. The
 * waiting and the chosen item are each held as a slot index with an item id, since indexes shift
 * when the grid is refilled. Closing the result, by touch or by timer, clears the choice.
 */
#include "ui/yunhub/YunMerchantDialog.h"

#include <cstdio>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/VzPanel.h"
#include "component/VzTouchSheet.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/Sprintf.h"
#include "engine/StageEngine.h"
#include "engine/StageListenerKey.h"
#include "engine/VzFilter.h"
#include "platform/Log.h"
#include "platform/display/TouchEvent.h"
#include "ui/DialogBits.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/hud/HudText.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/yunhub/Turntable.h"

namespace client {

namespace {

constexpr const char* kName = "YunMerchantDialog";
constexpr const char* kTag = "merchant";
constexpr int kResultTimer = 1;

// Every message carries the dialog's name and a backtick before its arguments: "1,1,<id>" asks for
// a preview, "2,2,<id>" orders the recast.
void call(const std::string& args) { LuaScript::sendLuaPack("JieRishengmishangrenChange", std::string(kName) + "`" + args); }

// An award item "id=count=binding"; false when id or count is not a number.
bool awardItem(const std::string& text, int& id, int& count, uint32_t& binding)
{
    // "501=3=1" gives id 501, count 3 and binding 1. A binding that is absent, unreadable or not
    // above zero becomes 0. On false the id may already have been written, so callers must not use
    // the outputs then.
    const auto p = bits::cut(text, '=');
    int b = 0;
    if (p.size() < 2 || !bits::exactInt(p[0], id) || !bits::exactInt(p[1], count)) return false;
    binding = p.size() > 2 && bits::exactInt(p[2], b) && b > 0 ? uint32_t(b) : 0;
    return true;
}


} // namespace

YunMerchantDialog& YunMerchantDialog::getme()
{
    // The instance is assigned before the layout is built because eligible() refuses every item
    // while it is null, which would leave the grid empty if it were filled during the build.
    if (!instance) {
        instance = std::make_shared<YunMerchantDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build("merchant", instance);
    }
    return *instance;
}

YunMerchantDialog::~YunMerchantDialog()
{
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
}

const std::vector<std::string>& YunMerchantDialog::subtypes()
{
    // A separate flag marks the list as read, so a configured list that turns out empty is not cut
    // again for every item tested.
    if (!subtypesRead_) {
        subtypesRead_ = true;
        for (const std::string& s : bits::cut(bits::text("merchant", 0), ','))
            if (!s.empty()) subtypes_.push_back(s);
    }
    return subtypes_;
}

void YunMerchantDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    for (const auto& c : children())
        if (auto* l = dynamic_cast<VzLabel*>(c.get())) l->setNativeFilter({VzFilter::nameNativeFilter});
    // The slot is made even when its holder panel is missing. It then hangs nowhere, but later
    // code can use the pointer without testing it, as preview() and result() do.
    auto plainSlot = [](VzPanel* holder, float x, float y) {
        auto box = std::make_shared<itembox>();
        box->init();
        box->isShowOpera = false;
        box->setPosition(x, y);
        if (holder) holder->addChild(box);
        return box;
    };
    recastSlot_ = plainSlot(getPanel(RECAST_SLOT).get(), 0, 0);
    resultSlot_ = plainSlot(getPanel(RESULT_SLOT).get(), 0, 0);
    resultSlot_->setTouchable(false);

    records_ = getListBox(RECORDS);
    if (records_) {
        auto rows = VzListBox::rowClass<YunRecordCell>();
        // The original factory is copied out before its place is taken. The wrapper calls the
        // copy, then tells each new row which label holds its text; calling the replaced member
        // instead would recurse.
        const auto made = rows.withTemplate;
        rows.withTemplate = [made](const std::shared_ptr<VzComponent>& t) -> std::shared_ptr<VzComponent> {
            auto c = made(t);
            if (auto r = std::dynamic_pointer_cast<YunRecordCell>(c)) r->setComTbl(RECORD_LABEL);
            return c;
        };
        rows.empty = nullptr;
        records_->setTemplateClass(std::move(rows), getComponent(RECORD_TEMPLATE));
        records_->setRowHeight(RECORD_HEIGHT);
        records_->setCross(false);
    }
    if (auto l = getLabel(EXPLAIN_LABEL)) {
        l->setHVAlign("topleft");
        l->setWordWrap(true);
        l->setAutoSize(platform::TextAutoSize::Vertical);
        l->setHtmlText(bits::text("merchant", 5));
    }
    if (auto p = getPanel(EXPLAIN)) p->setVisible(false);

    // One cell a bag slot, four a row.
    if (auto sheet = getTouchSheet(GRID)) {
        sheet->setCross(false); // not dragged past its ends
        // Cell 5, for example, falls in column 1 of row 1, at x 109 and y 109 (91 plus the gap of
        // 18).
        for (int i = 0; i < bag::COUNT_MAX; ++i) {
            auto cell = std::make_shared<VzPanel>();
            cell->setSize(CELL, CELL);
            cell->setBgImage("merchant_item1", "1");
            cell->setPosition(float((i % PER_ROW) * (CELL + CELL_GAP)), float((i / PER_ROW) * (CELL + CELL_GAP)));
            auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_MERCHANT);
            box->init();
            box->isShowOpera = false;
            box->setPosition(4, 4);
            cell->addChild(box);
            sheet->addChild(cell);
            grid_.push_back(box);
        }
    }
    refreshBag();
    // An id that is not a number or has no panel takes no place in candidates_, so preview() fills
    // the slots that do exist, in the order of this list.
    for (const std::string& id : bits::cut(bits::text("merchant", 3), ',')) {
        int n = 0;
        if (!bits::exactInt(id, n)) continue;
        auto holder = getPanel(n);
        if (!holder) continue;
        candidates_.push_back(plainSlot(holder.get(), 0, 0));
    }
    resetChoice();

    // The result cover: the whole stage, over the content, closing the
    // result when a touch on it ends.
    cover_ = std::make_shared<VzPanel>();
    cover_->setSize(float(Brov_Main::StageWidth), float(Brov_Main::StageHeight));
    // Children are placed relative to the dialog, so the negative offset brings the cover back to
    // the stage's corner.
    cover_->setPosition(-x(), -y());
    cover_->setVisible(false);
    // The listener holds the cover by raw pointer: a shared pointer stored in the cover's own
    // listener would keep the cover alive for good.
    cover_->addEventListener(platform::EventType::Touch, [this, c = cover_.get()](platform::Event& e) {
        auto* t = dynamic_cast<platform::TouchEvent*>(&e);
        if (t && t->getTouch(c, platform::TouchPhase::Ended)) closeResult();
    });
    addChild(cover_);
    if (auto r = getPanel(RESULT)) {
        r->setVisible(false);
        addChild(r); // above the cover
    }

    // A recast is paid: it waits for its result (2).
    gateButton(getButton(RECAST), "recast");
    if (auto b = getButton(RECAST)) b->addActionListener([this](platform::Event&) { recast(); });
    if (auto b = getButton(CLOSE)) b->addActionListener([this](platform::Event&) { onClose(); });
    // Every tap a control reports hides the explanation, but its own button's.
    addEventListener(VzEvent::Triggered, [this](platform::Event& e) {
        auto explain = getButton(EXPLAIN_BUTTON);
        if (explain && e.target() == explain.get()) toggleExplanation();
        else if (auto p = getPanel(EXPLAIN)) p->setVisible(false);
    });
}

bool YunMerchantDialog::eligible(const stItem& item)
{
    // Accepts equipment with a revive level of at least 1, a quality other than 2 and no
    // strengthening or soul count. The subtype must then match a configured entry as text, so an
    // entry "07" would not match subtype 7.
    const stItemBase* base = item.ItemBase.get();
    if (!base || base->type != stItem::ITEM_TYPE_EQUIP || base->m_nReviveLv < 1 || base->quality == 2) return false;
    if (item.btStrengCount != 0 || item.btSoulCount != 0) return false;
    const std::string sub = std::to_string(base->subtype);
    if (!instance) return false;
    for (const std::string& s : instance->subtypes())
        if (s == sub) return true;
    return false;
}

void YunMerchantDialog::refreshBag()
{
    // Eligible items are packed from the first cell without gaps, so an item's index can change at
    // each refill. If the item in cell 0 leaves the bag, the one in cell 2 moves to cell 1, which
    // is why the marks are found again by item id. Items beyond the last cell are not shown.
    for (const auto& box : grid_) {
        box->setitem(nullptr);
        box->setisSelect(false);
    }
    chosen_ = -1;
    pending_ = -1;
    size_t next = 0;
    for (const auto& entry : bag::m_cAllItemMap.getContent()) {
        const std::shared_ptr<stItem>& item = entry.value;
        if (!item || !eligible(*item)) continue;
        if (next >= grid_.size()) break;
        grid_[next]->setitem(item.get());
        // The slot now holding the chosen item is marked again, and the
        // pick waiting for its preview follows its item to its new slot.
        if (!chosenId_.empty() && item->getItemId2() == chosenId_) {
            grid_[next]->setisSelect(true);
            chosen_ = int(next);
        }
        if (!pendingId_.empty() && item->getItemId2() == pendingId_) pending_ = int(next);
        ++next;
    }
    // The waiting item is no longer in the grid, so its id is dropped too, and a preview reply
    // that still arrives is ignored by the range check in preview().
    if (pending_ < 0) pendingId_.clear();
}

int YunMerchantDialog::slotIndex(const itembox* slot) const
{
    for (size_t i = 0; i < grid_.size(); ++i)
        if (grid_[i].get() == slot) return int(i);
    return -1;
}

void YunMerchantDialog::addRecastItem(itembox* slot)
{
    // Only asks the server; the selection changes when reply 1 arrives. Picking the chosen item
    // again sends nothing, and another pick made before the reply replaces the waiting one.
    if (!slot || !slot->hasItem()) return;
    const std::string id = slot->getStitem().getItemId2();
    if (id == chosenId_) return;
    pending_ = slotIndex(slot);
    if (pending_ < 0) return;
    pendingId_ = id;
    call("1,1," + id);
}

void YunMerchantDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    // The first field is split at '+': part 0 is the message number and the rest its data. Message
    // 0 replaces the whole record list, 1 is a preview, 2 a recast result.
    auto f = bits::cut(fields[0], '+');
    int sub = 0;
    if (!bits::exactInt(f[0], sub)) return;
    if (sub == 0) {
        if (records_) records_->Clear(true);
        for (size_t i = 1; i < f.size(); ++i) addRecord(f[i]);
        scrollToEnd();
    } else if (sub == 1) {
        preview(f);
    } else if (sub == 2) {
        // Released before the result is read, so that a result dropped as unreadable still frees
        // the recast button.
        actionGate()->release("recast");
        result(f);
    }
}

void YunMerchantDialog::preview(const std::vector<std::string>& f)
{
    // "1+500+701=1+702=2" shows price 500, one of item 701 in the first candidate slot and two of
    // 702 in the second. An empty or unreadable field leaves its slot blank, and fields beyond the
    // slots are ignored. Without a waiting pick the reply changes nothing.
    if (pending_ < 0 || size_t(pending_) >= grid_.size()) return;
    // The old mark is removed while chosen_ still points at it; the next line overwrites the
    // index.
    if (chosen_ >= 0 && size_t(chosen_) < grid_.size()) grid_[size_t(chosen_)]->setisSelect(false);
    chosen_ = pending_;
    pending_ = -1;
    pendingId_.clear();
    itembox& slot = *grid_[size_t(chosen_)];
    slot.setisSelect(true);
    chosenId_ = slot.hasItem() ? slot.getStitem().getItemId2() : std::string();
    recastSlot_->setitem(slot.hasItem() ? &slot.getStitem() : nullptr);
    if (auto l = getLabel(PRICE)) l->setText(f.size() > 1 ? f[1] : std::string("0"));
    for (auto& c : candidates_) c->ClearImage();
    for (size_t i = 2; i < f.size() && i - 2 < candidates_.size(); ++i) {
        int id = 0, count = 0;
        uint32_t binding = 0;
        if (f[i].empty() || !awardItem(f[i], id, count, binding)) continue;
        candidates_[i - 2]->setItemIdandCount(id, count, 0, 0, binding);
    }
}

std::string YunMerchantDialog::price() const
{
    // The label is the only place the price is kept, and recast() reads it back from there. The
    // cast is needed because getLabel() is not const.
    auto l = const_cast<YunMerchantDialog*>(this)->getLabel(PRICE);
    return l ? l->text() : std::string();
}

void YunMerchantDialog::recast()
{
    if (chosenId_.empty()) {
        setServerGlobalStringMsg(bits::text("merchant", 1), 6);
        return;
    }
    // The price must be a whole unsigned number from first to last character: "500" passes, while
    // an empty text or "1,200" is refused with the same message as too little money. A price equal
    // to the money held is accepted. Without a main player the money counts as 0.
    uint64_t cost = 0;
    const std::string p = price();
    const auto r = std::from_chars(p.data(), p.data() + p.size(), cost);
    const bool readable = r.ec == std::errc() && r.ptr == p.data() + p.size();
    const uint64_t money = Game::hasMainPlayer() ? uint64_t(Game::mainPlayer().m_dwMoney) : 0;
    if (!readable || cost > money) {
        setServerGlobalStringMsg(bits::text("merchant", 2), 6);
        return;
    }
    // Entered only after the local checks, since a refusal above sends nothing and so no reply
    // would come to release the gate.
    if (!actionGate()->enter("recast")) return;
    call("2,2," + chosenId_);
}

void YunMerchantDialog::result(const std::vector<std::string>& f)
{
    int id = 0, count = 0;
    uint32_t binding = 0;
    // A result without a readable item shows nothing and records nothing.
    if (f.size() < 2 || !awardItem(f[1], id, count, binding)) {
        platform::logWarn(kTag, "a recast result without a readable item was dropped");
        return;
    }
    resultSlot_->setItemIdandCount(id, count, 0, 0, binding);
    if (cover_) cover_->setVisible(true);
    if (auto r = getPanel(RESULT)) r->setVisible(true);
    if (Game::hasMainPlayer()) {
        // The player's own recast is written in the same "name=id" form as the server's records,
        // so addRecord() serves both.
        addRecord(Game::mainPlayer().m_szName + "=" + std::to_string(id));
        scrollToEnd();
    }
    // Each result has its own 5000 ms: a new one restarts the timer.
    if (StageEngine* e = StageEngine::current()) {
        // The callback tests the weak pointer before it calls a member, so a tick that comes after
        // the dialog has gone does not touch it.
        std::weak_ptr<VzDialog> self = instance;
        e->addStageEnterFrameListener(
            StageListenerKey(this, kResultTimer),
            [self, this](const StageTimerData&) {
                if (!self.expired() && resultShown()) closeResult();
            },
            int(RESULT_MS), 1);
    }
}

bool YunMerchantDialog::resultShown() const
{
    auto r = const_cast<YunMerchantDialog*>(this)->getPanel(RESULT);
    return r && r->visible();
}

void YunMerchantDialog::closeResult()
{
    // Removing the timer first means a result closed by touch leaves none running. The choice is
    // then cleared, so the next recast needs a new pick.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, kResultTimer));
    if (cover_) cover_->setVisible(false);
    if (auto r = getPanel(RESULT)) r->setVisible(false);
    resetChoice();
}

void YunMerchantDialog::resetChoice()
{
    // The waiting pick is left alone, so a preview already asked for can still take effect after
    // this.
    if (recastSlot_) recastSlot_->ClearImage();
    for (auto& c : candidates_) c->ClearImage();
    if (auto l = getLabel(PRICE)) l->setText("0");
    if (chosen_ >= 0 && size_t(chosen_) < grid_.size()) grid_[size_t(chosen_)]->setisSelect(false);
    chosen_ = -1;
    chosenId_.clear();
}

void YunMerchantDialog::addRecord(const std::string& entry)
{
    if (!records_) return;
    // Split at the last '=' so that a name may contain one: "a=b=501" is name "a=b" and item 501.
    // An entry without a numeric id, or whose item is not in the table, adds no row.
    const size_t eq = entry.rfind('=');
    int id = 0;
    if (eq == std::string::npos || !bits::exactInt(std::string_view(entry).substr(eq + 1), id)) return;
    const auto base = mydb_gamecfg::mydb_item_base_map_get(id);
    if (!base) return;
    auto row = records_->AddcomAs<YunRecordCell>();
    if (!row) return;
    row->setContent(sprintf(bits::text("merchant", 4), recordName(entry.substr(0, eq)), hud::colourHex(base->namecolor),
                            hud::escapeHtml(base->name)));
}

void YunMerchantDialog::scrollToEnd()
{
    if (!records_) return;
    records_->refresh();
    // Ten rows make 300; in a list 200 high the contents glide to y -100, which brings the last
    // row to the bottom edge. Contents shorter than the list stay where they are.
    const float total = float(records_->comCount() * RECORD_HEIGHT);
    if (total < records_->height()) return;
    std::weak_ptr<VzDialog> self = instance;
    auto list = records_;
    records_->getContents()->moveTo(records_->getContents()->x(), records_->height() - total, 250, [self, list] {
        if (!self.expired()) list->refreshview();
    });
}

void YunMerchantDialog::toggleExplanation()
{
    if (auto p = getPanel(EXPLAIN)) p->setVisible(!p->visible());
}

int YunMerchantDialog::recordCount() const { return records_ ? records_->comCount() : 0; }

std::string YunMerchantDialog::recordText(int i) const
{
    if (!records_) return {};
    auto r = std::dynamic_pointer_cast<YunRecordCell>(records_->getcom(i));
    return r && r->label() ? r->label()->text() : std::string();
}

void YunMerchantDialog::onClose() { control::getme().ClosethisDialog(this); }

void YunMerchantDialog::Close()
{
    // Closing stops the timers at once, even if something still holds the dialog; the destructor
    // does the same for a dialog that was never closed this way.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    VzDialog::Close();
}

} // namespace client
