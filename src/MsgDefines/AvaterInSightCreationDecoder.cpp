/*
 * Builds one fixed layout around two linked records, the location at the front and the appearance
 * near the end, so a single read fills everything.
 */
#include "MsgDefines/AvaterInSightCreationDecoder.h"

namespace client {

AvaterInSightCreationDecoder::AvaterInSightCreationDecoder(ReadData data)
{
    AddProperty("location", TYPE_BYTES, location.size(), &location);
    AddProperty("dwTmpId", TYPE_INT);
    AddProperty("szExtShowName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("szShowName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("lifestate", TYPE_BYTE);
    AddProperty("lvl", TYPE_INT);
    AddProperty("nNowHp", TYPE_INT);
    AddProperty("nMaxHp", TYPE_INT);
    AddProperty("nNowMp", TYPE_INT);
    AddProperty("nMaxMp", TYPE_INT);
    // The maximum comes before the current value here, the reverse of the HP and MP pairs above.
    AddProperty("nMaxNG", TYPE_INT);
    AddProperty("nNowNG", TYPE_INT);
    AddProperty("btDir", TYPE_BYTE);
    AddProperty("feature", TYPE_BYTES, feature.size(), &feature);
    AddProperty("bCreate", TYPE_BOOL);
    read(data);
}

} // namespace client
