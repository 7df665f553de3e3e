/*
 * Registers the two fields that make up the creature type record.
 */
#include "StructDefines/NewFeatureCretType.h"

namespace client {

NewFeatureCretType::NewFeatureCretType()
{
    AddProperty("btCretType", TYPE_BYTE);
    AddProperty("dwCretTypeId", TYPE_INT);
}

} // namespace client
