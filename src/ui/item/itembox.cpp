/*
 * Draws one item slot and handles taps on it. The setters take an item, an id or a markup string
 * and funnel into setBaseItiemMsg, which loads the base record and picks background, icon and
 * animated frame; the count setters then write the corner labels. Frame animation comes from a
 * shared tick that the slot joins while it has a frame to show. Touches go through a press state
 * to callclick, which opens the tip panel or hands the slot to the window its type belongs to.
 * Call init before the setters, since they use the images and labels it creates.
 */
#include "ui/item/itembox.h"

#include "platform/display/Stage.h"

#include "ui/consignSales/ConsignSalesDialog.h"

#include "ui/business/businessDialog.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "component/VzLabel.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "engine/AssetManager.h"
#include "platform/display/ColorFilter.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "ui/StrongEqManager.h"
#include "ui/bagsystem/stCretProcessingItemEndecoder.h"
#include "ui/item/itemshowpanel.h"
#include "ui/yunhub/YunMerchantDialog.h"

namespace client {

namespace {

// Leading blanks and quotes are skipped, and strtol stops at the first non-digit after the number,
// so "\"1203\" co" gives 1203. Text without a number gives 0. At most 12 characters are looked at.
int leadingInt(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\'')) s.remove_prefix(1);
    return static_cast<int>(std::strtol(std::string(s.substr(0, 12)).c_str(), nullptr, 10));
}

// The quality tier drawn for a row: 6 is drawn as 1.
std::string tierOf(const stItemBase& b)
{
    // A row without a tier is drawn as 1 too.
    const std::string t = b.namecolortype.empty() ? "1" : b.namecolortype;
    return t == "6" ? "1" : t;
}

} // namespace

itembox::itembox(int type) : m_type(type) {}

// The shared icon tick may be gone already when a slot held by a static is
// destroyed at exit, so the destructor leaves it alone: the listener only
// holds a weak reference and does nothing once the slot is gone.
itembox::~itembox() = default;

// The order of the addChild calls is the drawing order: background, icon, labels, then the frame
// on top. The parts take no touches, so the slot's own listener handles them.
void itembox::init()
{
    setSize(SIZE, SIZE);
    m_bg = platform::Image::create();
    m_bg->setTouchable(false);
    addChild(m_bg);
    m_icon = platform::Image::create();
    m_icon->setTouchable(false);
    addChild(m_icon);
    m_countLabel = makeLabel(0xFFFFFF, 60);
    m_zlLabel = makeLabel(0x0066CC, 60);
    m_qhLabel = makeLabel(0x00FF00, 0);
    m_frame = platform::Image::create();
    m_frame->setTouchable(false);
    m_frame->setPosition(FRAME_OFFSET, FRAME_OFFSET);
    m_frame->setVisible(false);
    addChild(m_frame);
    addEventListener(platform::EventType::Touch, [this](platform::Event& e) { onSlotTouch(e); });
}

// An animated frame needs both values to match: colour 2 with tier "5" gives "itemiconMc3", but
// colour 2 with tier "4" gives an empty name, which means no frame.
std::string itembox::frameSetOf(int goditemcolor, const std::string& namecolortype)
{
    if (goditemcolor == 1 && namecolortype == "4") return "itemiconMc2";
    if (goditemcolor == 1 && namecolortype == "5") return "itemiconMc1";
    if (goditemcolor == 2 && namecolortype == "5") return "itemiconMc3";
    if (goditemcolor == 3 && namecolortype == "5") return "itemiconMc4";
    return {};
}

// Brings the frame and the tick subscription in line with the item and the hide flag. A slot
// without a frame set leaves the tick, so that it costs nothing per frame.
void itembox::seteffect()
{
    if (!m_frame) return;
    if (m_hideEffect) {
        m_frame->setVisible(false);
        leaveIconTick();
        return;
    }
    joinIconTick();
    const stItem* it = m_item.get();
    if (!it || !it->ItemBase) return;
    m_frameSet = frameSetOf(it->ItemBase->goditemcolor, it->ItemBase->namecolortype);
    if (m_frameSet.empty()) {
        m_frame->setVisible(false);
        leaveIconTick();
        return;
    }
    m_frame->setVisible(true);
}

