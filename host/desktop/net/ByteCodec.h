/*
 * Builds and takes apart binary messages field by field. Writer calls append to one buffer and
 * return the writer, so a message can be written as a chain ending in take(). The reader walks a
 * pointer through bytes it does not own, which must outlive it. Its checks share one flag that
 * stays false after a failure, so a caller can read all fields first and test ok() or done() once.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// ByteWriter / ByteReader: the big-endian fields of our wire formats. The reader never reads past
// its end: a short or damaged message only turns ok() false, and every later read gives zeros.
class ByteWriter {
public:
    ByteWriter& u8(std::uint8_t v)
    {
        _out.push_back(v);
        return *this;
    }
    ByteWriter& u32(std::uint32_t v)
    {
        // Highest byte first: 0x01020304 is appended as 01 02 03 04.
        for (int shift = 24; shift >= 0; shift -= 8) _out.push_back(static_cast<std::uint8_t>(v >> shift));
        return *this;
    }
    ByteWriter& u64(std::uint64_t v)
    {
        return u32(static_cast<std::uint32_t>(v >> 32)).u32(static_cast<std::uint32_t>(v));
    }
    ByteWriter& raw(const std::vector<std::uint8_t>& bytes)
    {
        _out.insert(_out.end(), bytes.begin(), bytes.end());
        return *this;
    }
    ByteWriter& text(const std::string& s)
    {
        _out.insert(_out.end(), s.begin(), s.end());
        return *this;
    }
    // A length byte, then the bytes (at most 255).
    ByteWriter& shortText(const std::string& s)
    {
        return u8(static_cast<std::uint8_t>(s.size())).text(s.substr(0, 255));
    }
    // Hands the buffer over, so it belongs at the end of the chain.
    std::vector<std::uint8_t> take() { return std::move(_out); }

private:
    std::vector<std::uint8_t> _out;
};

class ByteReader {
public:
    // Null data counts as a failed read from the start, whatever size was given.
    ByteReader(const std::uint8_t* data, std::size_t size) : _p(data), _left(data ? size : 0), _ok(data != nullptr) {}
    explicit ByteReader(const std::vector<std::uint8_t>& v) : ByteReader(v.data(), v.size()) {}

    std::uint8_t u8() { return need(1) ? take1() : 0; }
    std::uint32_t u32()
    {
        if (!need(4)) return 0;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | take1();
        return v;
    }
    std::uint64_t u64()
    {
        // Read in its own statement because the operands of | have no fixed order of evaluation.
        // With only four to seven bytes left the high half is still returned, but ok() is false.
        const std::uint64_t high = u32();
        return (high << 32) | u32();
    }
    std::vector<std::uint8_t> raw(std::size_t n)
    {
        if (!need(n)) return {};
        std::vector<std::uint8_t> v(_p, _p + n);
        skip(n);
        return v;
    }
    std::string text(std::size_t n)
    {
        const std::vector<std::uint8_t> v = raw(n);
        return {v.begin(), v.end()};
    }
    // If the length byte is missing, u8() gives 0 and the text is empty.
    std::string shortText() { return text(u8()); }
    std::vector<std::uint8_t> rest() { return raw(_left); }
    // True when everything was read and nothing was missing.
    bool done() const { return _ok && _left == 0; }
    bool ok() const { return _ok; }

private:
    // Compares before the pointer moves, so a huge length from the input cannot overflow it.
    // take1() and skip() do not check and rely on this call.
    bool need(std::size_t n)
    {
        if (_left < n) _ok = false;
        return _ok;
    }
    std::uint8_t take1()
    {
        const std::uint8_t v = *_p;
        skip(1);
        return v;
    }
    void skip(std::size_t n)
    {
        _p += n;
        _left -= n;
    }

    const std::uint8_t* _p;
    std::size_t _left;
    bool _ok;
};
