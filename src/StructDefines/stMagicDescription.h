/*
 * Builds one record from one table row: the initialiser list converts the single columns, then the
 * constructor body gathers three numbered column families into arrays. A default-built record
 * holds zeros, empty texts and false flags.
 */
#pragma once
#include <string>

#include "engine/BdfRow.h"

namespace client {

// The description of a skill for the skill list, from the skill description table.
struct stMagicDescription {
    int skillid = 0;
    std::string name;
    int magictype = 0;
    int needjob = 0;
    int trains[5] = {};     // train1..train5
    int trainexps[5] = {};  // trainexp1..trainexp5
    int trainitems[5] = {}; // trainitem1..trainitem5
    std::string des;
    // This flag and the three below become true only when their column equals the number 1;
    // another value such as 2 gives false.
    bool notarget = false;
    bool nolock = false;
    bool autoUse = false; // column auto
    bool nonlock = false;
    int tipstype = 0;
    int active = 0;

    stMagicDescription() = default;
    explicit stMagicDescription(const BdfRow& r)
        : skillid(int(r.getInt("skillid"))), name(r.getText("name")), magictype(int(r.getInt("magictype"))),
          needjob(int(r.getInt("needjob"))), des(r.getText("des")), notarget(r.get("notarget").equalsNumber(1)),
          nolock(r.get("nolock").equalsNumber(1)), autoUse(r.get("auto").equalsNumber(1)),
          nonlock(r.get("nonlock").equalsNumber(1)), tipstype(int(r.getInt("tipstype"))), active(int(r.getInt("active"))) {
        for (int i = 0; i < 5; ++i) {
            // Columns count from 1 and the arrays from 0, so trains[0] comes from train1 and
            // trains[4] from train5.
            const std::string n = std::to_string(i + 1);
            trains[i] = int(r.getInt("train" + n));
            trainexps[i] = int(r.getInt("trainexp" + n));
            trainitems[i] = int(r.getInt("trainitem" + n));
        }
    }
};

} // namespace client