void itembox::HideEffect(bool hide)
{
    m_hideEffect = hide;
    seteffect();
}

void itembox::joinIconTick()
{
    platform::EventDispatcher& tick = Game::IconAmiModel();
    // A remembered id alone is not enough: the dispatcher is asked whether it still has the
    // listener, so the slot joins again if it was dropped there, and does not join twice if it was
    // not.
    if (m_tickListener && tick.hasEventListener(Game::ICON_ANI_EVENT, m_tickListener)) return;
    // The listener holds a weak reference, so the shared tick does not keep a removed slot alive.
    std::weak_ptr<platform::DisplayObject> weak = weakFromThis();
    m_tickListener = tick.addEventListener(Game::ICON_ANI_EVENT, [weak](platform::Event&) {
        if (auto self = weak.lock()) static_cast<itembox*>(self.get())->Update_Ani();
    });
}

void itembox::leaveIconTick()
{
    if (!m_tickListener) return;
    Game::IconAmiModel().removeEventListener(Game::ICON_ANI_EVENT, m_tickListener);
    m_tickListener = 0;
}

bool itembox::onIconTick() const
{
    return m_tickListener && Game::IconAmiModel().hasEventListener(Game::ICON_ANI_EVENT, m_tickListener);
}

bool itembox::frameShown() const { return m_frame && m_frame->visible(); }

// Shows one picture per tick, counting from 1 to FRAME_COUNT and starting over. Hidden frames keep
// their number and go on from there when shown again.
void itembox::Update_Ani()
{
    if (!m_frame || !m_frame->visible() || m_frameSet.empty()) return;
    if (m_frameNo > FRAME_COUNT) m_frameNo = 1;
    const std::string name = m_frameSet + "_" + std::to_string(m_frameNo);
    AssetManager* am = AssetManager::current();
    // A frame the atlas lacks keeps the one shown before.
    if (auto tex = am ? am->getTextureInAtlas(ATLAS, name) : nullptr) {
        m_frame->setTexture(tex);
        m_frame->readjustSize();
        m_frameName = name;
    }
    // The number advances even when the picture is missing; otherwise the animation would stay
    // stuck at that gap.
    ++m_frameNo;
}

std::shared_ptr<VzLabel> itembox::makeLabel(uint32_t colour, float y)
{
    // The three labels differ in colour and height alone. They are right-aligned and start hidden,
    // until a count setter has something to show.
    auto l = std::make_shared<VzLabel>();
    l->setSize(SIZE, 22);
    l->DisplayObject::setPosition(-3, y);
    l->setFontsize(18);
    l->setTextColor(colour);
    l->setHVAlign("bottomright");
    l->setBatchable(true);
    l->setTouchable(false);
    l->setVisible(false);
    addChild(l);
    return l;
}

std::shared_ptr<platform::Texture> itembox::texture(const std::string& name) const
{
    AssetManager* am = AssetManager::current();
    if (!am) return nullptr;
    // The slot's own pictures lie in its atlas and the bag's cell backgrounds
    // in the bag's; any other picture (a dialog's own slot frame, such as the
    // lottery warehouse's) is found wherever it is loaded.
    if (auto t = am->getTextureInAtlas(ATLAS, name)) return t;
    if (auto t = am->getTextureInAtlas("ui_bag", name)) return t;
    return am->getTexture(name);
}

void itembox::setIcon(const std::string& name)
{
    std::string use = name;
    auto tex = texture(use);
    // A missing picture falls back to "itemicon_0"; the name test avoids looking that one up
    // twice. m_iconName records the name finally used, not the one asked for.
    if (!tex && name != "itemicon_0") {
        use = "itemicon_0";
        tex = texture(use);
    }
    m_iconName = use;
    m_icon->setTexture(tex);
    m_icon->readjustSize();
    // Centred in the slot as it is sized (a bag cell is larger than the
    // default square).
    m_icon->setPosition(width() / 2 - m_icon->width() / 2, height() / 2 - m_icon->height() / 2);
}

void itembox::setBackground(const std::string& name)
{
    // An empty name takes the background away.
    m_bgName = name;
    m_bg->setTexture(name.empty() ? nullptr : texture(name));
    m_bg->readjustSize();
}

