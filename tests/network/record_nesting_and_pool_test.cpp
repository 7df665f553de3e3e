/*
 * Covers records nested in other records, spare records reused through a pool, and messages whose
 * tail length is given by their own fields. A nested record is a member whose address is passed
 * with a bytes field, which keeps the inner and outer bytes in step in both directions. The pool
 * is static and shared by its users, so its fixture empties it around every test. Messages with
 * tails read their fixed part first and use the counts found there to cut the rest.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "network/Struct.h"
#include "network/WireReader.h"

using namespace client;

namespace {

// Two bytes plus one make 3, which is also the element size that TailMsg uses to check its item
// count.
class Inner : public StructBase {
public:
    explicit Inner(ReadData data = std::nullopt)
    {
        AddProperty("w", TYPE_WORD);
        AddProperty("b", TYPE_CHAR);
        read(data);
    }
};

class Middle : public StructBase {
public:
    Inner inner;
    explicit Middle(ReadData data = std::nullopt)
    {
        AddProperty("tag", TYPE_CHAR);
        // inner is a member and so is complete before this body runs, which makes its size
        // available here. Passing its address ties it to these bytes, and this must happen before
        // read so that incoming data reaches it.
        AddProperty("inner", TYPE_BYTES, inner.size(), &inner);
        read(data);
    }
};

class Outer : public Struct {
public:
    Middle middle;
    explicit Outer(ReadData data = std::nullopt)
    {
        AddProperty("n", TYPE_INT);
        AddProperty("middle", TYPE_BYTES, middle.size(), &middle);
        read(data);
    }
};

TEST(RecordNesting, WriteTwoLevelsDownReachesEveryContainer)
{
    Outer o;
    ASSERT_EQ(o.size(), 8 + 4 + 1 + 3);
    // Only the innermost record is written; the checks below look for the bytes in both
    // containers.
    o.middle.inner.SetValue("w", 0x0102);
    o.middle.inner.SetValue("b", 9);
    EXPECT_EQ(o.middle.GetData(), (Bytes{0, 0x02, 0x01, 9}));
    // Outer: head 8, n 4, middle at 12 (tag), inner at 13.
    EXPECT_EQ(o.GetData()[13], 0x02);
    EXPECT_EQ(o.GetData()[14], 0x01);
    EXPECT_EQ(o.GetData()[15], 9);
    o.middle.SetValue("tag", 7);
    EXPECT_EQ(o.GetData()[12], 7);
    EXPECT_EQ(o.GetData()[13], 0x02); // the nested write did not disturb its neighbour
}

TEST(RecordNesting, ReadAndCloneOfTheContainerRefillNestedRecords)
{
    Bytes wire(16, 0);
    wire[12] = 3;
    wire[13] = 0x34;
    wire[14] = 0x12;
    wire[15] = 0xFF;
    Outer o(wire);
    EXPECT_EQ(o.middle.GetInt("tag"), 3);
    EXPECT_EQ(o.middle.inner.GetInt("w"), 0x1234);
    EXPECT_EQ(o.middle.inner.GetInt("b"), 255);

    wire[13] = 0x01;
    o.clone(wire);
    // Only the low byte changed, from 0x34 to 0x01, so 0x1234 becomes 0x1201.
    EXPECT_EQ(o.middle.inner.GetInt("w"), 0x1201);
}

TEST(RecordRead, ShortDataZeroesWhatItDidNotCover)
{
    class Ten : public StructBase {
    public:
        Ten() { AddProperty("x", TYPE_BYTES, 10); }
    } r;
    // A non-zero fill makes bytes left over from before visible.
    r.clone(Bytes(10, 0xAA));
    const Bytes src{1, 2, 3};
    // The result is the size of the fixed part, 10, not the three bytes supplied. Without data it
    // is 0.
    EXPECT_EQ(r.read(src), 10);
    EXPECT_EQ(r.GetData(), (Bytes{1, 2, 3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r.read(std::nullopt), 0);
    EXPECT_EQ(r.GetData()[0], 1); // none changes nothing

    // clone keeps what it does not cover.
    r.clone(Bytes{7});
    EXPECT_EQ(r.GetData(), (Bytes{7, 2, 3, 0, 0, 0, 0, 0, 0, 0}));
}

class PooledMove : public Struct {
public:
    explicit PooledMove(ReadData data = std::nullopt)
    {
        AddProperty("id", TYPE_DWORD);
        AddProperty("x", TYPE_WORD);
        AddProperty("y", TYPE_WORD);
        read(data);
    }
};

class RecordPool : public ::testing::Test {
protected:
    void SetUp() override { StructBase::resetPool(); }
    void TearDown() override { StructBase::resetPool(); }
};

TEST_F(RecordPool, HandsOutTheOldestSpareAndKeepsValuesWithoutData)
{
    auto fresh = StructBase::getMsg<PooledMove>();
    EXPECT_EQ(fresh->GetInt("id"), 0);
    fresh->SetValue("id", 11);
    auto second = StructBase::getMsg<PooledMove>();
    second->SetValue("id", 22);
    PooledMove* firstPtr = fresh.get();
    StructBase::putMsg(std::move(fresh));
    StructBase::putMsg(std::move(second));
    EXPECT_EQ(StructBase::pooledCount<PooledMove>(), 2u);

    // The pool is first in, first out. A record taken without data still holds its last values,
    // here 11, so the caller must set every field it relies on.
    auto again = StructBase::getMsg<PooledMove>();
    EXPECT_EQ(again.get(), firstPtr);
    EXPECT_EQ(again->GetInt("id"), 11);
    EXPECT_EQ(StructBase::pooledCount<PooledMove>(), 1u);
}

TEST_F(RecordPool, PooledRecordReadFromAShorterMessageShowsNoOldValues)
{
    auto m = StructBase::getMsg<PooledMove>();
    m->SetValue("id", 5);
    m->SetValue("x", 100);
    m->SetValue("y", 200);
    StructBase::putMsg(std::move(m));

    // A message that ends after x: y must not keep the previous 200.
    Bytes shorter{0, 0, 0, 0, 0, 0, 0x02, 0x1F, 1, 0, 0, 0, 7, 0};
    // The 14 bytes cover the head (8), id (4) and x (2), leaving nothing for y. Passing data goes
    // through read, which zeroes the uncovered part.
    auto r = StructBase::getMsg<PooledMove>(shorter);
    EXPECT_EQ(r->GetInt("id"), 1);
    EXPECT_EQ(r->GetInt("x"), 7);
    EXPECT_EQ(r->GetInt("y"), 0);
    // The command bytes 0x02 0x1F are high byte first: 2 * 256 + 31 = 543.
    EXPECT_EQ(r->cmd(), 543);
}

// A message with a text tail and a counted tail, read by its class.
class TailMsg : public Struct {
public:
    std::string text;
    std::vector<std::unique_ptr<Inner>> items;
    explicit TailMsg(ReadData data = std::nullopt)
    {
        AddProperty("nCount", TYPE_INT);
        AddProperty("nSize", TYPE_INT);
        // During this constructor the virtual call resolves to the override below. A class derived
        // from this one would not have its own read called from here.
        read(data);
    }
    int read(ReadData data) override
    {
        // n is the size of the fixed part and therefore the offset where the tail begins.
        const int n = Struct::read(data);
        if (!data) return n;
        items.clear();
        WireReader r(*data, static_cast<size_t>(n));
        // Each Inner takes 3 bytes, so a count that is negative or needs more than the bytes left
        // throws before any item is allocated.
        const size_t count = r.checkCount(GetInt("nCount"), 3, "items");
        for (size_t i = 0; i < count; ++i) r.record(*items.emplace_back(std::make_unique<Inner>()));
        // Records come before the text on the wire, so this has to follow the loop. nSize includes
        // the closing zero: 3 yields "hi".
        text = r.text(r.checkCount(GetInt("nSize"), 1, "text"));
        return n;
    }
    bool setString(const std::string& s) { return AddTextTail("nSize", s); }
};

// Builds a head with command bytes 9 and 1, then both numbers lowest byte first, then the tail.
// The cast to unsigned lets negative counts be shifted bit by bit: -1 becomes four 0xFF bytes.
Bytes tailWire(int32_t count, int32_t size, const Bytes& rest)
{
    Bytes b{0, 0, 0, 0, 0, 0, 9, 1};
    for (int32_t v : {count, size})
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

TEST(RecordTails, CountedRecordsAndTextAreReadAfterTheFixedPart)
{
    TailMsg m(tailWire(2, 3, {1, 0, 5, 2, 0, 6, 'h', 'i', 0}));
    ASSERT_EQ(m.items.size(), 2u);
    EXPECT_EQ(m.items[1]->GetInt("w"), 2);
    EXPECT_EQ(m.items[1]->GetInt("b"), 6);
    EXPECT_EQ(m.text, "hi");
}

TEST(RecordTails, CountsBeyondTheBytesLeftThrowBeforeAnythingIsRead)
{
    struct Case {
        int32_t count, size;
        Bytes rest;
    };
    // The third case offers two bytes for a 3-byte record, and the fourth claims ten text bytes
    // where one is left.
    for (const Case& c : {Case{0x7FFFFFFF, 0, {}}, Case{-1, 0, {}}, Case{1, 0, {1, 0}}, Case{0, 10, {'a'}},
                          Case{0, -5, {}}}) {
        EXPECT_THROW(TailMsg m(tailWire(c.count, c.size, c.rest)), StructError) << c.count << " " << c.size;
    }
}

TEST(RecordTails, SetStringEndsTheMessageWithTheTextAndOneZero)
{
    TailMsg m;
    ASSERT_TRUE(m.setString("你好"));
    // Two characters of two bytes each plus the zero make 5.
    EXPECT_EQ(m.GetInt("nSize"), 5);
    EXPECT_EQ(m.size(), 8 + 8 + 5);
    EXPECT_EQ(m.GetInt("_size"), m.size() - 6);
    EXPECT_EQ(m.GetString("str"), "你好");
    EXPECT_EQ(m.GetData().back(), 0);
    // Setting it again lays the tail out anew.
    ASSERT_TRUE(m.setString("a"));
    EXPECT_EQ(m.size(), 8 + 8 + 2);
    EXPECT_EQ(m.GetString("str"), "a");
}

TEST(RecordClear, ReleasesFieldsAndBytes)
{
    Outer o;
    o.Clear();
    EXPECT_EQ(o.size(), 0);
    EXPECT_EQ(o.data(), nullptr);
    EXPECT_FALSE(o.HasProperty("n"));
    // Clearing the container also clears the records nested in it.
    EXPECT_FALSE(o.middle.HasProperty("tag"));
}

} // namespace
