/*
 * Makes two pieces for the neighbouring dialogs: a dimming layer that it inserts into the dialog
 * itself, and an item box that the caller must place.
 */
#include "ui/zqh/ZqhBits.h"

#include "component/VzDialog.h"
#include "core/Brov_Main.h"
#include "platform/display/Quad.h"
#include "ui/item/itembox.h"

namespace client::zqhbits {

std::shared_ptr<platform::DisplayObject> addCover(VzDialog& d)
{
    const float sw = float(Brov_Main::StageWidth), sh = float(Brov_Main::StageHeight);
    auto layer = platform::Quad::create(sw, sh, 0xFF000000);
    layer->setAlpha(0.5f);
    layer->setPosition((d.width() - sw) / 2, (d.height() - sh) / 2);
    // Index 0 puts the layer behind the children already there, so it dims only what lies outside
    // them.
    d.addChildAt(layer, 0);
    return layer;
}

std::shared_ptr<itembox> itemSlot(int id, int count, uint32_t binding)
{
    auto slot = std::make_shared<itembox>(itemboxContainerPanel::TYPE_RAPE);
    slot->init();
    slot->isShowOpera = false;
    slot->setItemIdandCount(id, count, 0, 0, binding);
    return slot;
}

} // namespace client::zqhbits
