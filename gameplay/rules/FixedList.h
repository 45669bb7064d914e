#pragma once
// FixedList: a list with a fixed capacity inside the object, for the per-drop reports.
// Never allocates; the elements past size() are not constructed meaningfully (trivial types only).
// Pushing past the capacity is ignored (the rules never need more than the capacity says).

#include <array>
#include <cstddef>
#include <type_traits>

namespace tess::rules {

template <class T, std::size_t N>
class FixedList {
    static_assert(std::is_trivially_copyable_v<T>, "FixedList holds plain records");

public:
    // User-provided on purpose: a report is reset by its counts, never by zeroing its storage.
    constexpr FixedList() noexcept {}

    using value_type = T;
    using const_iterator = const T*;

    constexpr std::size_t size() const noexcept { return count_; }
    constexpr bool empty() const noexcept { return count_ == 0; }
    static constexpr std::size_t capacity() noexcept { return N; }

    constexpr void clear() noexcept { count_ = 0; }
    constexpr void push_back(const T& item) noexcept
    {
        if (count_ < N) items_[count_++] = item;
    }
    constexpr bool contains(const T& item) const noexcept
    {
        for (std::size_t i = 0; i < count_; ++i)
            if (items_[i] == item) return true;
        return false;
    }

    constexpr const T& operator[](std::size_t i) const noexcept { return items_[i]; }
    constexpr T& operator[](std::size_t i) noexcept { return items_[i]; }
    constexpr const T& front() const noexcept { return items_[0]; }
    constexpr const T& back() const noexcept { return items_[count_ - 1]; }
    constexpr const T* begin() const noexcept { return items_.data(); }
    constexpr const T* end() const noexcept { return items_.data() + count_; }
    constexpr T* begin() noexcept { return items_.data(); }
    constexpr T* end() noexcept { return items_.data() + count_; }

private:
    std::array<T, N> items_;
    std::size_t count_ = 0;
};

} // namespace tess::rules
