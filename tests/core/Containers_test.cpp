// The containers' exact semantics: order, duplicates, ownership and renumbering. Callers
// all over the game rely on each of them (first match wins, ids as dense positions).
#include "core/IntMap.h"
#include "core/ObjectList.h"
#include "core/ObjectPair.h"
#include "core/PtrList.h"
#include "core/TwoLevelTable.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// An element with a key that counts its destructions.
struct Counted : ObjectBaseClass {
    // With deaths left null the element goes uncounted, so tests that look just at order need no
    // counter.
    explicit Counted(int key, int* deaths = nullptr) : key(key), deaths(deaths) {}
    ~Counted() override
    {
        if (deaths) {
            ++*deaths;
        }
    }
    int32_t key;
    // Borrowed: the counter has to outlive the element, which is why tests declare it before the
    // list, map or tree that writes to it while being destroyed.
    int* deaths;
};

// Null maps to -1, so a case table can write "nothing handed back" as an ordinary expected key. No
// test stores an element with key -1 where it reads this answer for absence.
int KeyOf(const ObjectBaseClass* e)
{
    return e ? static_cast<const Counted*>(e)->key : -1;
}

// Key callback for the sorted insertions. Unlike KeyOf it does not check for null, so a list
// ordered with it must not hold null elements.
int32_t IntKey(const ObjectBaseClass* e)
{
    return static_cast<const Counted*>(e)->key;
}
// The narrowing is the point: a key of 0x8000 becomes -32768 here and so sorts before 0x7FFF,
// while KeyOf still reports the full 0x8000 for the comparison.
int16_t ShortKey(const ObjectBaseClass* e)
{
    return static_cast<int16_t>(static_cast<const Counted*>(e)->key);
}
// Keys above 127 turn negative: 0xFF reads as -1, so inserting 1, 0xFF, 0 must give 0xFF, 0, 1.
int8_t ByteKey(const ObjectBaseClass* e)
{
    return static_cast<int8_t>(static_cast<const Counted*>(e)->key);
}

std::vector<int> Keys(const PtrListClass& list)
{
    std::vector<int> keys;
    for (ObjectBaseClass* e : list) {
        keys.push_back(KeyOf(e));
    }
    return keys;
}

// (id, key) of every entry in list order.
using Entries = std::vector<std::pair<int32_t, int>>;

Entries EntriesOf(const ObjectListClass& list)
{
    Entries entries;
    auto pos = list.GetHeadPosition();
    while (pos) {
        // A marker no case expects: if GetNext failed to store an id, -99 would show up in the
        // compared entries.
        int32_t id = -99;
        // GetNext answers the entry at pos and moves pos on, becoming null after the last entry,
        // which ends the loop.
        ObjectBaseClass* object = list.GetNext(pos, &id);
        entries.emplace_back(id, KeyOf(object));
    }
    return entries;
}

// ---- ordered insertions ----

enum class Insert { ByInt, ByShort, ByByte, AfterGreaterByte };

// One insertion rule with the keys fed to it and the resulting order from head to tail. Both
// parameterized tests below run the same table, the second one skipping the forms that have no
// index.
struct OrderCase {
    const char* name;
    Insert insert;
    std::vector<int> keys; // inserted in this order
    std::vector<int> expected;
};

// The sorted forms put a new element before the first greater one, so equal keys keep their
// arrival order. The after-greater form puts it right behind the first greater one, or at the tail
// when there is none. For 5, 3, 4, 6: 3 goes behind 5, 4 also goes behind 5 and so ahead of 3, and
// 6 finds nothing greater and ends last, giving 5, 4, 3, 6.
const OrderCase kOrderCases[] = {
    {"IntEqualKeysGoBehind", Insert::ByInt, {5, 3, 5}, {3, 5, 5}},
    {"IntDescending", Insert::ByInt, {9, 7, 1}, {1, 7, 9}},
    {"ShortEqualKeysGoBehind", Insert::ByShort, {2, 2, 1, 2}, {1, 2, 2, 2}},
    {"ShortIsSigned", Insert::ByShort, {0x7FFF, 0x8000}, {0x8000, 0x7FFF}},
    {"ByteIsSigned", Insert::ByByte, {1, 0xFF, 0}, {0xFF, 0, 1}},
    {"AfterGreaterOnFive", Insert::AfterGreaterByte, {5, 3}, {5, 3}},
    {"AfterGreaterThenFour", Insert::AfterGreaterByte, {5, 3, 4}, {5, 4, 3}},
    {"AfterGreaterThenSixAtTail", Insert::AfterGreaterByte, {5, 3, 4, 6}, {5, 4, 3, 6}},
};

class PtrListOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(PtrListOrder, Inserts)
{
    const OrderCase& c = GetParam();
    PtrListClass list;
    for (int k : c.keys) {
        // The list takes over the element and deletes it in its destructor, so the test has no
        // cleanup of its own.
        auto* e = new Counted(k);
        switch (c.insert) {
        case Insert::ByInt:
            list.InsertSortedByInt(e, IntKey);
            break;
        case Insert::ByShort:
            list.InsertSortedByShort(e, ShortKey);
            break;
        case Insert::ByByte:
            list.InsertSortedByByte(e, ByteKey);
            break;
        case Insert::AfterGreaterByte:
            list.InsertAfterGreaterByte(e, ByteKey);
            break;
        }
    }
    EXPECT_EQ(Keys(list), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PtrListOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first-greater index inserts where the list's walks do: the table's cases, then long
// runs of few distinct keys (ties everywhere, both ends of the byte range) in both forms,
// with the index reset between runs on one list.
TEST_P(PtrListOrder, IndexInsertsAsTheWalk)
{
    const OrderCase& c = GetParam();
    // The index works on signed byte keys, so the int and short cases have nothing to compare and
    // pass at once.
    if (c.insert != Insert::ByByte && c.insert != Insert::AfterGreaterByte) {
        return;
    }
    PtrListClass list;
    // The index is tied to this list and inserts into it, so it is declared after the list and
    // destroyed before it.
    FirstGreaterByteIndexClass index(list);
    for (int k : c.keys) {
        if (c.insert == Insert::ByByte) {
            index.InsertSorted(new Counted(k), static_cast<int8_t>(k));
        } else {
            // The key is passed beside the element rather than read through a callback, so the
            // caller must hand over the same byte the walk would have read.
            index.InsertAfterGreater(new Counted(k), static_cast<int8_t>(k));
        }
    }
    EXPECT_EQ(Keys(list), c.expected);
}

TEST(FirstGreaterByteIndex, InsertsAsTheWalkWithTies)
{
    // The first set reaches both ends of the signed byte range, where a search for "greater than
    // 127" must find nothing. The second repeats two of its keys to make ties frequent, and the
    // third is nothing but ties.
    const int kKeySets[][5] = {{-128, -127, 0, 126, 127}, {-3, -3, 4, 4, 9}, {1, 1, 1, 1, 1}};
    // A fixed seed makes the sequence repeat exactly, so a failing run can be reproduced. It
    // carries on across runs and key sets, which gives them different sequences.
    uint32_t seed = 12345;
    for (const bool sorted : {true, false}) {
        for (const auto& keys : kKeySets) {
            PtrListClass walked;
            PtrListClass indexed;
            FirstGreaterByteIndexClass index(indexed);
            for (int run = 0; run < 3; ++run) {
                // The list is emptied directly, not through the index, so Reset has to follow
                // before the index is used again. The second and third runs check that nothing of
                // the previous run still steers the insertions.
                walked.DeleteAll();
                indexed.DeleteAll();
                index.Reset();
                for (int i = 0; i < 400; ++i) {
                    seed = seed * 1103515245u + 12345u;
                    // The high half of the generator's state is used because the low bits of such
                    // a generator repeat after very short periods.
                    const int k = keys[(seed >> 16) % 5];
                    // Each element's own number is its place in the run: the order of ties shows.
                    auto* w = new Counted((k + 128) * 1000 + i);
                    // Each list needs an element of its own, since both delete what they hold. The
                    // number packs sort key and place: k = -3 at i = 7 gives 125 * 1000 + 7 =
                    // 125007, and 125007 / 1000 - 128 is -3 again. This works while i stays below
                    // 1000.
                    auto* e = new Counted((k + 128) * 1000 + i);
                    const auto key = static_cast<int8_t>(k);
                    if (sorted) {
                        walked.InsertSortedByByte(w, [](const ObjectBaseClass* o) {
                            return static_cast<int8_t>(static_cast<const Counted*>(o)->key / 1000 - 128);
                        });
                        // The key is given as k itself; the walk's callback recovers the same
                        // value from the packed number.
                        index.InsertSorted(e, key);
                    } else {
                        walked.InsertAfterGreaterByte(w, [](const ObjectBaseClass* o) {
                            return static_cast<int8_t>(static_cast<const Counted*>(o)->key / 1000 - 128);
                        });
                        index.InsertAfterGreater(e, key);
                    }
                }
                // Both lists got the same numbers in the same sequence, and a number is not
                // repeated within a run, so equal vectors mean equal positions even among tied
                // keys.
                ASSERT_EQ(Keys(indexed), Keys(walked)) << (sorted ? "sorted" : "after greater") << ", keys "
                                                       << keys[0] << ".." << keys[4] << ", run " << run;
            }
        }
    }
}

// ---- pointer list: insertion forms and ownership ----

TEST(PtrList, InsertionFormsAndDuplicates)
{
    PtrListClass list;
    auto* a = new Counted(1);
    auto* b = new Counted(2);
    // Add answers a position, which lets the next line tell "found the existing entry" from "added
    // another one". AddNew answers 1 or 0 instead.
    auto posA = list.Add(a);
    EXPECT_EQ(list.Add(a), posA) << "Add answers the first occurrence";
    EXPECT_EQ(list.AddNew(a), 0);
    EXPECT_EQ(list.AddNew(b), 1);
    list.Append(a); // duplicates allowed
    // At this point the list is a, b, a; putting b in front makes 2, 1, 2, 1, so both elements are
    // listed twice and the removals below can show which occurrence goes.
    list.AddHead(b);
    EXPECT_EQ(Keys(list), (std::vector<int>{2, 1, 2, 1}));
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.Remove(b), b) << "the first occurrence from the head goes";
    EXPECT_EQ(Keys(list), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(list.Detach(a), a);
    EXPECT_EQ(Keys(list), (std::vector<int>{2, 1}));
    // Lives on the stack, so it must not end up in the list, whose destructor would delete it.
    Counted stranger(7);
    EXPECT_EQ(list.Remove(&stranger), nullptr);
    // The list still refers to both elements. It must let go of them before the deletes below, or
    // its destructor would delete them a second time.
    list.RemoveAll();
    EXPECT_EQ(list.HasItems(), 0);
    delete a;
    delete b;
}

// A position counted from the head with the key found there. Positions outside 0 to 2 must answer
// null and leave the list unchanged.
struct IndexCase {
    const char* name;
    int index;
    int expectedKey; // -1: absent
};

const IndexCase kIndexCases[] = {
    {"Head", 0, 10}, {"Middle", 1, 11}, {"Tail", 2, 12}, {"PastTheEnd", 3, -1}, {"Negative", -1, -1},
};

class PtrListIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(PtrListIndex, GetAtAndRemoveAt)
{
    const IndexCase& c = GetParam();
    PtrListClass list;
    for (int k : {10, 11, 12}) {
        list.AddTail(new Counted(k));
    }
    EXPECT_EQ(KeyOf(list.GetAt(c.index)), c.expectedKey);
    // Removal hands the element back undeleted, so the test deletes it; for an absent position
    // that is a delete of null, which does nothing.
    ObjectBaseClass* removed = list.RemoveAt(c.index);
    EXPECT_EQ(KeyOf(removed), c.expectedKey);
    // An expected key below 0 marks an absent position, where the three elements stay; otherwise
    // one is gone.
    EXPECT_EQ(list.GetCount(), c.expectedKey < 0 ? 3 : 2);
    delete removed;
}

INSTANTIATE_TEST_SUITE_P(Cases, PtrListIndex, ::testing::ValuesIn(kIndexCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PtrList, OnlyDestructorAndDeleteAllDelete)
{
    int deaths = 0;
    {
        PtrListClass list;
        auto* a = new Counted(1, &deaths);
        list.AddTail(a);
        list.AddTail(new Counted(2, &deaths));
        list.AddTail(nullptr); // an absent element is skipped, not deleted
        // From here the element belongs to the test. The count stays 0 until the explicit delete
        // raises it to 1, and DeleteAll then adds the one remaining element to make 2.
        EXPECT_EQ(list.RemoveAt(0), a);
        EXPECT_EQ(deaths, 0);
        delete a;
        EXPECT_EQ(deaths, 1);
        list.DeleteAll();
        EXPECT_EQ(deaths, 2);
        EXPECT_EQ(list.HasItems(), 0);
        // Left in the list on purpose: the third death can come from nowhere but the list's
        // destructor at the end of the block.
        list.AddTail(new Counted(3, &deaths));
    }
    EXPECT_EQ(deaths, 3);
}

TEST(PtrList, IterationSurvivesRemovingTheAnsweredElement)
{
    PtrListClass list;
    for (int k : {1, 2, 3}) {
        list.AddTail(new Counted(k));
    }
    auto pos = list.GetHeadPosition();
    while (pos) {
        ObjectBaseClass* e = list.GetNext(pos);
        if (KeyOf(e) == 2) {
            // Deleting is possible in mid-walk because GetNext has already moved pos to the
            // following entry. Removing an entry that pos still pointed at would break the walk.
            delete list.Remove(e);
        }
    }
    EXPECT_EQ(Keys(list), (std::vector<int>{1, 3}));
    PtrListClass::Position end = nullptr;
    EXPECT_EQ(list.GetNext(end), nullptr) << "past the end answers null";
}

// ---- id-keyed list: each case starts from its ids holding keys 10, 11, ... in order ----

enum class ListOp { Remove, RemoveAndRenumber, InsertAt, ShiftIdsAbove };

// The starting ids may repeat or be negative; the object at place i carries key 10 + i, so an
// entry can be recognised after its id has changed.
struct ListCase {
    const char* name;
    std::vector<int32_t> ids;
    ListOp op;
    int32_t id;
    int expectedResult; // key of the handed-back object (-1 absent), or InsertAt's 0/1
    Entries expected;
};

// Must stay above the case table: objects at namespace scope in one file are initialized in order
// of definition, and the table copies this vector.
const std::vector<int32_t> kDense = {0, 1, 2, 3};

// Expected entries are in list order, which need not be id order. InsertAt at 2 raises id 3 to 4
// in place, then the new object (99) stands under 2 and the old holder of 2 (key 12) behind it
// under 3, both at the tail. ShiftIdsAbove is strict: with id 1, entry 1 keeps its id while 2 and
// 3 become 3 and 4.
const ListCase kListCases[] = {
    {"RemoveFirstMatch", {0, 2, 2}, ListOp::Remove, 2, 11, {{0, 10}, {2, 12}}},
    {"RemoveAbsentId", kDense, ListOp::Remove, 9, -1, {{0, 10}, {1, 11}, {2, 12}, {3, 13}}},
    {"RenumberClosesTheGap", kDense, ListOp::RemoveAndRenumber, 1, 11, {{0, 10}, {1, 12}, {2, 13}}},
    // The ids above are lowered whether or not an entry had the id.
    {"RenumberAbsentIdStillLowers",
     {0, 1, 3, 4},
     ListOp::RemoveAndRenumber,
     2,
     -1,
     {{0, 10}, {1, 11}, {2, 12}, {3, 13}}},
    {"RenumberAbsentIdAboveAll",
     kDense,
     ListOp::RemoveAndRenumber,
     42,
     -1,
     {{0, 10}, {1, 11}, {2, 12}, {3, 13}}},
    // Ids compare unsigned: -1 lies above every other id.
    {"RenumberNegativeIdIsAboveAll",
     {0, -1, 2, 3},
     ListOp::RemoveAndRenumber,
     2,
     12,
     {{0, 10}, {-2, 11}, {2, 13}}},
    {"InsertAtTwo", kDense, ListOp::InsertAt, 2, 1, {{0, 10}, {1, 11}, {4, 13}, {2, 99}, {3, 12}}},
    {"InsertAtAbsentIdFails", kDense, ListOp::InsertAt, 7, 0, {{0, 10}, {1, 11}, {2, 12}, {3, 13}}},
    {"ShiftIdsAboveOne", kDense, ListOp::ShiftIdsAbove, 1, -1, {{0, 10}, {1, 11}, {3, 12}, {4, 13}}},
};

class ObjectListOps : public ::testing::TestWithParam<ListCase> {};

TEST_P(ObjectListOps, Apply)
{
    const ListCase& c = GetParam();
    ObjectListClass list;
    for (size_t i = 0; i < c.ids.size(); ++i) {
        ASSERT_EQ(list.Add(c.ids[i], new Counted(10 + static_cast<int>(i))), 1);
    }
    // ShiftIdsAbove answers nothing, so its case keeps this -1 and expects it.
    int result = -1;
    switch (c.op) {
    case ListOp::Remove: {
        ObjectBaseClass* o = list.Remove(c.id);
        result = KeyOf(o);
        delete o;
        break;
    }
    case ListOp::RemoveAndRenumber: {
        ObjectBaseClass* o = list.RemoveAndRenumber(c.id);
        result = KeyOf(o);
        delete o;
        break;
    }
    case ListOp::InsertAt: {
        auto* x = new Counted(99);
        result = list.InsertAt(c.id, x);
        // An insertion that fails does not take the object, so it still belongs to the test.
        if (!result) {
            delete x;
        }
        break;
    }
    case ListOp::ShiftIdsAbove:
        list.ShiftIdsAbove(c.id);
        break;
    }
    EXPECT_EQ(result, c.expectedResult);
    EXPECT_EQ(EntriesOf(list), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ObjectListOps, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectList, DuplicatesAndFirstMatch)
{
    ObjectListClass list;
    auto* x = new Counted(1);
    auto* y = new Counted(2);
    ASSERT_EQ(list.Add(5, x), 1);
    // The object decides, not the id: the call adds no entry under 6 and leaves the entry under 5
    // as it was, as the lookups of 6 below confirm.
    EXPECT_EQ(list.Add(6, x), 0) << "the same object twice keeps one entry, even under another id";
    ASSERT_EQ(list.Add(5, y), 1) << "two objects under one id are both kept";
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.Find(5), x) << "the first added wins";
    EXPECT_EQ(list.Find(6), nullptr);
    EXPECT_EQ(list.Contains(5), 1);
    EXPECT_EQ(list.Contains(6), 0);
    EXPECT_EQ(list.ContainsObject(y), 1);
    EXPECT_EQ(list.GetIdOf(y), 5);
    Counted stranger(0);
    EXPECT_EQ(list.GetIdOf(&stranger), -1);
    // Two entries are present, so the new one gets id 2, although the ids in use are both 5.
    // Append does not look for a free id.
    EXPECT_EQ(list.Append(new Counted(3)), 1);
    EXPECT_EQ(EntriesOf(list), (Entries{{5, 1}, {5, 2}, {2, 3}})) << "Append takes the count as id";
    EXPECT_EQ(list.Remove(5), x);
    EXPECT_EQ(list.Find(5), y);
    // Just the removed object is deleted here; the other two are still listed and go with the
    // list.
    delete x;
}

// Lists long enough to be looked up through their index, changed by every operation in a
// random order with many duplicate ids: after each change every id finds the entry that a
// walk from the head finds first, and the count is the walk's. The ids are small and dense
// (all in the index's array), or mixed with negative and far ids (kept beside it), some
// only added after the index was made, beyond its array.
class ObjectListIndex : public ::testing::TestWithParam<std::vector<int32_t>> {};

TEST_P(ObjectListIndex, FindsWhatTheWalkFindsFirst)
{
    std::vector<int32_t> ids = GetParam();
    uint32_t seed = 77;
    // Draws a number from 0 to n - 1 from a generator with a fixed start, so a failing step number
    // always means the same history. It advances the shared seed, so adding or reordering a draw
    // changes everything after it.
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 16) % n);
    };
    ObjectListClass list;
    // The reference answer: a plain walk that uses no lookup by id, so it stays independent of
    // whatever speeds up Find.
    auto walkFind = [&list](int32_t id) -> ObjectBaseClass* {
        ObjectListClass::Position pos = list.GetHeadPosition();
        while (pos) {
            int32_t at = -1;
            ObjectBaseClass* object = list.GetNext(pos, &at);
            if (at == id) {
                return object;
            }
        }
        return nullptr;
    };
    auto walkCount = [&list] {
        int n = 0;
        for (ObjectListClass::Position pos = list.GetHeadPosition(); pos; list.GetNext(pos)) {
            ++n;
        }
        return n;
    };
    for (int step = 0; step < 3000; ++step) {
        // The later ids join the draw once the list is long enough to have made its index.
        const size_t drawn = step < 300 ? ids.size() / 2 : ids.size();
        // The id is drawn before the operation, and for every operation, whether or not the list
        // has an entry under it. Absent ids are part of what is tested.
        const int32_t id = ids[static_cast<size_t>(next(static_cast<uint32_t>(drawn)))];
        // The first 600 steps draw from 0 to 2 and so just add, building a list of 600 entries.
        // After that three draws in nine add, three remove, and the rest insert, shift ids, or run
        // the default branch.
        switch (next(step < 600 ? 3 : 9)) {
        case 0:
        case 1:
        case 2:
            list.Add(id, new Counted(id));
            break;
        case 3:
        case 4:
            // Removal may find no entry and answer null, which delete accepts.
            delete list.Remove(id);
            break;
        case 5:
            delete list.RemoveAndRenumber(id);
            break;
        case 6: {
            auto* object = new Counted(id);
            if (!list.InsertAt(id, object)) {
                delete object; // no entry of the id: the list did not take it
            }
            break;
        }
        case 7:
            list.ShiftIdsAbove(id);
            break;
        default:
            // One default draw in twenty empties the list, so later steps also cover growing again
            // from nothing. The others try to list an existing object under a second id.
            if (next(20) == 0) {
                // The objects come back to the test, which deletes them.
                std::vector<ObjectBaseClass*> objects;
                // The pointers are collected first because RemoveAll drops the entries without
                // deleting the objects, and they could not be reached afterwards.
                for (ObjectListClass::Position pos = list.GetHeadPosition(); pos;) {
                    objects.push_back(list.GetNext(pos));
                }
                list.RemoveAll();
                for (ObjectBaseClass* o : objects) {
                    delete o;
                }
            } else if (ObjectBaseClass* listed = list.Find(id)) {
                EXPECT_EQ(list.Add(id + 1, listed), 0) << "an object is listed once";
            }
            break;
        }
        ASSERT_EQ(list.GetCount(), walkCount()) << "step " << step;
        for (int32_t probe : ids) {
            // Renumbering moves ids by one, so the neighbours of each id are probed too. An entry
            // still filed under its former id, or missing from its new one, shows here.
            for (int32_t near = probe - 1; near <= probe + 1; ++near) {
                ASSERT_EQ(list.Find(near), walkFind(near)) << "step " << step << ", id " << near;
            }
        }
    }
    EXPECT_GE(list.GetCount(), 0);
}

