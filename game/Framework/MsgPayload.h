#pragma once
// The values posted with a message: a fixed-capacity array of MsgValue, built on the sender's
// stack and handed by reference to every handler, so a send allocates nothing. The largest
// layout the game posts has three elements.
#include <array>
#include <cstddef>

#include "game/Framework/MsgValue.h"

namespace hexgame {

class MsgPayload {
  public:
    static constexpr std::size_t kCapacity = 4;

    MsgPayload() = default;
    template <class... Values>
    requires(sizeof...(Values) >= 1 && sizeof...(Values) <= kCapacity &&
             (std::constructible_from<MsgValue, Values> && ...)) explicit MsgPayload(Values&&... values)
        : values_{MsgValue(std::forward<Values>(values))...}, count_(sizeof...(Values)) {}

    std::size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }

    // Appends a value; a full payload refuses it with an error.
    void Add(const MsgValue& value);

    // The element at index; past the end an error is logged and an empty value returned, which
    // reads as zero.
    const MsgValue& At(std::size_t index) const;
    const MsgValue& operator[](std::size_t index) const { return At(index); }

    // Shorthand for At(index).As<T>().
    template <class T>
    T Get(std::size_t index) const {
        if (index >= count_) {
            ReportMissing(index);
            return T{};
        }
        return values_[index].template As<T>();
    }

  private:
    void ReportMissing(std::size_t index) const;

    std::array<MsgValue, kCapacity> values_{};
    std::size_t count_ = 0;
};

}  // namespace hexgame
