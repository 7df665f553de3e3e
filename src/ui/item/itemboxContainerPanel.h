#pragma once

namespace client {

// The container types: at once the container byte of an item's location, the
// list position of the container messages and the behaviour of an item slot.
// Several names share a value (a slot of type 10 is a forging slot).
class itemboxContainerPanel {
public:
    static constexpr int TYPE_RAPE = -999;     // display slot: tooltip without actions
    static constexpr int TYPE_NOTIP = -99;     // display slot: a tap opens no tooltip
    static constexpr int TYPE_USUALLY = -1;    // plain slot: equipment gets no actions
    static constexpr int TYPE_STRENGBAG = 0;   // strengthen-bag slot: no tooltip
    static constexpr int TYPE_EQUIP = 1;
    static constexpr int TYPE_STORE = 2;
    static constexpr int TYPE_BAG = 3;
    static constexpr int TYPE_BUSINESS = 4;
    static constexpr int ITEMCELLTYPE_PET_EQUIP = 4;
    static constexpr int TYPE_BUSINESSING = 5;
    static constexpr int ITEMCELLTYPE_SOLDITEM = 5;
    static constexpr int TYPE_BUSINESSOTHER = 6;
    static constexpr int ITEMCELLTYPE_RUNEBAG = 6;
    static constexpr int ITEMCELLTYPE_RUNE = 7;
    static constexpr int TYPE_OTHERTRADE = 8;
    static constexpr int TYPE_ACCELERATION = 9;
    static constexpr int TYPE_FORGING = 10;
    static constexpr int TYPE_SELL = 10;
    static constexpr int TYPE_OTHEREQUIP = 11;
    static constexpr int TYPE_GIFTPACKAGE = 12;
    static constexpr int TYPE_SHORTACCELERATION = 13;
    static constexpr int TYPE_MYTRADE = 14;
    static constexpr int TYPE_RECEIVEMAIL = 15;
    static constexpr int TYPE_MAIL = 16;
    static constexpr int ITEMCELLTYPE_STALL = 17;
    static constexpr int TYPE_MANMARRY = 18;
    static constexpr int TYPE_WEMANMARRY = 19;
    static constexpr int TYPE_AUCTIONBAG = 20;
    static constexpr int TYPE_LUCKWEAPON = 22;
    static constexpr int TYPE_DONATEEQUIP = 23;
    static constexpr int TYPE_DRAGONEQUIP = 24;
    static constexpr int TYPE_STALLBAG = 30;
    static constexpr int TYPE_FUMO = 32;
    static constexpr int TYPE_SHORTACCELERATIONPET = 33;
    static constexpr int TYPE_INHERIT = 34;
    static constexpr int TYPE_SKILLBIAOCHELOCATION = 35;
    static constexpr int TYPE_FUMOCHUANCHENG = 36;
    static constexpr int TYPE_MAIN_FUMOEQUIP = 37;
    static constexpr int TYPE_BAG_FUMOEQUIP = 38;
    static constexpr int TYPE_GUILD_STORE = 39;
    static constexpr int TYPE_BAG_EQPXL = 40;
    static constexpr int TYPE_EQUIPSTRENG = 41;
    static constexpr int TYPE_BAG_EQCHANGE = 42;
    static constexpr int TYPE_BAG_GODWEAPON = 43;
    static constexpr int TYPE_BAG_REEL = 44;
    static constexpr int TYPE_EQUIP_REEL = 45;
    static constexpr int TYPE_BAG_SHENBING = 46;
    static constexpr int TYPE_XILIAN = 50;
    static constexpr int TYPE_CONSIGN = 100;
    static constexpr int TYPE_MERCHANT = 101;
    static constexpr int TYPE_MOSHI = 102;

    static constexpr int ITEMTYPE_EQUIP = 2;
    static constexpr int ITEMTYPE_DRUG = 3;
};

} // namespace client
