/*
 * Converts the player file to a JSON value and back, so tests can inspect or alter progress
 * between runs.
 */
#include "SavedProfile.h"
#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

constexpr size_t kNumberSize = 8;

// Lowest byte first: 258 is stored as 2, 1 and six zeros.
void putNumber(std::string& out, uint64_t v)
{
    for (size_t i = 0; i < kNumberSize; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

uint64_t getNumber(const std::string& bytes)
{
    uint64_t v = 0;
    // Starts at the highest byte; the unsigned cast stops bytes from 0x80 up being sign-extended
    // over the others.
    for (size_t i = kNumberSize; i-- > 0;) v = (v << 8) | static_cast<unsigned char>(bytes[i]);
    return v;
}

} // namespace

std::optional<Json::Value> SavedProfile::read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    const std::string bytes = all.str();
    // Guarantees the eight bytes getNumber reads and keeps the subtraction below from wrapping.
    if (bytes.size() < 2 * kNumberSize) return std::nullopt;
    const uint64_t length = getNumber(bytes);
    if (length > bytes.size() - 2 * kNumberSize) return std::nullopt;
    std::istringstream text(bytes.substr(kNumberSize, length));
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    if (!Json::parseFromStream(builder, text, &root, &errors)) return std::nullopt;
    return root;
}

bool SavedProfile::write(const std::string& path, const Json::Value& profile)
{
    const std::string text = Json::writeString(Json::StreamWriterBuilder(), profile);
    uint64_t sum = 0;
    // Bytes count as signed, so 0xC3 adds -61, not 195, whatever the platform's plain char is.
    for (const char c : text) sum += static_cast<uint64_t>(static_cast<int64_t>(static_cast<signed char>(c)));
    std::string bytes;
    putNumber(bytes, text.size());
    bytes += text;
    putNumber(bytes, sum);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Flushing first lets a failed write show in the result.
    return static_cast<bool>(out.flush());
}