// The item is created on first request, so callers get a valid reference even for an empty slot,
// though it may be a blank item.
stItem& itembox::getStitem()
{
    if (!m_item) m_item = std::make_unique<stItem>();
    return *m_item;
}

// The order matters: setBaseItiemMsg resets the count to 1, so the counts follow it. The soul
// count comes last and wins the shared corner: 5 pieces with soul count 3 show "+3", while with
// soul count 0 the "5" stays.
void itembox::setitem(const stItem* item)
{
    if (!item) {
        ClearImage();
        return;
    }
    getStitem().cloneitem(*item);
    setBaseItiemMsg(item->dwBaseID);
    changeCount(item->dwCount);
    changeQHCount(item->btStrengCount);
    changeZLCount(item->btSoulCount);
}

void itembox::setItemIdandCount(int id, int count, int qh, int zl, uint32_t binding)
{
    setBaseItiemMsg(id);
    changeCount(count);
    changeQHCount(qh);
    changeZLCount(zl);
    getStitem().btBinding = binding;
}

void itembox::setBaseItiemMsg(int id)
{
    if (id > 0) {
        stItem& it = getStitem();
        // The base record is looked up again only when the id changes, so setting the same item
        // repeatedly is cheap.
        if (it.dwBaseID != id) {
            it.dwBaseID = id;
            it.getbase();
        }
        seteffect();
        if (it.ItemBase) {
            setBackground("itemiconMc5_" + tierOf(*it.ItemBase));
            setIcon("itemicon_" + std::to_string(it.ItemBase->icon));
        } else {
            setIcon("itemicon_0");
        }
    } else {
        setIcon("itemicon_0");
    }
    // Callers that know the real count must set it after this call.
    m_count = 1;
}

// Reads the id and count attributes straight from the text without an XML parser: <i id="1203"
// co="5"/> gives item 1203 with count 5. An absent attribute reads as 0.
void itembox::setNonpareilByXml(std::string_view xml)
{
    auto attr = [&](std::string_view name) {
        const std::string key = std::string(name) + "=";
        size_t at = 0;
        while ((at = xml.find(key, at)) != std::string_view::npos) {
            // The name must start the text or follow a blank, a tab or "<". This keeps the "id="
            // inside "guid=" from being taken for the id; the search then goes on behind it.
            if (at == 0 || xml[at - 1] == ' ' || xml[at - 1] == '\t' || xml[at - 1] == '<') break;
            at += key.size();
        }
        return at == std::string_view::npos ? 0 : leadingInt(xml.substr(at + key.size()));
    };
    const int id = attr("id");
    const int co = attr("co");
    setBaseItiemMsg(id);
    changeCount(co);
}

// Splits the short markup into id and count. "<i idx=1203 co=5>" is stripped to "1203 co=5", which
// gives 1203 and 5; without "co=" the count is 0.
std::pair<int, int> itembox::parseIdx(std::string_view text)
{
    std::string s(text);
    // Drop every "<i idx=" (any case) and every ">".
    std::string lower = s;
    // Lowering the case keeps the length, so an index into the lowered copy fits the original as
    // well.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::string out;
    for (size_t i = 0; i < s.size();) {
        if (lower.compare(i, 7, "<i idx=") == 0) {
            i += 7;
        } else if (s[i] == '>') {
            ++i;
        } else {
            out += s[i++];
        }
    }
    const size_t co = out.find("co=");
    // When "co=" is missing, co is npos and substr takes the whole text.
    const int id = leadingInt(std::string_view(out).substr(0, co));
    const int count = co == std::string::npos ? 0 : leadingInt(std::string_view(out).substr(co + 3));
    return {id, count};
}

void itembox::setNonpareilByIdx(std::string_view text)
{
    const auto [id, count] = parseIdx(text);
    setBaseItiemMsg(id);
    changeCount(count);
}

// One piece or fewer gives no text, and up to seven digits are written out. From eight digits on,
// the number is given in units of ten thousand, rounded up: 12345678 becomes "1235万".
std::string itembox::countText(int n)
{
    if (n <= 1) return {};
    const std::string t = std::to_string(n);
    if (t.size() < 8) return t;
    // The sum is made in 64 bits because adding 9999 to a count near the int limit would overflow.
    return std::to_string((static_cast<int64_t>(n) + 9999) / 10000) + "万";
}

