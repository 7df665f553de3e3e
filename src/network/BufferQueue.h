#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "network/StructBase.h"

namespace client {

// A first-in first-out ring of message buffers. Its capacity is a power of
// two (indices wrap by mask); it grows by doubling and never shrinks, so once it has held the largest burst, pushing and popping
// allocate nothing (the receive queue and the buffer pool are both rings).
class BufferQueue {
public:
    using Buffer = std::unique_ptr<Bytes>;

    bool empty() const { return count_ == 0; }
    size_t size() const { return count_; }

    void pushBack(Buffer b);
    Buffer popFront();
    Buffer popBack();
    // The oldest / newest buffer; the queue must not be empty.
    Bytes& front() { return *slots_[head_]; }
    Bytes& back() { return *slots_[(head_ + count_ - 1) & mask()]; }
    Bytes& at(size_t i) { return *slots_[(head_ + i) & mask()]; }
    void clear();

private:
    size_t mask() const { return slots_.size() - 1; }

    std::vector<Buffer> slots_;
    size_t head_ = 0;
    size_t count_ = 0;
};

} // namespace client
