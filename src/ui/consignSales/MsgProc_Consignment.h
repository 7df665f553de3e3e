#pragma once
#include "network/StructBase.h"

namespace client {

// Command group 31: hands each market search result (7939) to the open
// market dialog; every other number, a result while the dialog is closed
// and a result of an unknown list kind are dropped.
class MsgProc_Consignment {
public:
    static void Init();
    static void reset();
    static void ProcessMsg(int ncmd, const Bytes& pbuf);
};

} // namespace client
