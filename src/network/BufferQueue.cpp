/*
 * Adds and removes buffers at the ends of the ring by moving ownership; popping an empty ring
 * gives null.
 */
#include "network/BufferQueue.h"

namespace client {

void BufferQueue::pushBack(Buffer b)
{
    if (count_ == slots_.size()) {
        // The entries are copied out in queue order, so the oldest lands in slot 0. Growth runs
        // 16, 32, 64, which keeps the wrap mask valid.
        std::vector<Buffer> bigger(slots_.empty() ? 16 : slots_.size() * 2);
        for (size_t i = 0; i < count_; ++i) bigger[i] = std::move(slots_[(head_ + i) & mask()]);
        slots_ = std::move(bigger);
        head_ = 0;
    }
    slots_[(head_ + count_) & mask()] = std::move(b);
    ++count_;
}

BufferQueue::Buffer BufferQueue::popFront()
{
    if (count_ == 0) return nullptr;
    Buffer b = std::move(slots_[head_]);
    head_ = (head_ + 1) & mask();
    --count_;
    return b;
}

BufferQueue::Buffer BufferQueue::popBack()
{
    if (count_ == 0) return nullptr;
    Buffer b = std::move(slots_[(head_ + count_ - 1) & mask()]);
    --count_;
    return b;
}

void BufferQueue::clear()
{
    for (auto& s : slots_) s.reset();
    head_ = 0;
    count_ = 0;
}

} // namespace client
