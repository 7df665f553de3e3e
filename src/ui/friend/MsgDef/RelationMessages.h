#pragma once
#include <memory>
#include <string>
#include <vector>

#include "network/Struct.h"
#include "ui/friend/StructDef/RelationRecords.h"

namespace client {

// The relation messages (command group 10). List kinds: 0 friends, 1 the
// blacklist, 2 enemies (3, the players nearby, never travels).
struct RelationList {
    static constexpr int LIST_FRIEND = 0, LIST_BLOCK = 1, LIST_ENEMY = 2, LIST_ALL = 3;
};

#define CLIENT_RELATION_MESSAGE(Name, number)                                                                          \
    class Name : public Struct {                                                                                       \
    public:                                                                                                            \
        static constexpr int value = number;                                                                           \
        explicit Name(ReadData data = std::nullopt);                                                                   \
    };

CLIENT_RELATION_MESSAGE(stRelationGetList, 2561)             // ask for the list of a kind
CLIENT_RELATION_MESSAGE(stRelationAdd, 2563)                 // add a name as friend (0) or to the blacklist (1)
CLIENT_RELATION_MESSAGE(stRelationAddRet, 2564)              // the add result (btErrorCode 0: added)
CLIENT_RELATION_MESSAGE(stRelationAddQuery, 2565)            // another player asks to be a friend
CLIENT_RELATION_MESSAGE(stRelationAddAnswerQuery, 2566)      // a friend request answered, both ways
CLIENT_RELATION_MESSAGE(stRelationListDelete, 2569)          // a name left a list
CLIENT_RELATION_MESSAGE(stRelationDelete, 2570)              // delete a name from a list
CLIENT_RELATION_MESSAGE(stRelationDeleteRet, 2571)           // the delete result
CLIENT_RELATION_MESSAGE(stRelationLocationRet, 2585)         // where a listed player is
CLIENT_RELATION_MESSAGE(stRelationSetAddFriendTypeRet, 2590) // the add-friend type changed
CLIENT_RELATION_MESSAGE(stRelationAdvertiseFriend, 2599)     // ask for recommended friends; no body

#undef CLIENT_RELATION_MESSAGE

// A list message: a fixed part with `nCount`, then the entries. A count
// beyond the bytes yields the whole entries (logged); a cut entry is dropped.
template <class Entry> class RelationListMessage : public Struct {
public:
    int read(ReadData data) override;
    void Clear() override;
    std::vector<std::shared_ptr<Entry>> entries;
};

// One whole list (10/2); its entries outlive the message (the relations
// dialog keeps them as its rows' source).
class stRelationGetListRet : public RelationListMessage<stRelationInfo> {
public:
    static constexpr int value = 2562;
    explicit stRelationGetListRet(ReadData data = std::nullopt);
    void Clear() override;
    const std::vector<std::shared_ptr<stRelationInfo>>& friendlist() const { return entries; }
};

// Search results (10/13).
class stRelationSearchFriendRet : public RelationListMessage<stFindResult> {
public:
    static constexpr int value = 2573;
    explicit stRelationSearchFriendRet(ReadData data = std::nullopt);
    const std::vector<std::shared_ptr<stFindResult>>& results() const { return entries; }
};

// Recommended friends (10/42).
class stAdvertiseFriendRet : public RelationListMessage<stFindYiJianResult> {
public:
    static constexpr int value = 2602;
    explicit stAdvertiseFriendRet(ReadData data = std::nullopt);
    const std::vector<std::shared_ptr<stFindYiJianResult>>& results() const { return entries; }
};

// A text record (10/23): `nSize` bytes of text; a size beyond the bytes
// yields the text that is there.
class stRelationRecordQuestRet : public Struct {
public:
    static constexpr int value = 2583;
    explicit stRelationRecordQuestRet(ReadData data = std::nullopt);
    int read(ReadData data) override;
    std::string killedlist;
};

} // namespace client
