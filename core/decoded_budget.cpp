/*
 * Counts decoded copies by ticket: a map keeps each one's size and drop callback, and a list
 * orders the tickets from least to most recently drawn.
 */
#include "core/decoded_budget.h"

#include <utility>

namespace tivaro {

DecodedBudget::Ticket DecodedBudget::hold(std::size_t bytes, std::function<void()> drop_copy)
{
    const Ticket ticket = next_++;
    order_.push_back(ticket);
    copies_.emplace(ticket, Copy{bytes, std::move(drop_copy), std::prev(order_.end())});
    held_ += bytes;
    // The new ticket is at the back, so eviction stops at it: with a limit of 100 and 60 and 30
    // held, holding 50 drops the 60 (140 to 80), while a lone copy of 150 stays held over the
    // limit.
    while (held_ > limit_ && order_.front() != ticket) {
        drop(order_.front());
    }
    return ticket;
}

void DecodedBudget::used(Ticket ticket)
{
    const auto found = copies_.find(ticket);
    if (found != copies_.end()) {
        order_.splice(order_.end(), order_, found->second.in_order);
    }
}

void DecodedBudget::release(Ticket ticket)
{
    const auto found = copies_.find(ticket);
    if (found == copies_.end()) {
        return;
    }
    held_ -= found->second.bytes;
    order_.erase(found->second.in_order);
    copies_.erase(found);
}

void DecodedBudget::drop_all()
{
    while (!order_.empty()) {
        drop(order_.front());
    }
}

void DecodedBudget::drop(Ticket ticket)
{
    const auto found = copies_.find(ticket);
    // Taken out before its holder hears of it: the holder may release it or hold others.
    std::function<void()> drop_copy = std::move(found->second.drop);
    // release erases the map entry that owns the callback, which is why the callback is moved out
    // first.
    release(ticket);
    if (drop_copy) {
        drop_copy();
    }
}

}  // namespace tivaro
