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

    constexpr std::size_t size() const noexcept { return _count; }
    constexpr bool empty() const noexcept { return _count == 0; }
    static constexpr std::size_t capacity() noexcept { return N; }

    constexpr void clear() noexcept { _count = 0; }
    constexpr void push_back(const T& item) noexcept
    {
        if (_count < N) _items[_count++] = item;
    }
    constexpr bool contains(const T& item) const noexcept
    {
        for (std::size_t i = 0; i < _count; ++i)
            if (_items[i] == item) return true;
        return false;
    }

    constexpr const T& operator[](std::size_t i) const noexcept { return _items[i]; }
    constexpr T& operator[](std::size_t i) noexcept { return _items[i]; }
    constexpr const T& front() const noexcept { return _items[0]; }
    constexpr const T& back() const noexcept { return _items[_count - 1]; }
    constexpr const T* begin() const noexcept { return _items.data(); }
    constexpr const T* end() const noexcept { return _items.data() + _count; }
    constexpr T* begin() noexcept { return _items.data(); }
    constexpr T* end() noexcept { return _items.data() + _count; }

private:
    std::array<T, N> _items;
    std::size_t _count = 0;
};

} // namespace tess::rules
