/*
 * Holds the item windows' button table and builds or restyles buttons from it. Both make and dress
 * go through find, so caption, picture and size come from one entry whichever way a button came
 * about. The table is constant, so the entry pointers handed out stay valid.
 */
#include "ui/item/ItemButtons.h"

#include <array>
#include <string>

#include "component/VzButton.h"

namespace client::ItemButtons {

namespace {

constexpr float kWideW = 150, kWideH = 56, kSmall = 56, kSmallH = 50;

constexpr std::array<Entry, 14> kList{{
    // The tooltip's action row, in layout order, then its guild and count buttons.
    {Owner::Tooltip, 22, "穿戴", "itempanel_btn", kWideW, kWideH, 24},
    {Owner::Tooltip, 23, "卸下", "itempanel_btn", kWideW, kWideH, 24},
    {Owner::Tooltip, 24, "强化", "itempanel_btn", kWideW, kWideH, 24},
    {Owner::Tooltip, 25, "存入", "itempanel_btn", kWideW, kWideH, 24},
    {Owner::Tooltip, 26, "使用", "itempanel_btn", kWideW, kWideH, 24},
    {Owner::Tooltip, 28, "展示", "itempanel_btn", kWideW, kWideH, 24},
    {Owner::Tooltip, 29, "取出", "itempanel_btn", kWideW, kWideH, 24},
    {Owner::Tooltip, 50, "丢弃", "itempanel_btn", kWideW, kWideH, 24},
    {Owner::Tooltip, 51, "放入", "itempanel_btn", kWideW, kWideH, 24},
    {Owner::Tooltip, 101, "拆分", "itempanel_btn", kWideW, kWideH, 24},
    {Owner::Tooltip, 93, "兑换", "itempanel_btn", kWideW, kWideH, 24},
    {Owner::Tooltip, 94, "捐献", "itempanel_btn", kWideW, kWideH, 24},
    {Owner::Tooltip, 97, "-", "tip_btn_small", kSmall, kSmallH, 30},
    {Owner::Tooltip, 98, "+", "tip_btn_small", kSmall, kSmallH, 30},
}};

// This order is kept apart from the table; ids 93, 94, 97 and 98 have entries but take no place in
// the row.
constexpr std::array<int, 10> kRow{22, 23, 24, 25, 26, 28, 29, 50, 51, 101};

} // namespace

const Entry* find(Owner owner, int id)
{
    // A linear search, where the first match wins, so an owner and id pair should appear once in
    // the table.
    for (const Entry& e : kList)
        if (e.owner == owner && e.id == id) return &e;
    return nullptr;
}

std::span<const int> tooltipRow() { return kRow; }

void dress(VzButton& b, Owner owner)
{
    const Entry* e = find(owner, b.ID());
    if (!e) return;
    b.setBgImage(e->picture, "1");
    b.setFontSize(static_cast<float>(e->fontSize));
    b.setFontColor(0xFFFFCC);
    b.setText(e->caption);
    b.setSize(e->width, e->height);
}

bool keepsTooltip(int id) { return id == 97 || id == 98; }

std::shared_ptr<VzButton> make(Owner owner, int id)
{
    const Entry* e = find(owner, id);
    if (!e) return nullptr;
    auto b = std::make_shared<VzButton>(std::nullopt, "", "ui_bag");
    // The id has to be set before dress, which looks the entry up by the button's own ID.
    b->setID(id);
    dress(*b, owner);
    if (owner == Owner::Tooltip && keepsTooltip(id)) b->setExtendData(std::string("isItempanelBtn"));
    return b;
}

} // namespace client::ItemButtons
