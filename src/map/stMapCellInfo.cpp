/*
 * Declares the one 16-bit field that makes up a cell record.
 */
#include "map/stMapCellInfo.h"

namespace client {

stMapCellInfo::stMapCellInfo() { AddProperty("chFlag", TYPE_WORD); }

} // namespace client
