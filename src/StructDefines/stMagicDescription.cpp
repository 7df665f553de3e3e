/*
 * Looks up the display name of one of the five trainitems.
 */
#include "StructDefines/stMagicDescription.h"

#include "core/mydb_gamecfg.h"

namespace client {

std::string stMagicDescription::trainitemname(int n) const
{
    // n counts from 1, so 5 reads trainitems[4]; an id without a row also gives empty text.
    if (n < 1 || n > 5) return {};
    const auto row = mydb_gamecfg::mydb_item_base_map_get(trainitems[n - 1]);
    return row ? row->showname() : std::string();
}

} // namespace client
