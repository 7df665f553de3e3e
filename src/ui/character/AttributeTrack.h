#pragma once
#include <optional>
#include <string>
#include <vector>

#include "component/ActionGate.h"

namespace client {

// The attribute-system tracks: server-kept upgrade tracks (1 to 16) that the
// growth pages, the merit rank, the medal tab and the HUD's red dots talk to
// through three script calls. A dialog names itself and a code as the reply
// target; the server answers with a payload to that dialog starting with the
// code. The quick-buy call buys one shop catalogue entry.
namespace AttributeTrack {

// "characterDialog`3"
std::string replyTarget(const std::string& dialog, int code);
// "characterDialog`3,5", with the extra flags joined after the track.
std::string argText(const std::string& dialog, int code, int track, const std::vector<int>& flags = {});

// Asks for a track's page ("shuxingxitong_minabandakai").
void pageRequest(const std::string& dialog, int code, int track);
// Asks for an upgrade ("shuxingxitong_shengji"); the server decides.
void upgradeRequest(const std::string& dialog, int code, int track, const std::vector<int>& flags = {});
// Asks which tracks can be raised now ("shuxingxitong_huoqukeshengji").
void upgradableQuery(const std::string& dialog, int code);

// Whether an upgradable-track list (payload fields, field 0 the code) names
// the track: a field equal to its number's text ("1" does not match "11").
bool listed(const std::vector<std::string>& fields, int track);

// The HUD's red dots of a list (HUD code 13).
struct HudDots {
    bool furnace = false;      // any of tracks 1 to 4
    bool achievementOn = false; // track 7 turns it on; a list without 7 leaves it
    bool character = false;    // 5; 6 from level 80; 11 from level 110
};
HudDots hudDots(const std::vector<std::string>& fields, int playerLevel);

// The payment digit of a catalogue entry: 1 (yuanbao) for cost type 2, 2
// (bound yuanbao) for cost type 3, none for any other cost type (nothing is
// bought on a currency the row does not ask for).
std::optional<int> payDigit(int costType);
// The digit a row keeps while it takes catalogue entries one by one: 1 for
// cost type 2, 2 for cost type 3, any other entry leaves the kept digit. A
// row starts at 1, so a row without an entry, or with only gold-priced ones,
// still buys with 1.
int keptPayDigit(int costType, int kept);
// "goumai_sys,<id><digit>" with an empty argument text: "goumai_sys,291()".
std::string quickBuyName(int itemId, int digit);
// The gate key of an item's quick-buy; a row's buy button is bound to it.
std::string quickBuyKey(int itemId);
// Sends the quick-buy unless the owner's gate holds the item's key, which it
// then holds for the no-reply hold: the call has no answer of its own (the
// goods come as item messages). True when it went out.
bool quickBuy(ActionGate& gate, int itemId, int digit);

} // namespace AttributeTrack

} // namespace client
