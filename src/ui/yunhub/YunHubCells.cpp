/*
 * Implements the rows and tabs that the hub's lists are made of, along with the helpers for button
 * looks, outlines and shop parsing. A cell clones its widgets from a template, finds them by role
 * through its widget table, reads a definition in setInfo and shows the player's progress in
 * setState. The table must be in place before a role is looked up, so setComTbl comes before
 * setInfo where a cell has both. A tap runs from the widget through tapped() to the stored
 * handler; while that handler runs, a shared static names the tapped button so that hubSendOnce
 * can hold it until the call is answered. dispose() empties slots and drops the handler before the
 * base class cleans up.
 */
#include "ui/yunhub/YunHubCells.h"

#include "component/VzButton.h"
#include "component/VzDialog.h"
#include "component/VzLabel.h"
#include "engine/BdfManager.h"
#include "engine/Sprintf.h"
#include "engine/StageEngine.h"
#include "engine/VzFilter.h"
#include "ui/DialogBits.h"
#include "ui/item/itembox.h"

namespace client {

namespace yunhub {

// Image, touch and font colour change together, so a grey button can never be tapped and a usable
// one never looks grey.
void buttonLook(VzButton& b, bool usable, const std::string& can, const std::string& cant, uint32_t enabledColour)
{
    b.setBgImage(usable ? can : cant, "1");
    b.setTouchable(usable);
    b.setFontColor(usable ? enabledColour : COLOR_UNENABLE);
}

// Sets the list of native filters to this one alone instead of adding to it, so a repeated call
// does not stack outlines.
void outline(VzLabel& l) { l.setNativeFilter({VzFilter::nameNativeFilter}); }

// Walks the page recursively. A label is outlined and not entered; other containers are searched
// for labels inside them.
void outlineLabels(platform::DisplayObjectContainer& page)
{
    for (const auto& c : page.children()) {
        if (auto* l = dynamic_cast<VzLabel*>(c.get())) outline(*l);
        else if (auto* inner = dynamic_cast<platform::DisplayObjectContainer*>(c.get());
                 inner && !dynamic_cast<VzButton*>(c.get())) // a caption keeps its look
            outlineLabels(*inner);
    }
}

// The range takes in all children, and the last argument also disposes them, so nobody may go on
// using a slot that was in the panel.
void emptyPanel(VzPanel& p) { p.removeChildren(0, -1, true); }

} // namespace yunhub

using namespace yunhub;

namespace {

// A slot of an award item added to a panel at x.
std::shared_ptr<itembox> addSlot(VzPanel& panel, const award::AwardItem& item, float x, float scale = 1)
{
    auto slot = award::makeSlot(item);
    slot->setScale(scale);
    slot->setPosition(x, 0);
    panel.addChild(slot);
    return slot;
}

std::string itemName(itembox& slot)
{
    // The name comes from the slot's resolved item, so the slot must have been given its item
    // first. An item without a definition gives an empty name.
    const stItem& it = slot.getStitem();
    return it.ItemBase ? it.ItemBase->name : std::string();
}

} // namespace

// ---------------------------------------------------------------- shared

void YunHubCell::copyTemplate(const std::shared_ptr<VzComponent>& tmpl)
{
    // Without a template the cell stays empty. Role lookups then find nothing, which is why the
    // code tests each widget before using it.
    if (tmpl) bits::cloneRow(*this, *tmpl);
}

// Remembers the role for tapped() and attaches the listener. The handler is looked up at the tap
// and not captured here, so a cell can be wired before setInfo gives it a handler.
void YunHubCell::wireTap(const std::string& role)
{
    tapRole_ = role;
    // Tried first because a button has an action listener of its own; another component, such as
    // the cover of a revelry step, listens for the triggered event instead.
    if (auto b = part<VzButton>(role)) {
        b->addActionListener([this](platform::Event&) { tapped(); });
    } else if (auto p = part<VzComponent>(role)) {
        p->addEventListener(VzEvent::Triggered, [this](platform::Event&) { tapped(); });
    }
}

// Uses the two images of the cell's widget table, so it suits cells whose table names a pair.
void YunHubCell::look(const std::string& role, bool usable)
{
    if (auto b = part<VzButton>(role)) buttonLook(*b, usable, tbl_.can, tbl_.cant);
}

void YunHubCell::outlined(const std::string& role)
{
    if (auto l = part<VzLabel>(role)) outline(*l);
}

void YunHubCell::tapped()
{
    // A cell without a handler ignores taps, as do rows of a kind that has nothing to claim.
    if (!handler_) return;
    // The request the handler sends holds this cell's button (hubSendOnce).
    auto keep = sharedFromThis();
    // The old value is put back after the handler, so a tap handled inside another one leaves the
    // outer button in place.
    auto previous = s_tappedButton;
    s_tappedButton = part<VzButton>(tapRole_);
    handler_(*this);
    s_tappedButton = previous;
}

// Shared by all cells and meaningful only while a handler runs. It is weak, so it does not keep
// the button of a removed cell alive.
std::weak_ptr<VzButton> YunHubCell::s_tappedButton;

// Returns true if the caller may send now. The key joins the prefix, the function and its
// arguments, so claims for two different rows do not block each other, while the same claim twice
// does.
bool YunHubCell::hubSendOnce(VzDialog& hub, const std::string& fn, const std::string& args,
                             const std::shared_ptr<VzButton>& tapped)
{
    // Keyed by what goes out: the same call waits for the hub's answer.
    const std::string key = std::string(kActionPrefix) + fn + "(" + args + ")";
    // The key is entered before a button is touched; a call that is still waiting for its answer
    // leaves here and nothing is sent.
    if (!hub.actionGate()->enter(key)) return false;
    // A button passed in goes before the one being tapped. With neither, the call is still guarded
    // by its key, but no button is held.
    if (auto b = tapped ? tapped : s_tappedButton.lock()) b->gateBy(hub.actionGate(), key);
    return true;
}

// ---------------------------------------------------------------- tabs

std::string YunHubTabCell::getId() const { return row_ ? row_.getText("id") : std::string(); }

int YunHubTabCell::getPanelId() const { return row_ ? int(row_.getInt("panelId")) : 0; }

void YunHubTabCell::showTip(bool on)
{
    if (auto p = part<VzComponent>("tipId")) p->setVisible(on);
}

// Looking up a widget is not a const operation, hence the cast; the cell itself is not changed.
bool YunHubTabCell::tipShown() const
{
    auto* self = const_cast<YunHubTabCell*>(this);
    auto p = self->part<VzComponent>("tipId");
    return p && p->visible();
}

std::shared_ptr<VzButton> YunHubTabCell::button() { return part<VzButton>("btnId"); }

// The selection is remembered even when the tab has no button to show it.
void YunHubTabCell::setSelected(bool on)
{
    selected_ = on;
    if (auto b = button()) b->Selected(on);
}

// Common part of the tabs' setInfo. The base class expects a handler for a plain cell, so the
// tab's own callback is wrapped in one that passes the tab itself.
void YunHubTabCell::keep(const BdfRow& row, Touch onTouch)
{
    row_ = row;
    touch_ = std::move(onTouch);
    handler_ = [this](YunHubCell&) {
        if (touch_) touch_(*this);
    };
    if (auto b = button()) b->setText(row_ ? row_.getText("name") : std::string());
}

// This tab knows its widget numbers, so the constructor can do all the wiring. The table has to be
// filled before wireTap and showTip, which look widgets up by role.
YunMergeSerCell::YunMergeSerCell(const std::shared_ptr<VzComponent>& tmpl)
{
    copyTemplate(tmpl);
    tbl_.ids = {{"btnId", 8}, {"tipId", 9}};
    wireTap("btnId");
    showTip(false);
}

void YunMergeSerCell::setInfo(const BdfRow& row, Touch onTouch) { keep(row, std::move(onTouch)); }

std::string YunMergeSerCell::getOpImage() const { return row_ ? row_.getText("op") : std::string(); }

// Same order as above, the table first and then the wiring.
YunCelebrationCell::YunCelebrationCell(const std::shared_ptr<VzComponent>& tmpl)
{
    copyTemplate(tmpl);
    tbl_.ids = {{"btnId", 17}, {"tipId", 18}};
    wireTap("btnId");
    showTip(false);
    if (auto b = button()) b->setBgImage("celebration_cellbtn", "1,21");
}

void YunCelebrationCell::setInfo(const BdfRow& row, Touch onTouch) { keep(row, std::move(onTouch)); }

std::string YunCelebrationCell::getLua() const { return row_ ? row_.getText("lua") : std::string(); }

// Only the widgets are copied here. The numbers differ from page to page and arrive through
// setComTbl, which does the wiring.
YunActTabCell::YunActTabCell(const std::shared_ptr<VzComponent>& tmpl) { copyTemplate(tmpl); }

void YunActTabCell::setComTbl(const WidgetTable& tbl)
{
    tbl_ = tbl;
    wireTap("btnId");
    showTip(false);
}

// The image belongs to the page and not to the row, so the caller supplies it; it is set after
// keep() has stored the row and captioned the button.
void YunActTabCell::setInfo(const BdfRow& row, Touch onTouch, const std::string& btnImage)
{
    keep(row, std::move(onTouch));
    if (auto b = button()) {
        b->setBgImage(btnImage, "1,21");
        b->setFontnativeFilters(VzFilter::showBtnFilterArr);
    }
}

// ---------------------------------------------------------------- claim row

YunActGiftCell::YunActGiftCell(const std::shared_ptr<VzComponent>& tmpl) { copyTemplate(tmpl); }

void YunActGiftCell::setComTbl(const WidgetTable& tbl)
{
    tbl_ = tbl;
    if (auto l = part<VzLabel>("label")) {
        // Left alignment with horizontal sizing lets the label grow to the right with its text.
        l->setHVAlign("left");
        l->setAutoSize(platform::TextAutoSize::Horizontal);
        outline(*l);
    }
    // Button and both labels start hidden, so a row whose state has not arrived yet makes no claim
    // about it.
    for (const char* r : {"getBtn", "gotLabel", "cantLabel"})
        if (auto c = part<VzComponent>(r)) c->setVisible(false);
    outlined("gotLabel");
    outlined("cantLabel");
    wireTap("getBtn");
}

// The first part of the definition is the label's value and the rest are items. The panel is
// emptied first, so calling this again replaces the slots instead of piling them up.
void YunActGiftCell::setInfo(const std::string& info, int index, Handler getHandler, const std::string& format)
{
    index_ = index;
    handler_ = std::move(getHandler);
    format_ = format;
    auto panel = part<VzPanel>("panel");
    if (panel) emptyPanel(*panel);
    const auto parts = award::cut(info, '-');
    // Items start at part 1: the first sits at x 0, the second at 93, the third at 186.
    for (size_t n = 1; n < parts.size() && panel; ++n)
        addSlot(*panel, award::AwardItem::parse(parts[n]), float(n - 1) * 93, 0.9f);
    // format_ turns the bare value into the row's sentence; with "%s" the value is shown as it is.
    if (auto l = part<VzLabel>("label")) l->setText(client::sprintf(format_, std::string(parts[0])));
}

// Shows the one widget that fits the state. A value that matches none of the three hides them all,
// as happens with a reply that cannot be read.
void YunActGiftCell::setState(int state)
{
    if (auto c = part<VzComponent>("getBtn")) c->setVisible(state == STATE_CAN);
    if (auto c = part<VzComponent>("gotLabel")) c->setVisible(state == STATE_GOT);
    if (auto c = part<VzComponent>("cantLabel")) c->setVisible(state == STATE_CANT);
}

// Lets go of the slots and of the handler, which captures the hub, before the base class disposes
// the widgets. The panel has to be looked up while it still exists.
void YunActGiftCell::dispose()
{
    if (auto panel = part<VzPanel>("panel")) emptyPanel(*panel);
    handler_ = nullptr;
    YunHubCell::dispose();
}

// ---------------------------------------------------------------- rank row

YunActRankCell::YunActRankCell(const std::shared_ptr<VzComponent>& tmpl) { copyTemplate(tmpl); }

void YunActRankCell::setComTbl(const WidgetTable& tbl)
{
    tbl_ = tbl;
    outlined("rank");
    outlined("name");
    // Hidden until setState decides which of them the player sees.
    for (const char* r : {"getBtn", "gotLabel", "cantLabel"})
        if (auto c = part<VzComponent>(r)) c->setVisible(false);
    outlined("gotLabel");
    outlined("cantLabel");
    wireTap("getBtn");
}

// The first part is the rank, both shown and kept as the index that a claim sends; the others are
// items at full size, 105 apart.
void YunActRankCell::setInfo(const std::string& info, Handler getHandler)
{
    handler_ = std::move(getHandler);
    auto panel = part<VzPanel>("panel");
    if (panel) emptyPanel(*panel);
    const auto parts = award::cut(info, '-');
    for (size_t n = 1; n < parts.size() && panel; ++n) addSlot(*panel, award::AwardItem::parse(parts[n]), float(n - 1) * 105);
    if (auto l = part<VzLabel>("rank")) l->setText(std::string(parts[0]));
    index_ = award::intOr(parts[0]);
}

// Takes the whole state field, cut at "=": the second part is the state and the third the holder's
// name. The first part is not used here, because the caller matches rows by position.
void YunActRankCell::setState(const std::string& info)
{
    const auto parts = award::cut(info, '=');
    // A field without a state becomes -1.
    const int state = parts.size() > 1 ? award::intOr(parts[1], -1) : -1;
    if (auto c = part<VzComponent>("getBtn")) c->setVisible(state == STATE_CAN);
    if (auto c = part<VzComponent>("gotLabel")) c->setVisible(state == STATE_GOT);
    if (auto c = part<VzComponent>("cantLabel")) c->setVisible(state == STATE_CANT);
    // The holder's name is the server's markup, zone tags and all.
    if (auto l = part<VzLabel>("name"))
        l->setHtmlText(parts.size() < 3 || parts[2] == "null" ? bits::text("system", 242) : std::string(parts[2]));
}

void YunActRankCell::dispose()
{
    if (auto panel = part<VzPanel>("panel")) emptyPanel(*panel);
    handler_ = nullptr;
    YunHubCell::dispose();
}

// ---------------------------------------------------------------- rush purchase

YunRushPurchaseCell::YunRushPurchaseCell(const std::shared_ptr<VzComponent>& tmpl) { copyTemplate(tmpl); }

void YunRushPurchaseCell::setComTbl(const WidgetTable& tbl)
{
    tbl_ = tbl;
    outlined("name");
    // Both labels keep their left edge, so text of any length starts at the same place.
    for (const char* r : {"money", "text"})
        if (auto l = part<VzLabel>(r)) {
            l->setHVAlign("left");
            outline(*l);
        }
    wireTap("buyBtn");
}

// Expects a price and an item, as in "50-item". Call it once per cell: it adds a slot without
// emptying the panel, which fits buildTradeRows, where each definition gets a new cell.
void YunRushPurchaseCell::setInfo(const std::string& info, int index, Handler buyHandler)
{
    index_ = index;
    handler_ = std::move(buyHandler);
    const auto parts = award::cut(info, '-');
    if (auto l = part<VzLabel>("money")) l->setText(std::string(parts[0]));
    auto panel = part<VzPanel>("item");
    if (panel && parts.size() > 1) {
        auto slot = addSlot(*panel, award::AwardItem::parse(parts[1]), 0);
        // Read from the slot that was just made, which has already resolved the item id to its
        // definition.
        if (auto l = part<VzLabel>("name")) l->setText(itemName(*slot));
    }
}

void YunRushPurchaseCell::setState(int state) { look("buyBtn", state == STATE_CAN); }

void YunRushPurchaseCell::dispose()
{
    if (auto panel = part<VzPanel>("item")) emptyPanel(*panel);
    handler_ = nullptr;
    YunHubCell::dispose();
}

// ---------------------------------------------------------------- exchange

YunCollectionWordCell::YunCollectionWordCell(const std::shared_ptr<VzComponent>& tmpl) { copyTemplate(tmpl); }

void YunCollectionWordCell::setComTbl(const WidgetTable& tbl)
{
    tbl_ = tbl;
    wireTap("getBtn");
}

// The last part is the item received and all those before it are what the player gives. With
// "a-b-c" the slots a and b go to the consume panel at x 0 and 91, and c goes to the awards panel.
void YunCollectionWordCell::setInfo(const std::string& awards, int index, Handler getHandler)
{
    index_ = index;
    handler_ = std::move(getHandler);
    auto consume = part<VzPanel>("consume");
    auto got = part<VzPanel>("awards");
    if (consume) emptyPanel(*consume);
    if (got) emptyPanel(*got);
    const auto parts = award::cut(awards, '-');
    // Written as n + 1 < size so that the last part is left out without subtracting from an
    // unsigned size. A definition of a single part shows an award and no cost.
    for (size_t n = 0; n + 1 < parts.size() && consume; ++n) addSlot(*consume, award::AwardItem::parse(parts[n]), float(n) * 91);
    if (got) addSlot(*got, award::AwardItem::parse(parts.back()), 0);
}

// Exchange rows read the states the other way: 1 can exchange.
void YunCollectionWordCell::setState(int state) { look("getBtn", state == 1); }

void YunCollectionWordCell::dispose()
{
    // Both panels hold slots, so both are emptied.
    for (const char* r : {"consume", "awards"})
        if (auto p = part<VzPanel>(r)) emptyPanel(*p);
    handler_ = nullptr;
    YunHubCell::dispose();
}

// ---------------------------------------------------------------- mystery shop

bool readShopGoods(const award::Fields& defs, std::vector<ShopGoods>& goods, std::string& description,
                   ShopFieldPart part)
{
    // 2k goods fields and the description: an odd count of at least 3.
    if (defs.size() < 3 || defs.size() % 2 == 0) return false;
    // Seven fields give k = 3: fields 0 to 2 are goods, 3 to 5 their prices in the same order, and
    // field 6 the description.
    const size_t k = (defs.size() - 1) / 2;
    // The text after the key's "-" (up to a second "-" when the hub reads the
    // second part only); a field without one has none.
    const auto afterDash = [part](std::string_view f) {
        const size_t dash = f.find('-');
        // An empty result is passed on and not treated as an error, so a malformed field costs one
        // item its details while the rest are still read.
        if (dash == std::string_view::npos) return std::string_view();
        const std::string_view rest = f.substr(dash + 1);
        // For "4-a-b" the second part alone is "a" and the whole rest is "a-b". Without a second
        // dash find returns npos, and both give the same text.
        return part == ShopFieldPart::SecondDashPart ? rest.substr(0, rest.find('-')) : rest;
    };
    // Collected in a local vector and handed over at the end. When the field count is refused
    // above, the caller's goods and description keep their old values.
    std::vector<ShopGoods> out(k);
    for (size_t i = 0; i < k; ++i) {
        const std::string_view f = defs[i];
        // A field without a dash is all key.
        out[i].key = std::string(f.substr(0, f.find('-')));
        out[i].item = award::AwardItem::parse(afterDash(f));
        // The price is the second "="-element of the part after the "-".
        const auto parts = award::cut(afterDash(defs[k + i]), '=');
        // From a price field "4-7=20" the part after the dash is "7=20" and the price is "20".
        // Without a "=" the price stays empty.
        out[i].consume = parts.size() > 1 ? std::string(parts[1]) : std::string();
    }
    goods = std::move(out);
    description = defs.back();
    return true;
}

YunMysteryShopCell::YunMysteryShopCell(const std::shared_ptr<VzComponent>& tmpl) { copyTemplate(tmpl); }

// Creates the slot once; setInfo changes its item later. Run this before setInfo, which otherwise
// finds no slot, and only once, or a second slot would be added.
void YunMysteryShopCell::setComTbl(const WidgetTable& tbl)
{
    tbl_ = tbl;
    outlined("name");
    if (auto l = part<VzLabel>("money")) {
        l->setHVAlign("left");
        l->setAutoSize(platform::TextAutoSize::Horizontal);
        outline(*l);
    }
    if (auto p = part<VzPanel>("item")) {
        slot_ = award::makeSlot({});
        p->addChild(slot_);
    }
    wireTap("buyBtn");
}

void YunMysteryShopCell::setInfo(const ShopGoods& data, Handler buyHandler)
{
    data_ = data;
    handler_ = std::move(buyHandler);
    // A negative binding is raised to 0 because the argument is unsigned.
    if (slot_) slot_->setItemIdandCount(data.item.id, data.item.count, 0, 0, uint32_t(std::max(0, data.item.binding)));
    if (auto l = part<VzLabel>("money")) l->setText(data.consume);
    // Comes after the slot has its new item, since the name is read from the slot.
    if (auto l = part<VzLabel>("name")) l->setText(slot_ ? itemName(*slot_) : std::string());
}

void YunMysteryShopCell::setState(int state)
{
    look("buyBtn", state == STATE_CAN);
    // The caption follows the look: text 2 while the item can be bought, 3 otherwise.
    if (auto b = part<VzButton>("buyBtn")) b->setText(bits::text("btnText", state == STATE_CAN ? 2 : 3));
}

// The key is kept as text from the definition and turned into a number only here.
int YunMysteryShopCell::getKey() const { return award::intOr(data_.key); }

void YunMysteryShopCell::dispose()
{
    if (slot_) slot_->removeFromParent(true);
    slot_.reset();
    handler_ = nullptr;
    YunHubCell::dispose();
}

// ---------------------------------------------------------------- revelry

YunRevelryCell::YunRevelryCell(const std::shared_ptr<VzComponent>& tmpl) { copyTemplate(tmpl); }

// The blink listener captures this. Stopping it here covers a cell that is destroyed without
// dispose(); otherwise the next frame would call into freed memory.
YunRevelryCell::~YunRevelryCell() { stopBlink(); }

void YunRevelryCell::setComTbl(const WidgetTable& tbl, bool isLast)
{
    tbl_ = tbl;
    if (auto p = part<VzPanel>("item")) {
        slot_ = award::makeSlot({});
        slot_->setPosition(0, 0);
        p->addChild(slot_);
    }
    if (auto c = part<VzComponent>("cover")) c->setVisible(false);
    // The line leads on to the next step, so the last one has none.
    if (auto c = part<VzComponent>("line")) c->setVisible(!isLast);
    outlined("score");
    // The cover is the tap target. It is hidden except in the claimable state, so a step that
    // cannot be claimed offers nothing to tap.
    wireTap("cover");
}

// The first part is the score needed and the second the item. The score is shown from the parsed
// number and not from the raw text.
void YunRevelryCell::setInfo(const std::string& info, int index, Handler getHandler)
{
    index_ = index;
    handler_ = std::move(getHandler);
    const auto parts = award::cut(info, '-');
    score_ = award::intOr(parts[0]);
    if (auto l = part<VzLabel>("score")) l->setText(std::to_string(score_));
    // A definition without an item leaves the slot as it was.
    if (slot_ && parts.size() > 1) {
        const auto item = award::AwardItem::parse(parts[1]);
        slot_->setItemIdandCount(item.id, item.count, 0, 0, uint32_t(std::max(0, item.binding)));
    }
}

void YunRevelryCell::setState(int state)
{
    auto cover = part<VzComponent>("cover");
    if (state == STATE_CAN && cover) {
        cover->setVisible(true);
        auto* e = StageEngine::current();
        // One listener per key: a second reply with the same state must not register the blink
        // again, or it would run twice in each frame. Without a stage engine the cover is shown
        // but does not blink.
        if (e && !e->hasStageEnterFrameListener(key())) e->addStageEnterFrameListener(key(), [this] { blink(); });
    } else {
        // The blink is stopped before the cover is hidden, so no listener keeps running for a step
        // that shows nothing.
        stopBlink();
        if (cover) cover->setVisible(false);
    }
}

// Asks the engine itself and not a flag of the cell, so the answer cannot drift from what is
// registered.
bool YunRevelryCell::blinking() const
{
    auto* e = StageEngine::current();
    return e && e->hasStageEnterFrameListener(key());
}

void YunRevelryCell::blink()
{
    // Counted in whole steps so that the ends are met exactly (13 steps of
    // 0.08 reach 1.04).
    if (auto cover = part<VzComponent>("cover")) cover->setAlpha(runningAlpha());
    // A turn uses up a frame without moving. At step 12 the alpha is 0.96 and still rises; at step
    // 13 it has passed 1, so the direction flips and the next frame shows step 13 once more before
    // going down. The same happens at 0.
    if (rising_) {
        if (runningAlpha() >= 1) rising_ = false;
        else ++steps_;
    } else {
        if (steps_ <= 0) rising_ = true;
        else --steps_;
    }
}

void YunRevelryCell::stopBlink()
{
    // Tests for the listener first, so this may be called at any time, also for a step that never
    // blinked.
    auto* e = StageEngine::current();
    if (e && e->hasStageEnterFrameListener(key())) e->removeStageEnterFrameListener(key());
}

void YunRevelryCell::dispose()
{
    // Comes first, so no frame can blink a cover whose cell is being taken apart.
    stopBlink();
    if (auto p = part<VzPanel>("item")) emptyPanel(*p);
    slot_.reset();
    handler_ = nullptr;
    YunHubCell::dispose();
}

// ---------------------------------------------------------------- people purchase

YunPeoPurchaseCell::YunPeoPurchaseCell(const std::shared_ptr<VzComponent>& tmpl)
{
    // The slot is added to the cell itself, on top of the cloned widgets. The cell starts hidden,
    // and onPeople shows it once it has given it a goal.
    copyTemplate(tmpl);
    slot_ = award::makeSlot({});
    slot_->setPosition(0, 0);
    addChild(slot_);
    setVisible(false);
}

void YunPeoPurchaseCell::setComTbl(const WidgetTable& tbl, Handler getHandler)
{
    tbl_ = tbl;
    handler_ = std::move(getHandler);
    if (auto l = part<VzLabel>("des")) {
        outline(*l);
        l->m_TextField().setLeading(-4);
    }
    // Centres the button across the cell: in a cell 120 wide, a button of 80 gets x 20. Its height
    // in the template is kept.
    if (auto b = part<VzButton>("btn")) b->setPosition((width() - b->width()) / 2, b->y());
    wireTap("btn");
}

// Reads index, item and text, in that order. The index is what a tap sends; the text may contain
// markup.
void YunPeoPurchaseCell::setInfo(const std::string& info)
{
    const auto parts = award::cut(info, '-');
    index_ = award::intOr(parts[0]);
    if (parts.size() > 1 && slot_) {
        const auto item = award::AwardItem::parse(parts[1]);
        slot_->setItemIdandCount(item.id, item.count, 0, 0, uint32_t(std::max(0, item.binding)));
    }
    if (auto l = part<VzLabel>("des")) l->setHtmlText(parts.size() > 2 ? std::string(parts[2]) : std::string());
}

void YunPeoPurchaseCell::setState(int state)
{
    auto b = part<VzButton>("btn");
    if (!b) return;
    buttonLook(*b, state == STATE_CAN, tbl_.can, tbl_.cant);
    // A claimed goal has its own caption; the claimable and the unreachable state share one and
    // differ in the look.
    b->setText(bits::text("btnText", state == STATE_GOT ? 1 : 12));
}

void YunPeoPurchaseCell::dispose()
{
    if (slot_) slot_->removeFromParent(true);
    slot_.reset();
    handler_ = nullptr;
    YunHubCell::dispose();
}

// ---------------------------------------------------------------- festival gift

YunFestivalGiftCell::YunFestivalGiftCell(const std::shared_ptr<VzComponent>& tmpl)
{
    copyTemplate(tmpl);
    // Shown by the code that adds the row, once it holds its definition.
    setVisible(false);
}

// Takes the handler here and not in setInfo, because the list makes the row from its template
// before a definition exists.
void YunFestivalGiftCell::setComTbl(const WidgetTable& tbl, Handler getHandler)
{
    tbl_ = tbl;
    handler_ = std::move(getHandler);
    wireTap("getBtn");
}

void YunFestivalGiftCell::setInfo(const std::string& info)
{
    auto panel = part<VzPanel>("panel");
    auto consume = part<VzPanel>("consume");
    if (panel) emptyPanel(*panel);
    if (consume) emptyPanel(*consume);
    // The panels were emptied just above, so empty text leaves a bare row that keeps its old
    // index.
    if (info.empty()) return;
    const auto parts = award::cut(info, '-');
    index_ = award::intOr(parts[0]);
    // Part 1 is the item given up, and an empty part means that there is no cost to show.
    if (parts.size() > 1 && consume && !parts[1].empty()) addSlot(*consume, award::AwardItem::parse(parts[1]), 0);
    // Awards begin at part 2, so that one sits at x 0, part 3 at 91 and part 4 at 182. Here an
    // empty part leaves its place free, as the position follows n.
    for (size_t n = 2; n < parts.size() && panel; ++n)
        if (!parts[n].empty()) addSlot(*panel, award::AwardItem::parse(parts[n]), float(n - 2) * 91);
}

void YunFestivalGiftCell::setState(int state) { look("getBtn", state == STATE_CAN); }

void YunFestivalGiftCell::dispose()
{
    for (const char* r : {"panel", "consume"})
        if (auto p = part<VzPanel>(r)) emptyPanel(*p);
    handler_ = nullptr;
    YunHubCell::dispose();
}

// ---------------------------------------------------------------- material exchange

YunResExchangeCell::YunResExchangeCell(const std::shared_ptr<VzComponent>& tmpl) { copyTemplate(tmpl); }

// Makes both slots once, to be filled by setInfo. Calling it again would add a second pair.
void YunResExchangeCell::setComTbl(const WidgetTable& tbl)
{
    tbl_ = tbl;
    outlined("label");
    auto fill = [this](const char* role) -> std::shared_ptr<itembox> {
        auto p = part<VzPanel>(role);
        if (!p) return nullptr;
        auto slot = award::makeSlot({});
        // Width and height are scaled separately, so the slot fills its panel even when the panel
        // is not square.
        slot->setScaleX(p->width() / float(itembox::ITEM_WIDTH));
        slot->setScaleY(p->height() / float(itembox::ITEM_HEIGHT));
        p->addChild(slot);
        return slot;
    };
    src_ = fill("src");
    det_ = fill("det");
    // Hidden until setInfo supplies a definition, because a tap has nothing to ask about before
    // that.
    if (auto b = part<VzComponent>("btn")) b->setVisible(false);
    wireTap("btn");
}

void YunResExchangeCell::setInfo(const std::string& info, Handler onTouch)
{
    // The full text is kept because the confirmation question cuts it again to name both items.
    info_ = info;
    handler_ = std::move(onTouch);
    const auto parts = award::cut(info, '-');
    // Kept as text: the states name rows by this index, and it is compared and sent back
    // unchanged.
    index_ = std::string(parts[0]);
    if (auto l = part<VzLabel>("label"))
        l->setHtmlText(client::sprintf(bits::text("active", 18), parts.size() > 1 ? std::string(parts[1]) : std::string()));
    // A missing part leaves the slot with the item it had.
    auto show = [&parts](const std::shared_ptr<itembox>& slot, size_t i) {
        if (!slot || i >= parts.size()) return;
        const auto item = award::AwardItem::parse(parts[i]);
        slot->setItemIdandCount(item.id, item.count, 0, 0, uint32_t(std::max(0, item.binding)));
    };
    // The parts are index, label value, item given and item received, hence 2 and 3.
    show(src_, 2);
    show(det_, 3);
    if (auto b = part<VzComponent>("btn")) b->setVisible(true);
}

// As with the word exchange, 1 means that the player can exchange.
void YunResExchangeCell::setState(int state) { look("btn", state == 1); }

void YunResExchangeCell::dispose()
{
    // Goes through the addresses of the two members so that reset() clears the members themselves
    // and not copies of them.
    for (auto* s : {&src_, &det_})
        if (*s) (*s)->removeFromParent(true), s->reset();
    handler_ = nullptr;
    YunHubCell::dispose();
}

// The tab's row names a text by number. Whatever is missing on the way, be it the row, the number
// or the text, the result is "%s", so the label still shows the bare value.
std::string rowLabelFormat(const BdfRow& row)
{
    const std::string n = row ? row.getText("format") : std::string();
    const auto idx = award::int32(n);
    if (n.empty() || !idx) return "%s";
    const std::string f = bits::text("active", *idx);
    return f.empty() ? "%s" : f;
}

// ---------------------------------------------------------------- celebration row

YunCbGeneralCell::YunCbGeneralCell(const std::shared_ptr<VzComponent>& tmpl, const WidgetTable& tbl)
{
    copyTemplate(tmpl);
    tbl_ = tbl;
    // Starts below any real row number, so the first setInfo is not mistaken for a repeat and
    // skipped.
    index_ = -1;
    wireTap("btn");
    if (auto d = part<VzComponent>("done")) d->setVisible(false);
    if (auto l = part<VzLabel>("name")) {
        // The horizontal sizing matters for more than looks: setName measures the label's width to
        // choose the background.
        l->setHVAlign("topleft");
        l->setAutoSize(platform::TextAutoSize::Horizontal);
    }
}

void YunCbGeneralCell::setInfo(int index, Definition data)
{
    // A reply that brings states only hands every row its definition again.
    if (index == index_ && data == m_data) return;
    // Index and definition are stored before the calls below, as initItems reads its items from
    // m_data.
    index_ = index;
    m_data = std::move(data);
    if (auto d = part<VzComponent>("done")) d->setBgImage(getType() == "lq" ? "celebration_got" : "celebration_buyed", "1");
    setName();
    initItems();
}

// The text must be set before the width is read, because the label sizes itself to it. If more
// than CHANGE_GAP is left of SMALL_WIDTH after the label, the first background is used, otherwise
// the second.
void YunCbGeneralCell::setName()
{
    auto l = part<VzLabel>("name");
    if (!l) return;
    l->setHtmlText(field(3));
    const float room = SMALL_WIDTH - l->width() - l->x();
    if (auto p = part<VzComponent>("namePanel"))
        p->setBgImage(room > CHANGE_GAP ? "celebration_itemNameBg1" : "celebration_itemNameBg2", "1");
}

void YunCbGeneralCell::initItems()
{
    // The old slots are removed one by one through m_items, so anything else on the panel stays.
    for (auto& s : m_items) s->removeFromParent(true);
    m_items.clear();
    auto panel = part<VzPanel>("items");
    if (!panel || !m_data) return;
    // The items start at field AWARD_BEGIN, which is placed at x 0; the ones after it follow at a
    // fixed distance.
    for (size_t i = AWARD_BEGIN; i < m_data->size(); ++i)
        m_items.push_back(addSlot(*panel, award::AwardItem::parse((*m_data)[i]), float(i - AWARD_BEGIN) * (ITEM_WIDTH + GAP_HORIZONTAL),
                                  ITEM_SCALE));
}

void YunCbGeneralCell::setState(int state)
{
    // Repeats are skipped, but the first call always goes through: m_state holds a value before
    // any reply, and without m_stateShown a first state equal to it would never be drawn.
    if (m_stateShown && state == m_state) return;
    m_stateShown = true;
    m_state = state;
    auto btn = part<VzButton>("btn");
    auto done = part<VzComponent>("done");
    auto cant = part<VzComponent>("cant");
    if (done) done->setVisible(state == STATE_GOT);
    if (cant) cant->setVisible(state == STATE_CANT);
    if (!btn) return;
    // Got and cannot have marks of their own, so the button gives way to them. In any other state
    // it stays visible.
    const bool shown = state != STATE_GOT && state != STATE_CANT;
    btn->setVisible(shown);
    if (!shown) return;
    if (state == STATE_CAN) {
        btn->setBgImage("celebration_btn3", "1,21");
        btn->setTouchable(true);
        btn->setText(bits::text("system", getType() == "gm" ? 20 : 21));
    } else {
        // A state that is none of the three known ones leaves a blank button that takes no taps.
        btn->setText("");
        btn->setTouchable(false);
    }
}

void YunCbGeneralCell::dispose()
{
    // The slots are held here as well as by the panel, so they are removed and the list cleared
    // before the base class disposes the cell.
    for (auto& s : m_items) s->removeFromParent(true);
    m_items.clear();
    handler_ = nullptr;
    YunHubCell::dispose();
}

} // namespace client