// The upper end is excluded: 0 and 40 give the ids 0 to 39, and equal bounds give an empty vector.
std::vector<int32_t> IdRange(int32_t from, int32_t to)
{
    std::vector<int32_t> ids;
    for (int32_t id = from; id < to; ++id) {
        ids.push_back(id);
    }
    return ids;
}

std::vector<int32_t> MixedIds()
{
    // First half: 0 to 19 and two far ids; second half: negative, just past the array, far.
    std::vector<int32_t> ids = IdRange(0, 20);
    ids.insert(ids.end(), {5000, 100000});
    const std::vector<int32_t> later = {-3,     -2,     -1, 20, 21, 22, 23, 150, 151, 5001,
                                        100001, 100002, 30, 31, 32, 33, 34, 35,  36,  37};
    ids.insert(ids.end(), later.begin(), later.end());
    return ids;
}

// With the dense range, the first 300 steps draw from 0 to 19, the first half of its 40 ids; 20 to
// 39 join afterwards.
INSTANTIATE_TEST_SUITE_P(Ids, ObjectListIndex, ::testing::Values(IdRange(0, 40), MixedIds()));

TEST(ObjectList, OwnershipOfObjects)
{
    int deaths = 0;
    // Created outside the block so it can outlive the list. RemoveAll must release it untouched,
    // or the final delete would be a second one.
    auto* kept = new Counted(1, &deaths);
    {
        ObjectListClass list;
        list.Add(0, kept);
        list.RemoveAll();
        EXPECT_EQ(deaths, 0) << "RemoveAll hands the objects back";
        EXPECT_EQ(list.GetCount(), 0);
        list.Add(0, new Counted(2, &deaths));
        // An entry without an object: the list's destructor has to get past it, and the count of 1
        // still comes from the element under id 0.
        list.Add(1, nullptr);
    }
    EXPECT_EQ(deaths, 1) << "the destructor deletes the objects the entries hold";
    delete kept;
}

