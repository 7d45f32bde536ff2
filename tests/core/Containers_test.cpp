// The containers' exact semantics: order, duplicates, ownership and renumbering.
#include "core/IntMap.h"
#include "core/ObjectList.h"
#include "core/ObjectPair.h"
#include "core/PtrList.h"
#include "core/TwoLevelTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An element that counts its destructions.
struct Counted : ObjectBaseClass {
    explicit Counted(int key, int* deaths = nullptr) : key(key), deaths(deaths) {}
    ~Counted() override
    {
        if (deaths) {
            ++*deaths;
        }
    }
    int32_t key;
    int* deaths;
};

int32_t IntKey(const ObjectBaseClass* e)
{
    return static_cast<const Counted*>(e)->key;
}
int8_t ByteKey(const ObjectBaseClass* e)
{
    return static_cast<int8_t>(static_cast<const Counted*>(e)->key);
}

std::vector<int> Keys(const PtrListClass& list)
{
    std::vector<int> keys;
    for (ObjectBaseClass* e : list) {
        keys.push_back(static_cast<Counted*>(e)->key);
    }
    return keys;
}

std::vector<int32_t> Ids(const ObjectListClass& list)
{
    std::vector<int32_t> ids;
    auto pos = list.GetHeadPosition();
    while (pos) {
        int32_t id = 0;
        list.GetNext(pos, &id);
        ids.push_back(id);
    }
    return ids;
}

} // namespace

TEST(PtrList, OrderedInsertsPutEqualKeysBehind)
{
    PtrListClass list;
    for (int k : {5, 3, 5}) {
        list.InsertSortedByInt(new Counted(k), IntKey);
    }
    EXPECT_EQ(Keys(list), (std::vector<int>{3, 5, 5}));
}

TEST(PtrList, InsertAfterGreaterByte)
{
    PtrListClass list;
    list.AddTail(new Counted(5));
    list.InsertAfterGreaterByte(new Counted(3), ByteKey);
    EXPECT_EQ(Keys(list), (std::vector<int>{5, 3}));
    list.InsertAfterGreaterByte(new Counted(4), ByteKey);
    EXPECT_EQ(Keys(list), (std::vector<int>{5, 4, 3}));
    list.InsertAfterGreaterByte(new Counted(6), ByteKey);
    EXPECT_EQ(Keys(list), (std::vector<int>{5, 4, 3, 6}));
}

TEST(PtrList, RemoveHandsBackDestructorDeletes)
{
    int deaths = 0;
    {
        PtrListClass list;
        Counted* a = new Counted(1, &deaths);
        list.AddTail(a);
        list.AddTail(new Counted(2, &deaths));
        EXPECT_EQ(list.GetAt(-1), nullptr);
        EXPECT_EQ(list.GetAt(2), nullptr);
        EXPECT_EQ(list.RemoveAt(5), nullptr);
        EXPECT_EQ(list.Remove(a), a);
        EXPECT_EQ(deaths, 0);
        delete a;
    }
    EXPECT_EQ(deaths, 2);
}

TEST(ObjectList, AddFindRenumberInsert)
{
    ObjectListClass list;
    Counted* x = new Counted(9);
    ASSERT_EQ(list.Add(1, x), 1);
    EXPECT_EQ(list.Add(2, x), 0) << "the same object twice keeps one entry";
    Counted* y = new Counted(8);
    list.Add(1, y);
    EXPECT_EQ(list.Find(1), x) << "first added wins";

    ObjectListClass pages;
    for (int i = 0; i < 4; ++i) {
        pages.Append(new Counted(i));
    }
    Counted* inserted = new Counted(99);
    ASSERT_EQ(pages.InsertAt(2, inserted), 1);
    EXPECT_EQ(pages.Find(2), inserted);
    EXPECT_EQ(static_cast<Counted*>(pages.Find(3))->key, 2);
    EXPECT_EQ(static_cast<Counted*>(pages.Find(4))->key, 3);
    EXPECT_EQ(Ids(pages), (std::vector<int32_t>{0, 1, 4, 2, 3}));

    delete pages.RemoveAndRenumber(42);
    EXPECT_EQ(Ids(pages), (std::vector<int32_t>{0, 1, 4, 2, 3}));
    delete pages.RemoveAndRenumber(1);
    EXPECT_EQ(Ids(pages), (std::vector<int32_t>{0, 3, 1, 2}));
}

TEST(TwoLevelTable, ColumnCounts)
{
    TwoLevelTableClass table;
    EXPECT_EQ(table.GetColumnCount(3), -1);
    table.AddRow(3);
    EXPECT_EQ(table.GetColumnCount(3), 0);
    EXPECT_EQ(table.Put(4, 1, nullptr), 0);
    Counted* item = new Counted(1);
    EXPECT_EQ(table.Put(3, 7, item), 1);
    EXPECT_EQ(table.Get(3, 7), item);
    EXPECT_EQ(table.Get(3, 8), nullptr);
}

TEST(ObjectPair, MarkDeletedThroughItsDestructor)
{
    int deaths = 0;
    auto* pair = new ObjectPairClass;
    pair->mark = new Counted(1, &deaths);
    delete pair;
    EXPECT_EQ(deaths, 1);
}

TEST(IntMap, RenumberingsAndKeyTree)
{
    IntMapClass map;
    for (int k = 0; k < 4; ++k) {
        map.Set(k, new Counted(k));
    }
    delete map.ShiftAboveDownDropping(1);
    EXPECT_EQ(map.Keys(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(static_cast<Counted*>(map.Find(1))->key, 2);

    KeyTreeClass tree;
    const int32_t a[] = {0};
    const int32_t b[] = {0, 0};
    const int32_t c[] = {0, 1};
    Counted orphan(0);
    EXPECT_EQ(tree.AddLeaf(2, b, &orphan), 0) << "node on the way is missing";
    ASSERT_EQ(tree.AddNode(1, a), 1);
    ASSERT_EQ(tree.AddLeaf(2, b, new Counted(1)), 1);
    ASSERT_EQ(tree.InsertLeafBefore(2, b, new Counted(2)), 1);
    EXPECT_EQ(static_cast<Counted*>(tree.Find(2, b))->key, 2);
    EXPECT_EQ(static_cast<Counted*>(tree.Find(2, c))->key, 1);
    EXPECT_EQ(tree.ChildCount(1, a), 2);
    ASSERT_EQ(tree.Delete(2, b), 1);
    EXPECT_EQ(static_cast<Counted*>(tree.Find(2, b))->key, 1);
}
