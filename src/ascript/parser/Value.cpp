#include "ascript/parser/Value.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "ascript/parser/DY.h"

namespace client::ascript {

namespace {
size_t cpLen(unsigned char c)
{
    if (c < 0x80) return 1;
    if ((c >> 5) == 6) return 2;
    if ((c >> 4) == 14) return 3;
    if ((c >> 3) == 30) return 4;
    return 1;
}
// What a text takes besides its characters: the shared block and the text object.
constexpr size_t kTextBytes = 64;
size_t textBytes(const std::string& s) { return kTextBytes + (s.capacity() > 15 ? s.capacity() + 1 : 0); }
} // namespace

TextRep::TextRep(std::string text) : s(std::move(text))
{
    // Making a text copies it once: its size is its cost.
    chargeBytes(s.size());
    charged_ = textBytes(s);
    heapCharge(charged_);
}

TextRep::~TextRep() { heapRelease(charged_); }

void TextRep::build() const
{
    chargeBytes(s.size());
    std::vector<size_t> marks;
    size_t n = 0;
    bool ascii = true;
    for (size_t i = 0; i < s.size(); ++n) {
        if (n % kMarkEvery == 0) marks.push_back(i);
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) ascii = false;
        i += cpLen(c);
    }
    length_ = n;
    ascii_ = ascii;
    if (!ascii) {
        marks.shrink_to_fit();
        const size_t bytes = marks.capacity() * sizeof(size_t);
        heapCharge(bytes);
        charged_ += bytes;
        marks_ = std::move(marks);
    }
    built_ = true;
}

size_t TextRep::length() const
{
    if (!built_) build();
    return length_;
}

size_t TextRep::offset(size_t i) const
{
    if (!built_) build();
    if (ascii_) return std::min(i, s.size());
    if (i >= length_) return s.size();
    size_t at = marks_[i / kMarkEvery];
    for (size_t k = i % kMarkEvery; k > 0; --k) at += cpLen(static_cast<unsigned char>(s[at]));
    return std::min(at, s.size());
}

size_t TextRep::indexAt(size_t byte) const
{
    if (!built_) build();
    if (ascii_) return byte;
    const auto it = std::upper_bound(marks_.begin(), marks_.end(), byte);
    size_t k = static_cast<size_t>(it - marks_.begin()) - 1;
    size_t at = marks_[k];
    size_t i = k * kMarkEvery;
    while (at < byte) {
        at += cpLen(static_cast<unsigned char>(s[at]));
        ++i;
    }
    return i;
}

Value::Value(std::string s) : t_(VT::String), p_(std::make_shared<TextRep>(std::move(s))) {}
Value::Value(std::shared_ptr<ArrayObj> a) : t_(VT::Array), p_(std::move(a)) {}
Value::Value(std::shared_ptr<ObjectObj> o) : t_(VT::Object), p_(std::move(o)) {}
Value::Value(std::shared_ptr<FunctionObj> f) : t_(VT::Function), p_(std::move(f)) {}
Value::Value(std::shared_ptr<ClassObj> c) : t_(VT::Class), p_(std::move(c)) {}
Value::Value(std::shared_ptr<DY> d) : t_(VT::Instance), p_(std::move(d)) {}
Value::Value(std::shared_ptr<NativeObj> n) : t_(VT::Native), p_(std::move(n)) {}

bool Value::truthy() const
{
    switch (t_) {
    case VT::Undefined:
    case VT::Null: return false;
    case VT::Bool: return b_;
    case VT::Number: return n_ != 0 && !std::isnan(n_);
    case VT::String: return !str().empty();
    default: return true;
    }
}

const std::string* internName(std::string_view name)
{
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static std::unordered_set<std::string, Hash, std::equal_to<>> names;
    auto it = names.find(name);
    if (it == names.end()) it = names.emplace(name).first;
    return &*it;
}

// ---------------------------------------------------------------- ordered map

namespace {
constexpr size_t kIndexFrom = 12;
// Keys longer than the in-place buffer of a text take heap bytes of their own.
size_t keyBytes(const std::string& k) { return k.capacity() > 15 ? k.capacity() + 1 : 0; }
} // namespace

OrderedMap::OrderedMap(const OrderedMap& o) : entries_(o.entries_)
{
    for (const auto& e : entries_) keyBytes_ += keyBytes(e.first);
    heapCharge(keyBytes_);
    reindex();
}

OrderedMap& OrderedMap::operator=(const OrderedMap& o)
{
    if (this != &o) {
        OrderedMap copy(o);
        clear();
        entries_.swap(copy.entries_);
        std::swap(keyBytes_, copy.keyBytes_);
        reindex();
    }
    return *this;
}

void OrderedMap::reindex()
{
    index_.clear();
    if (entries_.size() < kIndexFrom) return;
    index_.reserve(entries_.size() * 2);
    for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
}