// The count and soul labels share one corner, so showing a count hides the soul label. A count of
// 1 or less hides the count label but leaves the soul label as it is.
void itembox::changeCount(int n)
{
    m_count = n;
    if (n > 1) {
        m_countLabel->setText(countText(n));
        m_countLabel->setVisible(true);
        m_zlLabel->setVisible(false);
    } else {
        m_countLabel->setVisible(false);
    }
}

// Puts free text where the count goes; m_count keeps its value and the soul label is not hidden.
void itembox::changeCount2(const std::string& text)
{
    m_countLabel->setText(text);
    m_countLabel->setVisible(true);
}

void itembox::changeQHCount(int n)
{
    m_qhLabel->setText(n > 0 ? "+" + std::to_string(n) : std::string());
    m_qhLabel->setVisible(n > 0);
}

// The counterpart of changeCount: whichever of the two was last called with a number to show owns
// the corner. Passing 0 does not bring back a count label hidden earlier.
void itembox::changeZLCount(int n)
{
    if (n > 0) {
        m_zlLabel->setText("+" + std::to_string(n));
        m_zlLabel->setVisible(true);
        m_countLabel->setVisible(false);
    } else {
        m_zlLabel->setVisible(false);
    }
}

// These getters also work before init, when the labels do not exist yet.
std::string itembox::countLabelText() const { return m_countLabel ? m_countLabel->text() : std::string(); }
bool itembox::countLabelVisible() const { return m_countLabel && m_countLabel->visible(); }
std::string itembox::qhLabelText() const { return m_qhLabel ? m_qhLabel->text() : std::string(); }
std::string itembox::zlLabelText() const { return m_zlLabel ? m_zlLabel->text() : std::string(); }
bool itembox::zlLabelVisible() const { return m_zlLabel && m_zlLabel->visible(); }

// Returns the slot to its empty look but keeps its images, labels and listeners, so it can be
// filled again at once.
void itembox::ClearImage()
{
    if (m_item && m_item->dwBaseID != 0) {
        m_item->dwBaseID = 0;
        m_item->Clear();
        m_item.reset();
    }
    changeCount(0);
    changeQHCount(0);
    changeZLCount(0);
    setStronger(false);
    setableDress(false);
    m_icon->setTexture(nullptr);
    m_iconName.clear();
    setBackground("");
    m_count = 0;
    m_countLabel->setText("");
    m_zlLabel->setText("");
    m_qhLabel->setText("");
    // The pick mark stays attached and shows nothing.
    if (m_pick) m_pick->setTexture(nullptr);
    if (m_frame) m_frame->setVisible(false);
    // An empty slot has nothing to animate, so it must not stay on the shared tick.
    leaveIconTick();
}

void itembox::addBelowFrame(const std::shared_ptr<platform::Image>& mark)
{
    // Inserting at the frame's index pushes the frame one place up, so marks added later still lie
    // under it. Without a frame the mark goes to the end.
    const int at = m_frame ? getChildIndex(m_frame.get()) : -1;
    if (at >= 0)
        addChildAt(mark, at);
    else
        addChild(mark);
}

void itembox::setStronger(bool on)
{
    m_strongerShown = on;
    if (on) {
        if (!m_mark) {
            m_mark = platform::Image::create();
            m_mark->setTouchable(false);
            m_mark->setPosition(60, 53);
            addBelowFrame(m_mark);
        }
        // The texture is fetched on each call, not just on creation, so calling again after the
        // atlas has loaded fills in a mark that was blank.
        m_mark->setTexture(texture("main_up_1"));
        m_mark->readjustSize();
    } else if (m_mark) {
        removeChild(m_mark.get());
        m_mark.reset();
    }
}