TEST(ObjectList, GetNextPastTheEndStoresNoId)
{
    ObjectListClass list;
    ObjectListClass::Position pos = list.GetHeadPosition();
    // The position of an empty list's head is null, so there is no id to report and the caller's
    // variable must keep its 77.
    int32_t id = 77;
    EXPECT_EQ(list.GetNext(pos, &id), nullptr);
    EXPECT_EQ(id, 77);
}

// ---- two-level table ----

TEST(TwoLevelTable, RowsAndColumns)
{
    TwoLevelTableClass table;
    EXPECT_EQ(table.GetColumnCount(3), -1) << "missing row";
    EXPECT_EQ(table.HasRow(3), 0);
    ASSERT_EQ(table.AddRow(3), 1);
    EXPECT_EQ(table.GetColumnCount(3), 0) << "empty row";
    EXPECT_EQ(table.Put(4, 1, nullptr), 0) << "no such row";
    auto* item = new Counted(1);
    EXPECT_EQ(table.Put(3, 7, item), 1);
    // The row already lists this object under 7, so nothing is filed under 8, yet the call reports
    // success. A caller cannot take 1 to mean that the column now exists.
    EXPECT_EQ(table.Put(3, 8, item), 1) << "1 even when the item was not added again";
    EXPECT_EQ(table.GetColumnCount(3), 1);
    EXPECT_EQ(table.Get(3, 7), item);
    EXPECT_EQ(table.Get(3, 8), nullptr);
    EXPECT_EQ(table.Get(5, 7), nullptr);
    // The new row is counted but stands behind the first row 3, and lookups stop at the first
    // match, so the column count is still that of the old row.
    ASSERT_EQ(table.AddRow(3), 1);
    EXPECT_EQ(table.GetRowCount(), 2);
    EXPECT_EQ(table.GetColumnCount(3), 1) << "a second row of one id is never found";
}

