#pragma once
#include <memory>
#include <string>
#include <vector>

#include "network/Struct.h"
#include "questMsg/StructDef/stQuestInfo.h"

namespace client {

// The quest messages of group 9 the quest store takes. Each one must hold
// all of its fixed part (StructError otherwise), so a cut message never turns
// into a quest of zeros; counts and lengths are checked against the bytes.

// 2306: a quest created (the whole record).
class stQuestCreate : public Struct {
public:
    static constexpr int value = 2306;
    explicit stQuestCreate(ReadData data = std::nullopt);
    int read(ReadData data) override;
    stQuestInfo info;
};

// 2307: a quest's progress: id, status, the kill text (300), then nCount
// bytes of the new target text.
class stQuestDoing : public Struct {
public:
    static constexpr int value = 2307;
    explicit stQuestDoing(ReadData data = std::nullopt);
    int read(ReadData data) override;
    void Clear() override;
    std::string targetdis;
};

// 2308: a quest's new status.
class stQuestFinish : public Struct {
public:
    static constexpr int value = 2308;
    explicit stQuestFinish(ReadData data = std::nullopt);
    int read(ReadData data) override;
};

// 2311: the quest list at login: infocount records one after another.
class stQuestLogin : public Struct {
public:
    static constexpr int value = 2311;
    explicit stQuestLogin(ReadData data = std::nullopt);
    int read(ReadData data) override;
    void Clear() override;
    std::vector<std::unique_ptr<stQuestInfo>> infos;
};

// 2331: a ring or travel quest for its panel: location, then the record.
class stQuestSendQuestInfo : public Struct {
public:
    static constexpr int value = 2331;
    explicit stQuestSendQuestInfo(ReadData data = std::nullopt);
    int read(ReadData data) override;
    stQuestInfo info;
};

// 2309: an NPC's talk: the NPC creature's temporary id, the script id, then
// nCount bytes of the talk document (GB2312 on the wire, UTF-8 here).
class TalkWithNPCDecoder : public Struct {
public:
    static constexpr int value = 2309;
    explicit TalkWithNPCDecoder(ReadData data = std::nullopt);
    int read(ReadData data) override;
    void Clear() override;
    std::string document;
};

// 2305: the player's choice in a talk; the hand-in fills questType 0, the
// quest function and showone. 175 bytes after the head.
class SelectTalkOptionEncoder : public Struct {
public:
    static constexpr int value = 2305;
    static constexpr int FUNCNAME_LEN = 116;
    SelectTalkOptionEncoder();
};

} // namespace client
