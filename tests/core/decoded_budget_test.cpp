// The budget of decoded pictures: past it, the copies drawn least recently go first, never the
// one just made; a copy its holder gave back is no longer counted or dropped.

#include <gtest/gtest.h>

#include <vector>

#include "core/decoded_budget.h"

namespace tivaro {
namespace {

// Copies of the given sizes held in order, each noting its number in `dropped` when dropped.
struct Held {
    DecodedBudget budget;
    std::vector<int> dropped;
    std::vector<DecodedBudget::Ticket> tickets;

    explicit Held(std::size_t limit) : budget(limit) {}
    void hold(std::size_t bytes)
    {
        const int number = static_cast<int>(tickets.size());
        tickets.push_back(budget.hold(bytes, [this, number] { dropped.push_back(number); }));
    }
};

TEST(DecodedBudget, DropsTheCopiesDrawnLeastRecentlyOncePassed)
{
    Held held(100);
    held.hold(40);
    held.hold(40);
    held.budget.used(held.tickets[0]);  // copy 0 drawn again: copy 1 is now the oldest
    held.hold(40);
    EXPECT_EQ(held.dropped, std::vector<int>{1});
    EXPECT_EQ(held.budget.held_bytes(), 80u);
    // A copy larger than the whole budget is kept (it is being drawn) and every other goes.
    held.hold(500);
    EXPECT_EQ(held.dropped, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(held.budget.held_bytes(), 500u);
}

TEST(DecodedBudget, ACopyGivenBackIsNeitherCountedNorDropped)
{
    Held held(100);
    held.hold(60);
    held.hold(30);
    held.budget.release(held.tickets[0]);
    EXPECT_EQ(held.budget.held_bytes(), 30u);
    held.hold(60);
    EXPECT_TRUE(held.dropped.empty());
    held.budget.drop_all();
    EXPECT_EQ(held.dropped, (std::vector<int>{1, 2}));
    EXPECT_EQ(held.budget.held_bytes(), 0u);
    // Dropped tickets given back or drawn again change nothing.
    held.budget.release(held.tickets[1]);
    held.budget.used(held.tickets[2]);
    EXPECT_EQ(held.budget.held_bytes(), 0u);
}

TEST(DecodedBudget, AHolderMayGiveBackOrHoldWhileBeingDropped)
{
    DecodedBudget budget(100);
    DecodedBudget::Ticket other = 0;
    const DecodedBudget::Ticket first = budget.hold(50, [&] { budget.release(other); });
    other = budget.hold(30, [] {});
    budget.used(other);
    budget.hold(40, [] {});  // drops the first, whose holder gives back the other as well
    EXPECT_EQ(budget.held_bytes(), 40u);
    budget.release(first);
    EXPECT_EQ(budget.held_bytes(), 40u);
}

}  // namespace
}  // namespace tivaro