TEST(TwoLevelTable, DeleteAllRowsDeletesTheItemsAndLeavesTheTableUsable)
{
    int deaths = 0;
    TwoLevelTableClass table;
    table.AddRow(1);
    table.AddRow(1); // the second row of one id goes too
    table.AddRow(2);
    table.Put(1, 0, new Counted(1, &deaths));
    table.Put(2, 0, new Counted(2, &deaths));
    table.Put(2, 1, new Counted(3, &deaths));
    table.DeleteAllRows();
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_EQ(table.Get(2, 1), nullptr);
    // A second call on an empty table must do nothing; the row added next shows that the table
    // still accepts rows and items.
    table.DeleteAllRows();
    ASSERT_EQ(table.AddRow(2), 1);
    EXPECT_EQ(table.Put(2, 0, new Counted(4, &deaths)), 1);
    EXPECT_EQ(table.GetColumnCount(2), 1);
}

// ---- pair, map and tree: deletion through virtual destructors ----

TEST(ObjectPair, MarkDeletedThroughItsDestructor)
{
    int deaths = 0;
    auto* pair = new ObjectPairClass;
    // On the stack, so the pair must not delete it. The counter is declared before it because this
    // element's own destructor also adds to it at the end of the test.
    Counted unit(0, &deaths);
    pair->object = &unit;
    pair->mark = new Counted(1, &deaths);
    // Deleted through the base type, so the mark is reached solely because the destructor is
    // virtual.
    delete static_cast<ObjectBaseClass*>(pair);
    EXPECT_EQ(deaths, 1) << "the mark goes, the paired object stays";
}

