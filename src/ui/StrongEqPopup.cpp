/*
 * Runs the one popup that offers a better piece of gear and puts it on by a tap or after a wait.
 * getme() builds it once and hidden; hasStrongerEqUI() then copies the piece, keeps the caller's
 * handle and slot, fills the controls and restarts the clock. The button and onFrame() both end in
 * oneqStrongerEq(), which hides the popup, calls the handle and hands control back to
 * StrongEqManager. Icon and comparison lines depend on loaded pictures, so they are filled again
 * when those arrive.
 */
#include "ui/StrongEqPopup.h"

#include <cstdio>

#include "component/VzButton.h"
#include "ui/item/ItemButtons.h"
#include "component/VzLabel.h"
#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "platform/display/Image.h"
#include "ui/StrongEqManager.h"
#include "ui/item/itembox.h"
#include "ui/porpertyBomb.h"
#include "ui/hud/HudText.h"

namespace client {

namespace {

constexpr float kW = 330, kH = 300;

} // namespace

StrongEqPopup& StrongEqPopup::getme()
{
    if (!instance) {
        instance = std::make_shared<StrongEqPopup>();
        // The callback empties the static pointer; once it has run, the next getme() builds a new
        // popup.
        instance->bindInstance([] { instance.reset(); });
        instance->build();
    }
    return *instance;
}

StrongEqPopup::~StrongEqPopup()
{
    if (m_iconsListener)
        if (AssetManager* am = AssetManager::current()) am->removeEventListener(m_iconsListener);
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
}

void StrongEqPopup::build()
{
    setDialogName("StrongEqPopup");
    setName("StrongEqPopup");
    setAtlas("ui_bag");
    setNoCloseBtn(true);
    setSize(kW, kH);
    setBgImage("tip_bg_scale9", "#40,40,40,40");
    m_box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_NOTIP);
    m_box->init();
    m_box->isShowTip = false;
    m_box->DisplayObject::setPosition(20, 20);
    addChild(m_box);
    m_name = std::make_shared<VzLabel>();
    m_name->setFontName("msyh");
    m_name->setFontsize(24);
    m_name->setHVAlign("left");
    m_name->setSize(200, 34);
    m_name->DisplayObject::setPosition(116, 44);
    m_name->setTouchable(false);
    addChild(m_name);
    m_wear = ItemButtons::make(ItemButtons::Owner::Popup, BTN_WEAR);
    m_wear->DisplayObject::setPosition((kW - 110) / 2, kH - 66);
    m_wear->addActionListener([this](platform::Event&) { oneqStrongerEq(); });
    addChild(m_wear);
    // At the right edge, above the skill wheel.
    DisplayObject::setPosition(static_cast<float>(Brov_Main::StageWidth) - kW - 10,
                               static_cast<float>(Brov_Main::StageHeight) - kH - 230);
    DisplayObject::setVisible(false);
    // The key carries this popup's pointer, by which the destructor and Close() take the listener
    // off again; the lambda must not outlive the popup.
    if (StageEngine* e = StageEngine::current())
        e->addStageEnterFrameListener(StageListenerKey(this, 1), [this] { onFrame(); });
    // Needed only when the icon atlas is not loaded yet: an icon set before then is set again on
    // arrival, if the popup is still up.
    if (AssetManager* am = AssetManager::current(); am && !am->getTextureAtlas(itembox::ATLAS))
        m_iconsListener = am->addEventListener(AssetManager::kTextureAdded, [this](const std::string& atlas) {
            if (atlas == itembox::ATLAS && m_popupShown) m_box->setBaseItiemMsg(m_item.dwBaseID);
        });
}

void StrongEqPopup::hasStrongerEqUI(const stItem& record, std::function<void(int)> handle, int slot)
{
    // A copy, because the icon listener and addtexture() read the piece again long after this
    // call.
    m_item.cloneitem(record);
    m_handle = std::move(handle);
    m_slot = slot;
    m_box->setBaseItiemMsg(record.dwBaseID);
    const std::string colour = hud::colourHex(record.ItemBase ? record.ItemBase->namecolor : 0xFFFFFFu);
    m_nameText = record.ItemBase ? record.ItemBase->showname() : std::string();
    m_name->setHtmlText("<font color=\"#" + colour + "\">" + hud::escapeHtml(m_nameText) + "</font>");
    // The old lines go first: EquipContrast() makes a new panel each time, or gives null, and then
    // no stale comparison may stay.
    if (m_lines) m_lines->removeFromParent();
    m_lines = StrongEqManager::EquipContrast(m_item, slot);
    if (m_lines) {
        m_lines->DisplayObject::setPosition(24, 112);
        addChild(m_lines);
    }
    m_popupShown = true;
    m_timer = true;
    m_frames = 0;
    m_shownAt = StageEngine::current() ? StageEngine::current()->clock().nowMs() : 0;
    setVisible(true);
}

void StrongEqPopup::onFrame()
{
    if (!m_timer) return;
    // Looks at the clock on frames 61, 122, 183 and so on, so the piece can be worn up to 60
    // frames after the wait has run out.
    if (++m_frames % CHECK_EVERY_FRAMES != 0) return;
    StageEngine* e = StageEngine::current();
    if (e && e->clock().nowMs() - m_shownAt >= AUTO_WEAR_MS) oneqStrongerEq();
}

void StrongEqPopup::oneqStrongerEq()
{
    hidePopup();
    removeAutoOn();
    // Handle and slot move to locals and the members are cleared before the calls below. Those
    // calls can show the next suggestion, which stores its own handle and slot here; clearing
    // afterwards would wipe them.
    auto handle = std::move(m_handle);
    const int slot = m_slot;
    m_handle = nullptr;
    m_slot = -1;
    if (handle) handle(slot);
    StrongEqManager::serverDelHandle();
}

void StrongEqPopup::removeAutoOn() { m_timer = false; }

void StrongEqPopup::hidePopup()
{
    m_popupShown = false;
    if (isVisible()) setVisible(false);
}

void StrongEqPopup::addtexture()
{
    VzDialog::addtexture();
    if (m_wear) ItemButtons::dress(*m_wear, ItemButtons::Owner::Popup);
    if (m_popupShown) {
        m_box->setBaseItiemMsg(m_item.dwBaseID);
        // EquipContrast() gives null without the arrow pictures, so lines missing at the first
        // showing can appear now.
        if (m_lines) m_lines->removeFromParent();
        m_lines = StrongEqManager::EquipContrast(m_item, m_slot);
        if (m_lines) {
            m_lines->DisplayObject::setPosition(24, 112);
            addChild(m_lines);
        }
    }
}

void StrongEqPopup::Close()
{
    if (m_iconsListener)
        if (AssetManager* am = AssetManager::current()) am->removeEventListener(m_iconsListener);
    // Zeroed so that the destructor does not remove the same listener a second time.
    m_iconsListener = 0;
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    VzDialog::Close();
}

} // namespace client
