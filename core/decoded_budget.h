#pragma once
// How much memory the decoded copies of pictures take together. A picture kept as its file is
// decoded when drawn, at the size it is drawn; the copies so made are counted here, and once
// they pass the budget, those drawn least recently are dropped, to be decoded again when they
// are next drawn. Decoding is deterministic, so a copy made again has the pixels it had.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <list>
#include <unordered_map>

namespace tivaro {

class DecodedBudget {
public:
    // A few pages of photographs at screen size, and one photograph of a camera's full size.
    static constexpr std::size_t DefaultBytes = std::size_t{256} << 20;

    explicit DecodedBudget(std::size_t bytes = DefaultBytes) : limit_(bytes) {}
    DecodedBudget(const DecodedBudget&) = delete;
    DecodedBudget& operator=(const DecodedBudget&) = delete;

    using Ticket = std::uint64_t;

    // Counts a copy of `bytes` just made, which drop releases when the budget needs its room;
    // drops the copies drawn least recently (never this one) while the budget is passed.
    Ticket hold(std::size_t bytes, std::function<void()> drop);
    // The copy was drawn now.
    void used(Ticket ticket);
    // Its holder let the copy go (a ticket already dropped is ignored).
    void release(Ticket ticket);
    // Drops every copy: what a picture shows afterwards is decoded again.
    void drop_all();

    std::size_t held_bytes() const { return held_; }
    std::size_t limit() const { return limit_; }

private:
    struct Copy {
        std::size_t bytes;
        std::function<void()> drop;
        std::list<Ticket>::iterator in_order;
    };

    void drop(Ticket ticket);

    std::size_t limit_;
    std::size_t held_ = 0;
    Ticket next_ = 1;
    std::list<Ticket> order_;  // least recently drawn first
    std::unordered_map<Ticket, Copy> copies_;
};

}  // namespace tivaro