TEST(IntMap, ValuesDeletedThroughTheirDestructors)
{
    int deaths = 0;
    {
        IntMapClass map;
        map.Set(1, new Counted(1, &deaths));
        map.Set(2, new Counted(2, &deaths));
        map.DeleteAll();
        EXPECT_EQ(deaths, 2);
        EXPECT_EQ(map.GetCount(), 0);
        map.Set(3, new Counted(3, &deaths));
        auto* kept = new Counted(4, &deaths);
        map.Set(4, kept);
        // RemoveValue takes the entry out without deleting the value, so the explicit delete
        // brings the count from 2 to 3. The value under key 3 is still there for the destructor,
        // which makes 4.
        EXPECT_EQ(map.RemoveValue(kept), kept);
        delete kept;
        EXPECT_EQ(deaths, 3);
    }
    EXPECT_EQ(deaths, 4) << "the destructor deletes what is left";
}

TEST(IntMap, FindsAndUniqueAdds)
{
    IntMapClass map;
    auto* a = new Counted(1);
    EXPECT_EQ(map.AddUnique(7, a), 1);
    // The value is looked for under every key, so a free key 8 is not enough. The refusal leaves
    // the entry under 7 as it was.
    EXPECT_EQ(map.AddUnique(8, a), 0) << "the value is stored under some key already";
    EXPECT_EQ(map.Find(7), a);
    EXPECT_EQ(map.Find(8), nullptr);
    EXPECT_EQ(map.KeyOf(a), 7);
    EXPECT_EQ(map.ContainsValue(a), 1);
    Counted stranger(0);
    EXPECT_EQ(map.KeyOf(&stranger), -1);
    EXPECT_EQ(map.RemoveKey(7), a);
    // The first removal took the entry away without deleting the value, so the same key now
    // answers null.
    EXPECT_EQ(map.RemoveKey(7), nullptr);
    delete a;
}

