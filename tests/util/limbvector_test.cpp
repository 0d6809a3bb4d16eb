#include "detail/limbvector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace pivek {

namespace {

using Small = detail::LimbVector<4>;

std::vector<uint64_t> Values(const Small& v)
{
    return {v.begin(), v.end()};
}

// Limbs 1, 2, ..., count.
Small Counting(size_t count)
{
    Small v;
    for (size_t i = 1; i <= count; ++i) v.push_back(i);
    return v;
}

std::vector<uint64_t> CountingValues(size_t count)
{
    std::vector<uint64_t> v;
    for (size_t i = 1; i <= count; ++i) v.push_back(i);
    return v;
}

// Up to the inline capacity the limbs stay in the object; beyond it they
// move to the heap and keep every value, whichever operation grew them.
TEST(LimbVector, GrowsPastItsInlineLimbsWithoutLosingAny)
{
    for (size_t count : {size_t{0}, size_t{3}, size_t{4}, size_t{5}, size_t{9}, size_t{300}}) {
        const Small v = Counting(count);
        EXPECT_EQ(Values(v), CountingValues(count)) << count;
        EXPECT_EQ(v.OnHeap(), count > Small::kInlineLimbs) << count;
    }

    Small shifted = Counting(3);
    shifted.InsertZerosAtBottom(6);
    EXPECT_EQ(Values(shifted), (std::vector<uint64_t>{0, 0, 0, 0, 0, 0, 1, 2, 3}));

    Small resized = Counting(2);
    resized.resize(7, 9);
    EXPECT_EQ(Values(resized), (std::vector<uint64_t>{1, 2, 9, 9, 9, 9, 9}));
    resized.resize(1);
    EXPECT_EQ(Values(resized), (std::vector<uint64_t>{1}));

    Small filled(6, 5);
    EXPECT_EQ(Values(filled), (std::vector<uint64_t>(6, 5)));
}

// Copies and moves between inline and heap storage, in every combination.
TEST(LimbVector, CopiesAndMovesKeepTheLimbs)
{
    for (size_t from : {size_t{2}, size_t{40}}) {
        for (size_t to : {size_t{1}, size_t{30}}) {
            const Small source = Counting(from);
            Small copied = Counting(to);
            copied = source;
            EXPECT_EQ(Values(copied), CountingValues(from)) << from << " over " << to;
            copied.push_back(99); // the copy is its own
            EXPECT_EQ(Values(source), CountingValues(from));

            Small moved = Counting(to);
            Small donor = source;
            moved = std::move(donor);
            EXPECT_EQ(Values(moved), CountingValues(from)) << from << " over " << to;
            Small constructed(std::move(moved));
            EXPECT_EQ(Values(constructed), CountingValues(from));
        }
    }
}

} // namespace

} // namespace pivek