void itembox::setableDress(bool on)
{
    // The flag follows the request, even if the picture could not be found.
    m_maskShown = on;
    if (on) {
        if (!m_mask) {
            m_mask = platform::Image::create();
            m_mask->setTouchable(false);
            m_mask->setPosition(2, 2);
            addBelowFrame(m_mask);
        }
        m_mask->setTexture(texture("main_disable_1"));
        m_mask->readjustSize();
    } else if (m_mask) {
        removeChild(m_mask.get());
        m_mask.reset();
    }
}

// Selection and pick are separate marks with the same picture: this one goes with isSelected, and
// ClearImage leaves it in place.
void itembox::setisSelect(bool on)
{
    isSelected = on;
    if (on) {
        showCornerMark(m_select);
    } else if (m_select) {
        removeChild(m_select.get());
        m_select.reset();
    }
}

void itembox::setSelectImage() { showCornerMark(m_pick); }

// The pointer comes by reference so that a newly made image lands in the caller's member, m_select
// or m_pick.
void itembox::showCornerMark(std::shared_ptr<platform::Image>& mark)
{
    // The selection and pick marks go on top, in the bottom-right corner 6
    // in from both edges.
    if (!mark) {
        mark = platform::Image::create();
        mark->setTouchable(false);
    }
    addChild(mark);
    mark->setTexture(texture("itemicon_select_1"));
    mark->readjustSize();
    // This needs the size set by readjustSize: in a slot 80 wide, a mark 24 wide lands at x 50.
    mark->setPosition(width() - mark->width() - 6, height() - mark->height() - 6);
}

void itembox::clearSelectImage()
{
    // A mark already blanked by ClearImage is left attached, and the next setSelectImage uses it
    // again.
    if (m_pick && m_pick->texture()) {
        m_pick->removeFromParent();
        m_pick.reset();
    }
}

bool itembox::selectImageShown() const { return m_pick && m_pick->parent() == this && m_pick->texture(); }

void itembox::setIconGay(bool grey)
{
    if (!m_icon) return;
    m_icon->setColorFilter(grey ? std::optional(platform::ColorFilter::grey()) : std::nullopt);
}

bool itembox::iconGrey() const { return m_icon && m_icon->colorFilter().has_value(); }

void itembox::setdefaultbg() { setBackground("itemicon_default_1"); }

// With an empty name the default background is set and the offset is not applied.
void itembox::bagSetIconBg(const std::string& name, platform::Point offset)
{
    if (name.empty()) {
        setBackground("itemicon_default_1");
        return;
    }
    setBackground(name);
    m_bg->setPosition(offset.x, offset.y);
}

// The whole rectangle of the slot counts as hit, including transparent parts, and the slot itself
// is the target rather than one of its children.
platform::DisplayObject* itembox::hitTest(platform::Point local)
{
    if (!visible() || !touchable()) return nullptr;
    return platform::Rectangle{0, 0, width(), height()}.contains(local) ? this : nullptr;
}

// A tap needs Began and Ended on this slot with no cancel in between. Hover, a touch that no
// longer concerns the slot and a move too far each drop the press.
void itembox::onSlotTouch(platform::Event& e)
{
    auto* te = dynamic_cast<platform::TouchEvent*>(&e);
    if (!te) return;
    const auto touch = te->getTouch(this);
    if (!touch) {
        m_pressed = false;
        return;
    }
    switch (touch->phase) {
    case platform::TouchPhase::Hover:
        m_pressed = false;
        break;
    case platform::TouchPhase::Began:
        m_pressed = true;
        break;
    case platform::TouchPhase::Moved:
        if (m_pressed && pressCancelledBy(*touch)) m_pressed = false;
        break;
    case platform::TouchPhase::Ended:
        if (m_pressed && isShowTip) {
            m_pressed = false;
            callclick(false);
        }
        break;
    default:
        break;
    }
}