// The name gives the side of k whose keys move and their direction; k itself does not shift. The
// two dropping forms first take out the entry at k, which makes room for the neighbour moving onto
// it: with k = 2, below-up drops 12 and moves keys 0 and 1 to 1 and 2, while 3 stays.
enum class Renumbering { BelowUpDropping, BelowDown, AboveUp, AboveDownDropping };

struct RenumberCase {
    const char* name;
    Renumbering op;
    int32_t k;
    int droppedKey;                                // key (value) handed back, -1 none
    std::vector<std::pair<int32_t, int>> expected; // (map key, value key) ascending
};

// Each starts from keys 0..3 holding values 10..13.
const RenumberCase kRenumberCases[] = {
    {"BelowUpDropsK", Renumbering::BelowUpDropping, 2, 12, {{1, 10}, {2, 11}, {3, 13}}},
    {"BelowDown", Renumbering::BelowDown, 2, -1, {{-1, 10}, {0, 11}, {2, 12}, {3, 13}}},
    {"AboveUp", Renumbering::AboveUp, 1, -1, {{0, 10}, {1, 11}, {3, 12}, {4, 13}}},
    {"AboveDownDropsK", Renumbering::AboveDownDropping, 1, 11, {{0, 10}, {1, 12}, {2, 13}}},
    {"AboveDownAbsentK", Renumbering::AboveDownDropping, 9, -1, {{0, 10}, {1, 11}, {2, 12}, {3, 13}}},
};

class IntMapRenumber : public ::testing::TestWithParam<RenumberCase> {};