Value* OrderedMap::find(std::string_view key)
{
    chargeBytes(key.size());
    if (!index_.empty()) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    for (auto& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}

const Value* OrderedMap::find(std::string_view key) const { return const_cast<OrderedMap*>(this)->find(key); }

void OrderedMap::set(std::string_view key, Value v)
{
    if (Value* slot = find(key)) {
        *slot = std::move(v);
        return;
    }
    const bool grow = entries_.size() + 1 > entries_.capacity();
    std::string k(key);
    const size_t kb = keyBytes(k);
    heapCharge(kb);
    try {
        entries_.emplace_back(std::move(k), std::move(v));
    } catch (...) {
        heapRelease(kb);
        throw;
    }
    keyBytes_ += kb;
    // The index holds views of the keys: a reallocation moves them.
    if (grow || !index_.empty() || entries_.size() == kIndexFrom) {
        if (grow || entries_.size() == kIndexFrom) reindex();
        else index_.emplace(entries_.back().first, entries_.size() - 1);
    }
}

bool OrderedMap::erase(std::string_view key)
{
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first == key) {
            const size_t kb = keyBytes(entries_[i].first);
            heapRelease(kb);
            keyBytes_ -= kb;
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            reindex();
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- containers and the cycle collector

namespace {
struct HeapList {
    Container* head = nullptr;
    size_t count = 0;
    size_t afterLastCollect = 0;
};
// Never destroyed: containers held by other statics die after it at exit.
HeapList& heapList()
{
    static HeapList* h = new HeapList;
    return *h;
}
Container* containerOf(const Value& v)
{
    switch (v.type()) {
    case VT::Array: return v.array();
    case VT::Object: return v.object();
    case VT::Function: return v.function();
    case VT::Instance: return v.instance();
    default: return nullptr;
    }
}
} // namespace

Container::Container()
{
    heapCharge(kBytes);
    HeapList& h = heapList();
    gcNext = h.head;
    if (h.head) h.head->gcPrev = this;
    h.head = this;
    ++h.count;
}

Container::~Container()
{
    HeapList& h = heapList();
    if (gcPrev) gcPrev->gcNext = gcNext;
    else h.head = gcNext;
    if (gcNext) gcNext->gcPrev = gcPrev;
    --h.count;
    heapRelease(kBytes);
}

namespace {
struct ReleaseQueue {
    std::vector<Value> pending;
    bool draining = false;
};
ReleaseQueue& releaseQueue()
{
    static ReleaseQueue* q = new ReleaseQueue; // never destroyed, as the heap list
    return *q;
}
} // namespace

void releaseDeferred(Value& v)
{
    ReleaseQueue& q = releaseQueue();
    if (containerOf(v)) q.pending.push_back(std::move(v));
    else v = Value();
    if (q.draining) return;
    q.draining = true;
    while (!q.pending.empty()) {
        Value last = std::move(q.pending.back());
        q.pending.pop_back();
        // `last` dies here; what it holds is queued, not freed in place.
    }
    q.draining = false;
}

ArrayObj::~ArrayObj()
{
    for (Value& v : items) releaseDeferred(v);
}

ObjectObj::~ObjectObj()
{
    for (auto& e : props.entries()) releaseDeferred(e.second);
}

void ArrayObj::forEachChild(const std::function<void(const Value&)>& f) const
{
    for (const Value& v : items) f(v);
}

void ObjectObj::forEachChild(const std::function<void(const Value&)>& f) const
{
    for (const auto& e : props.entries()) f(e.second);
}

size_t Heap::liveContainers() { return heapList().count; }

size_t Heap::collect()
{
    HeapList& h = heapList();
    // Trial deletion: a container whose owners are all other containers is
    // held by nothing outside; whatever the others reach from there is kept.
    for (Container* c = h.head; c; c = c->gcNext) {
        c->gcInternal = 0;
        c->gcMarked = false;
    }
    for (Container* c = h.head; c; c = c->gcNext)
        c->forEachChild([](const Value& v) {
            if (Container* d = containerOf(v)) ++d->gcInternal;
        });
    std::vector<Container*> stack;
    for (Container* c = h.head; c; c = c->gcNext)
        if (c->weak_from_this().use_count() > c->gcInternal) stack.push_back(c);
    while (!stack.empty()) {
        Container* c = stack.back();
        stack.pop_back();
        if (c->gcMarked) continue;
        c->gcMarked = true;
        c->forEachChild([&stack](const Value& v) {
            if (Container* d = containerOf(v); d && !d->gcMarked) stack.push_back(d);
        });
    }
    std::vector<std::shared_ptr<Container>> dead;
    for (Container* c = h.head; c; c = c->gcNext)
        if (!c->gcMarked) {
            if (auto sp = c->weak_from_this().lock()) dead.push_back(std::move(sp));
        }
    for (auto& c : dead) c->clearChildren();
    const size_t n = dead.size();
    dead.clear();
    h.afterLastCollect = h.count;
    return n;
}

void Heap::maybeCollect()
{
    HeapList& h = heapList();
    if (h.count >= 1024 && h.count >= 2 * h.afterLastCollect) collect();
}

Value makeFunction(std::string name, int params, NativeFn fn)
{
    auto f = std::make_shared<FunctionObj>();
    f->name = std::move(name);
    f->params = params;
    f->fn = std::move(fn);
    return Value(std::move(f));
}

Value makeArray(ValueList items)
{
    auto a = std::make_shared<ArrayObj>();
    a->items = std::move(items);
    return Value(std::move(a));
}

Value makeArray(std::span<const Value> items)
{
    chargeItems(items.size());
    auto a = std::make_shared<ArrayObj>();
    a->items.assign(items.begin(), items.end());
    return Value(std::move(a));
}

Value makeObject() { return Value(std::make_shared<ObjectObj>()); }

} // namespace client::ascript
