/*
 * Turns mono sample buffers into OGG Vorbis bytes and back, and moves byte buffers to and from
 * disk. Encoding pushes samples through Vorbis analysis, which yields packets, then through an Ogg
 * stream, which groups packets into pages whose bytes pile up in one output buffer. Decoding lets
 * vorbisfile pull from a byte span through a small reader and gathers the first channel. Failures
 * it checks for are thrown as std::runtime_error.
 */
#include "tools/sfx/OggVorbis.h"
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

namespace sfx {
namespace {

// Holds the state of one stream. The constructor already emits the header pages, and encode ends
// the stream and moves the bytes out, so an instance serves a single encode call.
class Encoder {
public:
    Encoder(int serial, float quality, const std::string& title)
    {
        vorbis_info_init(&_info);
        if (vorbis_encode_init_vbr(&_info, 1, kSampleRate, quality) != 0)
            throw std::runtime_error("vorbis: unsupported encoder settings");
        vorbis_comment_init(&_comment);
        vorbis_comment_add_tag(&_comment, "TITLE", title.c_str());
        vorbis_analysis_init(&_dsp, &_info);
        vorbis_block_init(&_dsp, &_block);
        ogg_stream_init(&_stream, serial);

        // A Vorbis stream opens with these three packets in this order; a decoder needs them
        // before any audio.
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&_dsp, &_comment, &id, &comments, &codebooks);
        ogg_stream_packetin(&_stream, &id);
        ogg_stream_packetin(&_stream, &comments);
        ogg_stream_packetin(&_stream, &codebooks);
        // Audio starts on a fresh page, as players expect.
        while (ogg_stream_flush(&_stream, &_page) != 0) appendPage();
    }
    // The library structs own heap memory and point at one another, so a copied encoder would free
    // it twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    ~Encoder()
    {
        // Cleared in reverse order of set-up, because the block refers to the dsp state and the
        // dsp state to the info.
        ogg_stream_clear(&_stream);
        vorbis_block_clear(&_block);
        vorbis_dsp_clear(&_dsp);
        vorbis_comment_clear(&_comment);
        vorbis_info_clear(&_info);
    }

    Bytes encode(const Samples& s)
    {
        constexpr std::size_t kChunk = 4096;
        for (std::size_t at = 0; at < s.size(); at += kChunk) {
            // The last chunk may be short: 10000 samples go in as 4096, 4096 and 1808.
            const std::size_t n = std::min(kChunk, s.size() - at);
            float** buffer = vorbis_analysis_buffer(&_dsp, static_cast<int>(n));
            std::copy_n(s.begin() + static_cast<std::ptrdiff_t>(at), n, buffer[0]);
            vorbis_analysis_wrote(&_dsp, static_cast<int>(n));
            drain();
        }
        // A count of zero marks the end of the stream, so the drain that follows gets the
        // remaining blocks and the closing page.
        vorbis_analysis_wrote(&_dsp, 0);
        drain();
        return std::move(_out);
    }

private:
    // Runs after each vorbis_analysis_wrote. One chunk may complete several blocks or none, hence
    // the nested loops.
    void drain()
    {
        while (vorbis_analysis_blockout(&_dsp, &_block) == 1) {
            vorbis_analysis(&_block, nullptr);
            vorbis_bitrate_addblock(&_block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&_dsp, &packet) == 1) {
                ogg_stream_packetin(&_stream, &packet);
                while (ogg_stream_pageout(&_stream, &_page) != 0) appendPage();
            }
        }
    }
    void appendPage()
    {
        // The page points into memory that libogg reuses, so its bytes are copied before the next
        // stream call.
        _out.insert(_out.end(), _page.header, _page.header + _page.header_len);
        _out.insert(_out.end(), _page.body, _page.body + _page.body_len);
    }

    vorbis_info _info{};
    vorbis_comment _comment{};
    vorbis_dsp_state _dsp{};
    vorbis_block _block{};
    ogg_stream_state _stream{};
    ogg_page _page{};
    Bytes _out;
};

struct MemoryReader {
    std::span<const std::uint8_t> data;
    std::size_t at = 0;

    static std::size_t read(void* dst, std::size_t size, std::size_t count, void* self)
    {
        auto& r = *static_cast<MemoryReader*>(self);
        // Clamped to the bytes left; at the end this gives 0, which vorbisfile takes as end of
        // file.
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
        if (n == 0) break;
        // The pcm buffers belong to the decoder and hold only until the next read, so the samples
        // are copied out now.
        out.insert(out.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&file);
    return out;
}

void writeFile(const std::filesystem::path& path, const Bytes& data)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

Bytes readFile(const std::filesystem::path& path)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read " + path.string());
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

} // namespace sfx
