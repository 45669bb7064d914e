#include "tools/sfx/OggVorbis.h"
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace sfx {
namespace {

class Encoder {
public:
    Encoder(int serial, float quality, const std::string& title)
    {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, 1, kSampleRate, quality) != 0)
            throw std::runtime_error("vorbis: unsupported encoder settings");
        vorbis_comment_init(&comment_);
        vorbis_comment_add_tag(&comment_, "TITLE", title.c_str());
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, serial);

        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &id);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // Audio starts on a fresh page, as players expect.
        while (ogg_stream_flush(&stream_, &page_) != 0)
            appendPage();
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    ~Encoder()
    {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }

    Bytes encode(const Samples& s)
    {
        constexpr std::size_t kChunk = 4096;
        for (std::size_t at = 0; at < s.size(); at += kChunk) {
            const std::size_t n = std::min(kChunk, s.size() - at);
            float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(n));
            std::copy_n(s.begin() + static_cast<std::ptrdiff_t>(at), n, buffer[0]);
            vorbis_analysis_wrote(&dsp_, static_cast<int>(n));
            drain();
        }
        vorbis_analysis_wrote(&dsp_, 0);
        drain();
        return std::move(out_);
    }

private:
    void drain()
    {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                while (ogg_stream_pageout(&stream_, &page_) != 0)
                    appendPage();
            }
        }
    }
    void appendPage()
    {
        out_.insert(out_.end(), page_.header, page_.header + page_.header_len);
        out_.insert(out_.end(), page_.body, page_.body + page_.body_len);
    }

    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
    ogg_page page_{};
    Bytes out_;
};

struct MemoryReader {
    std::span<const std::uint8_t> data;
    std::size_t at = 0;

    static std::size_t read(void* dst, std::size_t size, std::size_t count, void* self)
    {
        auto& r = *static_cast<MemoryReader*>(self);
        const std::size_t n = std::min(size * count, r.data.size() - r.at);
        std::memcpy(dst, r.data.data() + r.at, n);
        r.at += n;
        return size ? n / size : 0;
    }
};

} // namespace

Bytes encodeOgg(const Samples& s, int serial, float quality, const std::string& title)
{
    return Encoder(serial, quality, title).encode(s);
}

Samples decodeOgg(std::span<const std::uint8_t> data)
{
    MemoryReader reader{data};
    // No seek callback: the file is read once, front to back.
    const ov_callbacks callbacks{&MemoryReader::read, nullptr, nullptr, nullptr};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0)
        throw std::runtime_error("vorbis: not an OGG Vorbis stream");
    Samples out;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&file);
            throw std::runtime_error("vorbis: corrupt stream");
        }
        if (n == 0)
            break;
        out.insert(out.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&file);
    return out;
}

void writeFile(const std::filesystem::path& path, const Bytes& data)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!f)
        throw std::runtime_error("cannot write " + path.string());
}

Bytes readFile(const std::filesystem::path& path)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
        throw std::runtime_error("cannot read " + path.string());
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

} // namespace sfx
