/*
 * Plain integer codes, 0 to 3, for the state of a purchase transaction.
 */
#pragma once

namespace client {

struct IAPTransactionState {
    static constexpr int purchasing = 0;
    static constexpr int purchased = 1;
    static constexpr int failed = 2;
    static constexpr int restored = 3;
};

} // namespace client