TEST_P(IntMapRenumber, Apply)
{
    const RenumberCase& c = GetParam();
    IntMapClass map;
    for (int k = 0; k < 4; ++k) {
        map.Set(k, new Counted(10 + k));
    }
    ObjectBaseClass* dropped = nullptr;
    switch (c.op) {
    case Renumbering::BelowUpDropping:
        dropped = map.ShiftBelowUpDropping(c.k);
        break;
    case Renumbering::BelowDown:
        map.ShiftBelowDown(c.k);
        break;
    case Renumbering::AboveUp:
        map.ShiftAboveUp(c.k);
        break;
    case Renumbering::AboveDownDropping:
        dropped = map.ShiftAboveDownDropping(c.k);
        break;
    }
    EXPECT_EQ(KeyOf(dropped), c.droppedKey);
    // The dropped value comes back undeleted and belongs to the caller; it is null for the
    // non-dropping forms and for an absent k.
    delete dropped;
    std::vector<std::pair<int32_t, int>> got;
    // The expected pairs are written in ascending key order, so this comparison also checks the
    // order in which Keys answers.
    for (int32_t key : map.Keys()) {
        got.emplace_back(key, KeyOf(map.Find(key)));
    }
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, IntMapRenumber, ::testing::ValuesIn(kRenumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyTree, PathsNodesAndLeaves)
{
    int deaths = 0;
    // An entry is addressed by a path: its length and one key per level, counted down from the
    // root. So (2, {0, 1}) is the entry with key 1 inside the node with key 0.
    KeyTreeClass tree;
    const int32_t n0[] = {0};
    const int32_t l00[] = {0, 0};
    const int32_t l01[] = {0, 1};
    const int32_t l02[] = {0, 2};
    const int32_t deep[] = {0, 5, 1};
    // Offered just to calls that must refuse it. It is on the stack, so a tree that took it would
    // later delete something it must not.
    Counted orphan(0);
    EXPECT_EQ(tree.AddLeaf(2, l00, &orphan), 0) << "a node on the way is missing";
    ASSERT_EQ(tree.AddNode(1, n0), 1);
    EXPECT_EQ(tree.AddNode(1, n0), 0) << "the key is taken";
    ASSERT_EQ(tree.AddLeaf(2, l00, new Counted(1, &deaths)), 1);
    ASSERT_EQ(tree.InsertLeafBefore(2, l00, new Counted(2, &deaths)), 1);
    EXPECT_EQ(KeyOf(tree.Find(2, l00)), 2) << "the new leaf takes the key";
    EXPECT_EQ(KeyOf(tree.Find(2, l01)), 1) << "the old one moves to key + 1";
    EXPECT_EQ(tree.InsertLeafBefore(2, l02, &orphan), 0) << "no entry at key 2";
    // The new empty node takes key 1 and pushes the old leaf there to key 2. Node 0 now holds leaf
    // 2, the empty node and leaf 1, in that order.
    ASSERT_EQ(tree.InsertNodeAfter(2, l00), 1);
    EXPECT_EQ(tree.ChildCount(2, l01), 0) << "a new node after key 0";
    EXPECT_EQ(KeyOf(tree.Find(2, l02)), 1);
    EXPECT_EQ(tree.ChildCount(1, n0), 3);
    // A path of length 0 names the root, so no key array is needed.
    EXPECT_EQ(tree.ChildCount(0, nullptr), 1) << "the root";
    EXPECT_EQ(tree.ChildCount(2, l02), -1) << "a leaf is not a node";
    EXPECT_EQ(tree.Exists(3, deep), 0);

    // Taking a leaf closes the gap: the node moves from key 1 to 0 and the last leaf from 2 to 1.
    // That is why the following calls meet a node at the same path.
    ObjectBaseClass* taken = tree.TakeLeaf(2, l00);
    EXPECT_EQ(KeyOf(taken), 2);
    delete taken;
    EXPECT_EQ(tree.TakeLeaf(2, l00), nullptr) << "a node is not taken as a leaf";
    ASSERT_EQ(tree.Delete(2, l00), 1) << "the node at key 0 (after the renumbering)";
    EXPECT_EQ(KeyOf(tree.Find(2, l00)), 1);
    EXPECT_EQ(tree.ChildCount(1, n0), 1);
    EXPECT_EQ(deaths, 1);
    // Leaf 1 is the one entry left under the node. It is deleted with it and raises the count from
    // 1, which was the leaf the test deleted itself, to 2.
    ASSERT_EQ(tree.Delete(1, n0), 1) << "a node goes with its subtree";
    EXPECT_EQ(deaths, 2);
}

TEST(KeyTree, InsertBeforeAtTheBottomKey)
{
    KeyTreeClass tree;
    // There is no key below this one, so an insertion that reckoned with key - 1 would overflow.
    // The old leaf must move up to INT32_MIN + 1 as it would anywhere else.
    const int32_t lowest[] = {INT32_MIN};
    const int32_t next[] = {INT32_MIN + 1};
    ASSERT_EQ(tree.AddLeaf(1, lowest, new Counted(1)), 1);
    ASSERT_EQ(tree.InsertLeafBefore(1, lowest, new Counted(2)), 1);
    EXPECT_EQ(KeyOf(tree.Find(1, lowest)), 2);
    EXPECT_EQ(KeyOf(tree.Find(1, next)), 1);
    delete tree.TakeLeaf(1, lowest);
    // The same path again: the first take moved the remaining leaf down to the lowest key, so this
    // one removes it.
    delete tree.TakeLeaf(1, lowest);
}

} // namespace
