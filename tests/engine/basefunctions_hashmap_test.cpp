#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/HashMap.h"

using client::HashKey;
using client::HashMap;

namespace {

std::vector<std::string> texts(const std::vector<HashKey>& keys) {
    std::vector<std::string> out;
    for (const HashKey& k : keys) out.push_back(k.text());
    return out;
}

TEST(HashMapTest, NumberKeysAndTheirDecimalTextAreOneKey) {
    HashMap<std::string> m;
    m.put(5, "a");
    m.put("7", "b");
    EXPECT_EQ(m.get("5"), "a");
    EXPECT_EQ(m.get(7), "b");
    m.put("5", "c");
    EXPECT_EQ(m.size(), 2u);
    EXPECT_EQ(m.get(5), "c");
    EXPECT_TRUE(m.containsKey(uint32_t(7)));
    EXPECT_FALSE(m.containsKey("05")) << "only the decimal text of a number is that number";
    EXPECT_FALSE(m.containsKey(-5));
}

TEST(HashMapTest, MissingKeysReadAsNullZeroOrFalse) {
    HashMap<std::shared_ptr<int>> objects;
    HashMap<int> numbers;
    HashMap<bool> flags;
    EXPECT_EQ(objects.get("x"), nullptr);
    EXPECT_EQ(numbers.getValue(1), 0);
    EXPECT_FALSE(flags.get(2));
    EXPECT_EQ(objects.remove("x"), nullptr);
    EXPECT_TRUE(objects.keys().empty());
    EXPECT_TRUE(objects.values().empty());
    EXPECT_TRUE(objects.sortkeys().empty());
    EXPECT_TRUE(objects.isEmpty());
}

TEST(HashMapTest, EntryOrderSurvivesReplacementAndMovesOnReinsertion) {
    HashMap<int> m;
    m.put(1, 10);
    m.put(2, 20);
    m.put(3, 30);
    EXPECT_EQ(m.values(), (std::vector<int>{10, 20, 30}));
    m.put(1, 11); // replaced in place
    EXPECT_EQ(m.values(), (std::vector<int>{11, 20, 30}));
    EXPECT_EQ(m.remove(1), 11);
    EXPECT_EQ(m.get(1), 0);
    m.put(1, 12); // back at the end
    EXPECT_EQ(texts(m.keys()), (std::vector<std::string>{"2", "3", "1"}));
    EXPECT_EQ(m.values(), (std::vector<int>{20, 30, 12}));
    m.clear();
    EXPECT_EQ(m.size(), 0u);
    EXPECT_EQ(m.get(2), 0);
}

TEST(HashMapTest, SortkeysOrdersNumbersByValue) {
    HashMap<std::string> m;
    m.put(3, "c");
    m.put(0, "a");
    m.put(7, "d");
    m.put(10, "e");
    auto pairs = m.sortkeys();
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs[0].id.text(), "0");
    EXPECT_EQ(pairs[0].value, "a");
    EXPECT_EQ(pairs[1].id.number(), 3);
    EXPECT_EQ(pairs[2].id.number(), 7);
    EXPECT_EQ(pairs[3].id.number(), 10) << "10 after 7: numbers, not texts";
    EXPECT_EQ(pairs[3].value, "e");

    HashMap<int> mixed;
    mixed.put("b", 1);
    mixed.put(-2, 2);
    mixed.put("a", 3);
    EXPECT_EQ(texts({mixed.sortkeys()[0].id, mixed.sortkeys()[1].id, mixed.sortkeys()[2].id}),
              (std::vector<std::string>{"-2", "a", "b"}));
}

TEST(HashMapTest, WalkersMayChangeTheMapTheyWalk) {
    HashMap<std::shared_ptr<int>> m;
    for (int i = 0; i < 5; ++i) m.put(i, std::make_shared<int>(i));

    // Removing entries while walking the keys array.
    for (const HashKey& k : m.keys())
        if (k.number() % 2 == 0) m.remove(k);
    EXPECT_EQ(m.size(), 2u);

    // Removing the visited entry, then stopping.
    for (auto it = m.getContent().begin(); it != m.getContent().end(); ++it) {
        if (*it->value == 3) {
            m.remove(it->key);
            break;
        }
    }
    EXPECT_EQ(m.size(), 1u);
    EXPECT_EQ(*m.get(1), 1);

    // Nulling the values before clearing.
    for (auto& e : m.getContent()) e.value = nullptr;
    EXPECT_EQ(m.get(1), nullptr);
    EXPECT_TRUE(m.containsKey(1));
    m.clear();
    EXPECT_TRUE(m.isEmpty());
}

} // namespace
