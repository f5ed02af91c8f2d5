#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Items by the tick (a step, a frame) they are next due at, up to kSlots - 1 ticks ahead: one
// list a tick, modulo kSlots, threaded through one table, so putting an item in takes two
// writes and nothing from the heap. The lists hand their items out last put, first out.
template <std::uint32_t kSlots>
class DueWheel {
  public:
    // Empty, with room for the items 0 to count - 1.
    void Reset(std::size_t count) {
        first_.assign(kSlots, kNone);
        next_.resize(count);
    }
    // `id` is due at `tick`, fewer than kSlots ticks after the one taken last.
    void Put(std::uint32_t id, std::uint64_t tick) {
        std::uint32_t& first = first_[tick % kSlots];
        next_[id] = first;
        first = id;
    }
    // Hands each item due at `tick` to `take`, which may put it in again, until it answers
    // false; the tick's list is left empty either way.
    template <class Take>
    void TakeDue(std::uint64_t tick, Take&& take) {
        std::uint32_t id = std::exchange(first_[tick % kSlots], kNone);
        while (id != kNone) {
            const std::uint32_t after = next_[id];
            if (!take(id)) return;
            id = after;
        }
    }

  private:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};
    std::vector<std::uint32_t> first_, next_;
};

}  // namespace engine
