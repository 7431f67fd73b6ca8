// The linked list and the random helpers that several deliverables share.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "llist.h"
#include "randhelp.h"

namespace {

// Static, so its count carries over between tests; a test that reads it has to reset it first.
int g_deleted = 0;
struct CountedNode : CLList {
    using CLList::CLList;
    ~CountedNode() override { ++g_deleted; }
};

// The list as the values its nodes carry, head to tail, checking both links.
std::vector<intptr_t> walk(CLList* any) {
    std::vector<intptr_t> out;
    // prev trails n by one node. It starts as null, so the head must have a null m_pPrev, and it
    // ends on the last node, which must match GetTail.
    CLList* prev = nullptr;
    for (CLList* n = any->GetHead(); n; n = n->m_pNext) {
        EXPECT_EQ(n->m_pPrev, prev);
        out.push_back((intptr_t)n->m_pData);
        prev = n;
    }
    EXPECT_EQ(prev, any->GetTail());
    return out;
}

// Stores a small number in the data pointer itself; walk casts it back, and nothing here
// dereferences it.
void* v(intptr_t i) { return (void*)i; }

}  // namespace

TEST(GamelibLinkedList, InsertAndRemoveAtHeadMiddleTail) {
    CLList a(v(1)), b(v(2)), c(v(3)), d(v(4));
    EXPECT_EQ(a.GetHead(), &a);
    EXPECT_EQ(a.GetTail(), &a);
    a.AddToTail(&c);
    a.Insert(&b);  // between a and c
    c.AddToTail(&d);
    EXPECT_EQ(walk(&c), (std::vector<intptr_t>{1, 2, 3, 4}));

    b.Remove();  // middle
    EXPECT_EQ(walk(&a), (std::vector<intptr_t>{1, 3, 4}));
    // Remove clears both links of the node it takes out, so the node can join a list again, as d
    // does below.
    EXPECT_EQ(b.m_pPrev, nullptr);
    EXPECT_EQ(b.m_pNext, nullptr);
    a.Remove();  // head
    EXPECT_EQ(walk(&d), (std::vector<intptr_t>{3, 4}));
    d.Remove();  // tail
    EXPECT_EQ(walk(&c), (std::vector<intptr_t>{3}));
    c.Remove();  // lone: nothing changes
    EXPECT_EQ(walk(&c), (std::vector<intptr_t>{3}));

    // d was unlinked above and stands alone, so it becomes the head and a the new tail.
    d.Insert(&a);  // insert after a lone tail
    EXPECT_EQ(walk(&a), (std::vector<intptr_t>{4, 1}));
}

TEST(GamelibLinkedList, FlushFromMiddleAndDeleteLinked) {
    g_deleted = 0;
    int payload = 7;
    CLList keep(&payload);
    // The counted nodes come from the heap because FlushList deletes them. It is called on the
    // middle node, which lives on the stack and must survive: one node before it and two after it
    // give the count of 3.
    CLList* first = new CountedNode(v(1));
    first->AddToTail(&keep);
    keep.AddToTail(new CountedNode(v(3)));
    keep.AddToTail(new CountedNode(v(4)));
    keep.FlushList();
    EXPECT_EQ(g_deleted, 3);
    EXPECT_EQ(keep.m_pPrev, nullptr);
    EXPECT_EQ(keep.m_pNext, nullptr);
    // The flush must leave the data that a node points to alone.
    EXPECT_EQ(payload, 7);

    // Deleting a node still in a list unlinks it first.
    CLList x(v(1)), z(v(3));
    CLList* y = new CLList(v(2));
    x.AddToTail(y);
    x.AddToTail(&z);
    delete y;
    EXPECT_EQ(walk(&z), (std::vector<intptr_t>{1, 3}));
    // Unlinks x from z, so neither stack node points at the other when they are destroyed.
    x.Remove();
}

TEST(GamelibLinkedList, RuntimeClass) {
    CObject* o = RUNTIME_CLASS(CLList)->CreateObject();
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->IsKindOf(RUNTIME_CLASS(CLList)));
    EXPECT_STREQ(o->GetRuntimeClass()->m_lpszClassName, "CLList");
    delete o;
}

TEST(GamelibRandom, RangeWithoutDrawing) {
    CRandom r;
    // Uses up the one-time seeding, which would otherwise override the fixed seeds set below.
    r.RandomInRange(0, 1);  // seeds once
    std::srand(42);
    int expected = std::rand();
    std::srand(42);
    EXPECT_EQ(r.RandomInRange(3, 3), 3);
    EXPECT_EQ(r.RandomInRange(5, 2), 5);
    // The first number after seed 42 is still waiting, which shows that neither the empty range
    // nor the reversed one drew from the generator.
    EXPECT_EQ(std::rand(), expected);
    for (int i = 0; i < 500; ++i) {
        int x = r.RandomInRange(-2, 4);
        EXPECT_GE(x, -2);
        EXPECT_LE(x, 4);
    }
}

TEST(GamelibRandom, DistinctDrawsAndShuffles) {
    CRandom r;
    struct Case {
        int n, k, expected;
    };
    // Asking for 9 out of 4 yields 4, and asking for 3 out of 0 writes nothing.
    for (Case c : {Case{4, 4, 4}, Case{4, 9, 4}, Case{5, 2, 2}, Case{1, 1, 1}, Case{0, 3, 0}}) {
        for (int round = 0; round < 50; ++round) {
            int out[16];
            // A draw is at least 0, so -1 marks a slot that was not written.
            std::fill(std::begin(out), std::end(out), -1);
            r.ChooseDistinct(c.n, c.k, out);
            std::vector<int> got(out, out + c.expected);
            std::sort(got.begin(), got.end());
            EXPECT_TRUE(std::adjacent_find(got.begin(), got.end()) == got.end());
            for (int x : got) {
                EXPECT_GE(x, 0);
                EXPECT_LT(x, c.n);
            }
            EXPECT_EQ(out[c.expected], -1);  // nothing written past m
        }
    }
    // One shuffle may return the original order by chance, so it is enough that one round of the
    // 50 differs.
    bool moved = false;
    for (int round = 0; round < 50; ++round) {
        SHORT a[10] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
        EXPECT_EQ(r.ShuffleArray(a, 10, 10), 0);
        std::vector<SHORT> got(a, a + 10);
        if (got != std::vector<SHORT>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}) moved = true;
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, (std::vector<SHORT>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
        // A selection: distinct elements of the array, the rest untouched.
        int b[6] = {5, 6, 7, 8, 9, 10};
        // Picks 3 of the 6 into the front.
        r.ShuffleArray(b, 6, 3);
        std::vector<int> sel(b, b + 3);
        std::sort(sel.begin(), sel.end());
        EXPECT_TRUE(std::adjacent_find(sel.begin(), sel.end()) == sel.end());
        EXPECT_GE(sel.front(), 5);
        EXPECT_LE(sel.back(), 10);
        EXPECT_EQ(b[3], 8);
    }
    EXPECT_TRUE(moved);
    int c[2] = {1, 2};
    EXPECT_EQ(r.ShuffleArray(c, 2, 0), 0);
    EXPECT_EQ(c[0], 1);
}

TEST(GamelibRandom, NormalizeRect) {
    // Both axes are reversed: 10 and 2 trade places, and so do 20 and 5.
    RECT rc{10, 20, 2, 5};
    NormalizeRect(&rc);
    EXPECT_EQ(rc.left, 2);
    EXPECT_EQ(rc.top, 5);
    EXPECT_EQ(rc.right, 10);
    EXPECT_EQ(rc.bottom, 20);
}
