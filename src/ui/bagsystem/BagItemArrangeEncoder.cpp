/*
 * Builds message 773, which declares no fields of its own.
 */
#include "ui/bagsystem/BagItemArrangeEncoder.h"

namespace client {

BagItemArrangeEncoder::BagItemArrangeEncoder(ReadData data)
{
    read(data);
    cmd(value);
}

} // namespace client