bool itembox::pressCancelledBy(const platform::Touch& touch) const
{
    if (isInTouchSheet()) {
        // In a scrolling sheet: one step of more than 10 to the right or
        // downwards, measured in the parent's coordinates.
        const auto* p = parent();
        if (!p) return false;
        // Both points are converted to the parent's space, so the step is independent of the stage
        // scale. A step from x 100 to 111 cancels, while one from 111 to 100 does not.
        const platform::Point now = p->globalToLocal({touch.globalX, touch.globalY});
        const platform::Point before = p->globalToLocal({touch.previousGlobalX, touch.previousGlobalY});
        return now.x - before.x > MOVE_TOLERANCE || now.y - before.y > MOVE_TOLERANCE;
    }
    // Elsewhere: the finger leaves the slot's stage bounds widened by 10.
    const platform::Rectangle b = getBounds(stage());
    return touch.globalX < b.x - MOVE_TOLERANCE || touch.globalX > b.x + b.width + MOVE_TOLERANCE ||
           touch.globalY < b.y - MOVE_TOLERANCE || touch.globalY > b.y + b.height + MOVE_TOLERANCE;
}

void itembox::callclick(bool)
{
    if (!isShowTip) return;
    // Adds up the offsets of all ancestors to place the tip panel; scale and rotation are not
    // taken into account.
    float ax = x(), ay = y();
    for (auto* p = parent(); p; p = p->parent()) {
        ax += p->x();
        ay += p->y();
    }
    // Taken once before any branch, because the branches below hide the panel.
    const bool shown = itemshowpanel::instance && itemshowpanel::instance->visible();
    // Slots of these two types open no tip; a tap on them just closes one that is open.
    if (m_type == itemboxContainerPanel::TYPE_NOTIP || m_type == itemboxContainerPanel::TYPE_STRENGBAG) {
        if (shown) {
            itemshowpanel::instance->setVisible(false);
            LianTiBool = -1;
        }
        return;
    }
    // A second tap on the slot whose item is showing closes the panel; a tap on another slot goes
    // on and shows its item instead.
    if (shown && itemshowpanel::instance->getItem() && itemshowpanel::instance->getItemBox() == this) {
        itemshowpanel::instance->setVisible(false);
        return;
    }
    // A cell of the merchant's grid picks its ornament for a recast.
    if (!shown && m_type == itemboxContainerPanel::TYPE_MERCHANT) {
        if (YunMerchantDialog::instance) YunMerchantDialog::instance->addRecastItem(this);
        return;
    }
    // A bag cell of the trade window offers its item (or takes it back).
    if (!shown && m_type == itemboxContainerPanel::TYPE_BUSINESS && hasItem()) {
        if (businessDialog::instance) businessDialog::instance->AddbusinessItem(getStitem());
        return;
    }
    // A bag slot of the market's sell page chooses its item for sale.
    if (!shown && m_type == itemboxContainerPanel::TYPE_CONSIGN) {
        if (ConsignSalesDialog::instance) ConsignSalesDialog::instance->addSalesItem(*this);
        return;
    }
    itemshowpanel::getme().showitempanel(getStitem(), m_type, this, 0, ax, ay, isShowOpera, guidlsptips, false,
                                         m_liantinum, LianTiBool);
}

// This only asks the server for the move; the slot and its item stay as they are until the answer
// arrives and is applied by the message handler.
void itembox::sendMoveItemMsg(int type, int index, int tab)
{
    StrongEqManager::isChangeEq = true;
    stItem& it = getStitem();
    stCretProcessingItemEndecoder msg;
    msg.SetValue("i64ItemId", it.i64ItemID);
    // The source is the location stored in the item, not the slot's position on screen, so the
    // item must have been set with its location.
    it.location.writeTo(msg.srcLocation);
    msg.destLocation.SetValue("btLocation", type);
    msg.destLocation.SetValue("btTableID", tab);
    msg.destLocation.SetValue("btIndex", index);
    msg.send();
    msg.Clear();
}

// The slot empties itself while its parts still exist, then leaves the tick and detaches the
// parts, and the base class comes last. The tick has to be left here because the destructor does
// not do it.
void itembox::dispose()
{
    setIconGay(false);
    m_liantinum = 0;
    LianTiBool = -1;
    // ClearImage uses the icon and labels unchecked, so a slot that was never initialised skips
    // it.
    if (m_icon) ClearImage();
    leaveIconTick();
    removeEventListeners(platform::EventType::Touch);
    m_item.reset();
    // The background and the icon leave wherever they hang (a container may
    // have moved them into its shared layers).
    for (auto* part : {m_bg.get(), m_icon.get()})
        if (part) part->removeFromParent();
    VzPanel::dispose();
}

} // namespace client
