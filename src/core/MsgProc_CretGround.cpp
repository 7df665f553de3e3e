/*
 * Applies three ground-item messages. ProcessMsg picks the record type by number; add and remove
 * records are moved on to stMapItem, while a pick-up answer is acted on at once by onPickAnswer
 * and then cleared. A buffer that is too short yields a null record, which ends its handling
 * without any change. The main player and the stage engine may both be absent: the helpers then
 * give null and 0.
 */
#include "core/MsgProc_CretGround.h"

#include <memory>
#include <string>

#include "MsgDefines/AvatarPickItemEndecoder.h"
#include "MsgDefines/MapItemEventAdd.h"
#include "MsgDefines/MapItemEventDel.h"
#include "StructDefines/stMapItem.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "engine/BaseFunctions.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "platform/Log.h"
#include "ui/control.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

constexpr std::string_view kTag = "grounditem";

// The size is asked of a freshly made record, before anything is read into it; a buffer of exactly
// that length passes.
template <class T>
std::unique_ptr<T> decode(int number, const Bytes& buffer) {
    auto msg = std::make_unique<T>();
    if (buffer.size() < static_cast<size_t>(msg->size())) {
        platform::logWarn(kTag, "message " + std::to_string(number) + " refused: " + std::to_string(buffer.size()) +
                                    " bytes, its fixed part needs " + std::to_string(msg->size()));
        return nullptr;
    }
    msg->read(buffer);
    msg->cmd(T::value); // the queue tells adds from removes by the number
    return msg;
}

MainPlayer* player() { return Game::hasMainPlayer() ? &Game::mainPlayer() : nullptr; }

// With no engine running the time is 0, so a skip time built on it is simply 20000.
int64_t now() {
    StageEngine* engine = StageEngine::current();
    return engine ? engine->clock().nowMs() : 0;
}

} // namespace

bool MsgProc_CretGround::handles(int number) {
    return number == MapItemEventAdd::value || number == MapItemEventDel::value ||
           number == AvatarPickItemEndecoder::value;
}

int MsgProc_CretGround::ProcessMsg(int number, const Bytes& buffer) {
    switch (number) {
    case MapItemEventAdd::value:
        // The record is moved into onMsg, so there is no Clear here as there is for the pick-up
        // answer.
        if (auto m = decode<MapItemEventAdd>(number, buffer)) stMapItem::onMsg(std::move(m));
        break;
    case MapItemEventDel::value:
        if (auto m = decode<MapItemEventDel>(number, buffer)) stMapItem::onMsg(std::move(m));
        break;
    case AvatarPickItemEndecoder::value:
        if (auto m = decode<AvatarPickItemEndecoder>(number, buffer)) {
            onPickAnswer(*m);
            m->Clear();
        }
        break;
    default: break;
    }
    return 0;
}

void MsgProc_CretGround::onPickAnswer(const AvatarPickItemEndecoder& answer) {
    const auto id = answer.GetInt64("i64Id");
    MainPlayer* p = player();
    switch (int(answer.GetInt("btErrorCode"))) {
    case PICK_SUCCESS: {
        // Lifts the flag set by PICK_NOBAG, whether or not the item is still found in the store.
        if (p) p->m_boAutoPickError = false;
        if (auto item = stMapItem::FindById2(BaseFunctions::ReadInt64Str2(id)))
            control::getme().setGoldandExpTip(item->nName + "x" + std::to_string(item->nCount));
        break;
    }
    case PICK_NOOWNER:
        setServerGlobalStringMsg("物品不是你的!", 6);
        // The item stays in the store and only its next pick time moves: at a clock of 5000 it
        // becomes 25000.
        if (auto item = stMapItem::FindById2(BaseFunctions::ReadInt64Str2(id))) item->nextpicktime = now() + NOOWNER_SKIP_MS;
        break;
    case PICK_NOITEM:
        stMapItem::RemoveFromStore(int(answer.GetInt("wX")), int(answer.GetInt("wY")), BaseFunctions::ReadInt64Str(id));
        break;
    case PICK_NOBAG: {
        const std::string* text = BdfManager::getGlobalString("bossTreasure", 3);
        // When the text table has no such entry, the key itself is shown in its place.
        setServerGlobalStringMsg(text ? *text : std::string("bossTreasure 3"), 6);
        if (p) p->m_boAutoPickError = true;
        break;
    }
    default: break; // PICK_NOXY, PICK_MAGICPET and unknown codes change nothing
    }
}

} // namespace client
