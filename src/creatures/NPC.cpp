/*
 * Draws a map NPC with its name and the main quest's mark, and turns a tap into a visit request to
 * the server. draw does its work only when a new body frame is due, and the quest mark is checked
 * and animated in the same pass, so its pace follows the body. isQuestNpc decides from the quest
 * data in npcdialog whether this NPC carries the mark, and queststruct picks the picture. The
 * label height is measured once from the body and then reused by nameLocation.
 */
#include "creatures/NPC.h"

#include <cstdio>

#include "core/Game.h"
#include "core/gamemap.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "creatures/Player.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "questMsg/npcdialog.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

NPC::NPC() {
    m_nType = enumCreature::TYPE_NPC;
    setImageLayer();
}

// The action's trailing underscore is dropped before the digit is joined: dress 30083, "stand_",
// digit 4 gives "npc_30083_stand_4".
std::string NPC::atlasKey(int dress, const std::string& action, int digit) {
    std::string a = action;
    if (!a.empty() && a.back() == '_') a.pop_back();
    return "npc_" + std::to_string(dress) + "_" + a + "_" + std::to_string(digit);
}

void NPC::onTouched() {
    if (m_dwCretTypeId == 159 || !Game::hasMainPlayer()) return;
    MainPlayer& me = Game::mainPlayer();
    BdfRow talk = mydb_gamecfg::mydb_tasknpc_talk_lst(m_dwCretTypeId);
    if (talk && talk.get("Uiname").asText().find("kfyzFlag") != std::string::npos) {
        // For these NPCs the main player must be within 3 cells on both axes: 3 and 3 passes, 4
        // and 0 gets the tip. A refused tap does not start the 600 ms guard.
        if (std::abs(me.m_nNewMapX - m_nNewMapX) > 3 || std::abs(me.m_nNewMapY - m_nNewMapY) > 3) {
            if (const std::string* text = BdfManager::getGlobalString("kfsbk", 35)) setServerGlobalStringMsg(*text, 6);
            return;
        }
    }
    const uint32_t t = now();
    // The first tap always goes out; later ones only 600 ms after the last request.
    if (m_nLastClickNpcTime != 0 && t - m_nLastClickNpcTime <= kVisitGuardMs) return;
    // 0 is kept for "no request yet", so a clock reading of 0 is stored as 1.
    m_nLastClickNpcTime = t == 0 ? 1 : t;
    me.sendclicknpc(int32_t(tmpId()), m_nMapX, m_nMapY, 0);
}

void NPC::setNameImage() {
    ensureNameTF();
    // Width, position and colour are set only along with a new text; nameLocation relies on the
    // width stored here.
    if (m_NameTF->text() == m_szName) return;
    m_NameTF->setText(m_szName);
    m_fNameWidth = m_NameTF->width();
    m_NameTF->setPosition(-m_fNameWidth / 2 + m_nDrawX, -165 + m_nDrawY);
    m_NameTF->setColor(0x00FF00);
}

void NPC::nameLocation() {
    if (!m_NameTF) return;
    m_NameTF->setX(-m_fNameWidth / 2 + m_nDrawX);
    // The first call fixes the height, from the body picture if it is loaded and else 165. Later
    // calls reuse it, and the switch shifts the label for a few dresses: height 200 with dress
    // 30086 puts it 100 above the draw point.
    if (nhpH <= 0) {
        nhpH = bodyLoaded() ? int(m_DressImage->textureFrameHeight()) : 165;
        m_NameTF->setY(float(-nhpH) + m_nDrawY);
        return;
    }
    switch (m_nDress) {
    case 30083: m_NameTF->setY(float(-nhpH + 20) + m_nDrawY); break;
    case 30026: m_NameTF->setY(float(-nhpH) + m_nDrawY); break;
    case 30086: m_NameTF->setY(float(-nhpH + 100) + m_nDrawY); break;
    case 30087: m_NameTF->setY(float(-nhpH + 60) + m_nDrawY); break;
    default: break;
    }
}

void NPC::setImageLayer() {
    if (m_DressImage->parent() != this) addChild(m_DressImage);
    if (!m_QuestImage) {
        m_QuestImage = platform::Image::create();
        m_QuestImage->setTouchable(false);
        m_QuestImage->setY(-205);
    }
    if (m_QuestImage->parent() != this) addChild(m_QuestImage);
    addName();
}

void NPC::update(uint32_t t) {
    if (disposed()) return;
    if (!isBusyUpdate() && t - m_BusyTestTime <= 200) return;
    BaseCreature::update(t);
}

bool NPC::isQuestNpc() {
    std::vector<std::string> ids;
    {
        const std::string& text = npcdialog::m_nMainNpcStr;
        size_t start = 0;
        // Splitting always yields at least one entry, since an empty list gives one empty string.
        while (true) {
            size_t end = text.find(',', start);
            ids.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    std::shared_ptr<stNpcGen> row;
    // With a single entry the row comes from the quest's end NPC, whoever this NPC is; with
    // several, this NPC's type must be listed. The place comparison below settles it in both
    // cases.
    if (ids.size() == 1) {
        if (auto* r = mydb_gamecfg::mydb_npcgen_tbl_map_byid.find(HashKey(int64_t(npcdialog::m_nMainEndNpcID))))
            row = *r;
    } else if (std::find(ids.begin(), ids.end(), std::to_string(m_dwCretTypeId)) != ids.end()) {
        if (auto* r = mydb_gamecfg::mydb_npcgen_tbl_map_byid.find(HashKey(int64_t(m_dwCretTypeId)))) row = *r;
    }
    // Map and cell must match the row, so of two NPCs of one type only the one standing at the
    // listed place gets the mark.
    isQuest = row && m_nMapId == row->mapid && m_nMapX == row->mapx && m_nMapY == row->mapy;
    return isQuest;
}

void NPC::queststruct() {
    // The mark runs through pictures 1 to 10. The counter also moves on when a picture is not
    // there.
    if (npcIndex > 10) npcIndex = 1;
    switch (npcdialog::m_nMainQueststatus) {
    case npcdialog::_QUESTCOMPLETED_: npcStruct = "complete"; break;
    case npcdialog::_QUESTDOING_:
    case npcdialog::_QUESTNEW_: npcStruct = "start"; break;
    default: npcStruct.clear(); return;
    }
    auto* assets = AssetManager::current();
    auto tex = assets ? assets->loadSyncTexture("npc/npchead.vmpk", "",
                                                "npc_" + npcStruct + "_" + std::to_string(npcIndex) + "_1")
                      : nullptr;
    if (tex) {
        m_QuestImage->setTexture(tex);
        m_QuestImage->readjustSize();
        // With a body 150 high and a mark 40 high, y is -150 - 40 + 10 = -180; without a body it
        // is -40.
        const float y = bodyLoaded() ? -m_DressImage->textureFrameHeight() - tex->height() + 10 : -tex->height();
        m_QuestImage->setPosition(-tex->width() / 2, y);
    }
    ++npcIndex;
}

void NPC::draw() {
    if (disposed() || !gamemap::ins || !gamemap::ins->inDrawRow(this)) return;
    const uint32_t t = now();
    if (!isBusyUpdate() && t - mLastDrawTime <= 70) return;
    BaseCreature::draw();
    if (!m_boNeedToUpdate) return;
    std::string action;
    if (m_nState == enumCreature::STATE_FIGHT) action = imagedefine(m_nState, m_nattacktype);
    else if (m_nState == enumCreature::STATE_MAGIC) action = imagedefine(m_nState, m_boEffectDir ? 1 : 0);
    else action = imagedefine(m_nState);
    if (action.empty()) action = "stand_";
    const int digit = Player::directionDigit(m_nDir);
    const bool mirrored = Player::directionMirrored(m_nDir);
    char frame[32];
    std::snprintf(frame, sizeof frame, "%s%d%04d", action.c_str(), digit, m_dwFrameIndex);
    const bool placed = placeFrame(*m_DressImage, packPath(m_nDress), atlasKey(m_nDress, action, digit), frame, mirrored, 0);
    noteFigure(placed, packPath(m_nDress));
    if (!placed) placeStockFigure("default_npc_1");
    drawShadow();
    if (isQuestNpc()) {
        queststruct();
    } else {
        // Only the picture is dropped; the image stays in place for the next quest.
        m_QuestImage->setTexture(nullptr);
    }
    endUpdate();
}

void NPC::dispose() {
    if (disposed()) return;
    BaseCreature::dispose();
    if (m_QuestImage) {
        m_QuestImage->setTexture(nullptr);
        m_QuestImage->removeFromParent(true);
        m_QuestImage.reset();
    }
}

} // namespace client
