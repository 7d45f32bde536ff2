// Movie files on FFmpeg.
#include "platform/Movie.h"

#include "platform/Audio.h"
#include "platform/Files.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// A damaged file must not keep the decoder reading forever.
constexpr int kMaxReadsPerCall = 1 << 20;

// Copies the four bytes instead of casting the pointer, because a field may sit at an address not
// aligned for a uint32_t. The caller checks beforehand that four bytes are there. The value comes
// out in the machine's own byte order, which matches the file's on a little-endian machine.
uint32_t ReadU32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

bool IsTag(const uint8_t* p, const char* tag)
{
    return std::memcmp(p, tag, 4) == 0;
}

// One "strl" list. The header starts zeroed, so a short "strh" leaves its missing tail at 0, and
// `format` holds the raw "strf" bytes, empty when the list has none.
struct ParsedStream {
    AviStreamHeader header{};
    std::vector<uint8_t> format;
};

// Calls visit(chunk, size) for each chunk between begin and end (chunk points at its tag,
// its data follows 8 bytes on) until visit answers false or a chunk does not fit.
template <class Visit> void ForEachChunk(const uint8_t* d, size_t begin, size_t end, Visit visit)
{
    size_t pos = begin;
    while (pos + 8 <= end) {
        const uint8_t* chunk = d + pos;
        const size_t size = ReadU32(chunk + 4);
        // The loop condition guarantees pos + 8 <= end, so the subtraction cannot wrap. Comparing
        // the size with what is left also avoids adding an untested size to pos.
        if (size > end - pos - 8 || !visit(chunk, size, pos)) {
            return;
        }
        // An odd size is followed by one padding byte: a chunk of 5 bytes at 12 puts the next one
        // at 12 + 8 + 5 + 1 = 26. The padding may carry pos one past the end, which the loop
        // condition catches.
        pos += 8 + size + (size & 1);
    }
}

// A list's type is the first four bytes of its data, so a list with less than 4 bytes of data has
// no type to compare.
bool IsList(const uint8_t* chunk, size_t size, const char* type)
{
    return IsTag(chunk, "LIST") && size >= 4 && IsTag(chunk + 8, type);
}

// Walks the header list of an AVI file; every read stays inside the bytes given.
bool ParseHeaders(const uint8_t* d, size_t n, std::vector<ParsedStream>& streams, std::string& error)
{
    if (n < 12 || !IsTag(d, "RIFF") || !IsTag(d + 8, "AVI ")) {
        error = "not an AVI file";
        return false;
    }
    // The RIFF size leaves out the tag and the size field itself, hence the 8. A file cut short
    // states more than it holds, so the end is clamped to the bytes at hand.
    size_t end = static_cast<size_t>(ReadU32(d + 4)) + 8;
    if (end > n) {
        end = n;
    }
    bool ok = true;
    ForEachChunk(d, 12, end, [&](const uint8_t* chunk, size_t size, size_t pos) {
        // The walk stops at the media data. Headers placed after it are not looked at.
        if (IsList(chunk, size, "movi")) {
            return false;
        }
        if (!IsList(chunk, size, "hdrl")) {
            return true;
        }
        // The children of a list start after its tag, size and type (12 bytes) and end where its
        // data ends (8 + size). The same sums serve the "strl" level below.
        ForEachChunk(d, pos + 12, pos + 8 + size, [&](const uint8_t* c, size_t s, size_t p) {
            if (!IsList(c, s, "strl")) {
                return true;
            }
            ParsedStream stream;
            bool haveHeader = false;
            ForEachChunk(d, p + 12, p + 8 + s, [&](const uint8_t* e, size_t es, size_t) {
                if (IsTag(e, "strh") && es >= kAviShortStreamHeader) {
                    // Copies 48 to 56 bytes: a 48-byte header leaves `frame` zeroed, and anything
                    // beyond 56 is ignored. A header below 48 fails the test above and counts as
                    // missing.
                    std::memcpy(&stream.header, e + 8, es < sizeof stream.header ? es : sizeof stream.header);
                    haveHeader = true;
                } else if (IsTag(e, "strf")) {
                    stream.format.assign(e + 8, e + 8 + es);
                }
                return true;
            });
            // One stream without a usable header fails the whole parse. Skipping it instead would
            // shift the numbers of the streams after it, and those numbers select the stream in
            // the decoder library.
            if (!haveHeader) {
                error = "a stream has no header";
                ok = false;
                return false;
            }
            streams.push_back(std::move(stream));
            return true;
        });
        // Passes a failure in the inner walk on to the outer one, which would otherwise go on to
        // the next chunk.
        return ok;
    });
    return ok;
}

// A movie held in memory, read through the decoder library's custom input.
struct MemoryReader {
    const std::vector<uint8_t>* bytes = nullptr;
    size_t position = 0;

    static int Read(void* opaque, uint8_t* buffer, int size)
    {
        auto* m = static_cast<MemoryReader*>(opaque);
        // Seek keeps position within 0 .. size, so this cannot wrap.
        const size_t left = m->bytes->size() - m->position;
        if (left == 0 || size <= 0) {
            // The end is reported by its own code, since FFmpeg's read callbacks must not return 0
            // for it.
            return AVERROR_EOF;
        }
        const size_t n = std::min(left, static_cast<size_t>(size));
        std::memcpy(buffer, m->bytes->data() + m->position, n);
        m->position += n;
        return static_cast<int>(n);
    }
    static int64_t Seek(void* opaque, int64_t offset, int whence)
    {
        auto* m = static_cast<MemoryReader*>(opaque);
        const int64_t size = static_cast<int64_t>(m->bytes->size());
        // The force flag may be combined with any whence, so it is masked off before the
        // comparisons. AVSEEK_SIZE asks for the total size and must leave the position alone.
        whence &= ~AVSEEK_FORCE;
        if (whence == AVSEEK_SIZE) {
            return size;
        }
        const int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<int64_t>(m->position)
                             : whence == SEEK_END ? size
                                                  : -1;
        // Tests the offset against the room on both sides before adding, so the sum cannot
        // overflow. With size 1000 and base 100, offsets from -100 to 900 pass. Landing exactly on
        // the size is allowed, and the next Read then reports the end.
        if (base < 0 || offset < -base || offset > size - base) {
            return -1;
        }
        m->position = static_cast<size_t>(base + offset);
        return base + offset;
    }
};

constexpr int kMemoryBufferSize = 32768;

} // namespace

// Where a decoder reads the movie: the file of a path, or bytes held in memory.
struct MovieFile::Source {
    std::string path;
    const std::vector<uint8_t>* bytes = nullptr;
};

struct MovieFile::Headers {
    std::vector<ParsedStream> streams;
};

int32_t BytesPerPixel(RgbLayout layout)
{
    return layout == RgbLayout::Xrgb8888 ? 4 : 2;
}

// One stream's decoding state. Video and audio each get a Decoder with its own format context, so
// reading or rewinding one does not move the other. The input context holds the address of
// `reader`, so a Decoder must stay where it was built.
struct MovieFile::Decoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    // Tells that frameIndex names a decoded picture. It stays false from opening or Rewind until
    // DecodeFrame has numbered its first frame.
    bool frameValid = false;
    int64_t frameIndex = -1;
    // The number the next frame gets when its timestamp gives none, and the lowest it may get.
    int64_t nextIndex = 0;
    // The input has run out and the codec has been told so; it may still hand out frames it held
    // back.
    bool flushed = false;
    // Once set, NextFrame answers false at once until Rewind clears it.
    bool ended = false;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    int32_t outChannels = 0;
    // Converted samples not yet handed out, interleaved. What one ReadAudio leaves over serves the
    // next.
    std::vector<int16_t> pending;
    size_t pendingPos = 0; // samples
    int64_t cursor = 0;    // the stream sample at pendingPos

    MemoryReader reader;
    AVIOContext* input = nullptr; // owned, for a movie held in memory

    ~Decoder()
    {
        sws_freeContext(scaler);
        swr_free(&resampler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        // The format context goes before the input it reads through. Closing it leaves a caller's
        // own input alone, so that is freed below, with the buffer taken from the context because
        // the library may have replaced the one given to it.
        avformat_close_input(&format);
        if (input) {
            av_freep(&input->buffer);
            avio_context_free(&input);
        }
    }

    // Leaves the object partly built on failure; the destructor copes with that, as the members
    // not reached are still null.
    bool Open(const Source& source, int index, AVMediaType type, std::string& error)
    {
        // Naming the AVI demuxer skips format probing, so a file of another kind is refused.
        const AVInputFormat* avi = av_find_input_format("avi");
        if (source.bytes) {
            reader.bytes = source.bytes;
            auto* buffer = static_cast<unsigned char*>(av_malloc(kMemoryBufferSize));
            input = buffer ? avio_alloc_context(buffer, kMemoryBufferSize, 0, &reader, &MemoryReader::Read,
                                                nullptr, &MemoryReader::Seek)
                           : nullptr;
            format = input ? avformat_alloc_context() : nullptr;
            if (!format) {
                // Until the input context exists nothing else owns the buffer; afterwards the
                // destructor frees it through the context.
                if (!input) {
                    av_free(buffer);
                }
                error = "out of memory";
                return false;
            }
            format->pb = input;
        }
        // A failed open frees the format context, which then holds no input of its own.
        if (avformat_open_input(&format, source.bytes ? nullptr : source.path.c_str(), avi, nullptr) < 0) {
            error = "cannot open the movie";
            return false;
        }
        // The index comes from ParseHeaders, while the streams here are the library's own list.
        // Both the range and the type are checked, so a disagreement ends in an error and not in
        // the wrong stream.
        if (index < 0 || index >= static_cast<int>(format->nb_streams) ||
            format->streams[index]->codecpar->codec_type != type) {
            error = "the stream cannot be read";
            return false;
        }
        stream = index;
        for (unsigned i = 0; i < format->nb_streams; ++i) {
            // Lets the demuxer drop the packets of the other streams, which this decoder has no
            // use for.
            format->streams[i]->discard = static_cast<int>(i) == index ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
        }
        const AVCodecParameters* par = format->streams[index]->codecpar;
        const AVCodec* decoder = avcodec_find_decoder(par->codec_id);
        if (!decoder) {
            error = "no decoder for the stream";
            return false;
        }
        codec = avcodec_alloc_context3(decoder);
        if (!codec || avcodec_parameters_to_context(codec, par) < 0) {
            error = "no decoder for the stream";
            return false;
        }
        codec->thread_count = 1;
        if (avcodec_open2(codec, decoder, nullptr) < 0) {
            error = "the decoder refuses the stream";
            return false;
        }
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        if (!packet || !frame) {
            error = "out of memory";
            return false;
        }
        return true;
    }

    // Back to the state after Open. The codec must be flushed as well as the file moved: it still
    // holds reference frames of the old position, and a codec drained at the end takes no packets
    // until it is flushed.
    void Rewind()
    {
        av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(codec);
        frameValid = false;
        frameIndex = -1;
        nextIndex = 0;
        flushed = false;
        ended = false;
        pending.clear();
        pendingPos = 0;
        cursor = 0;
    }

    // The next decoded frame into `frame`; false at the end or on failure.
    bool NextFrame()
    {
        for (int reads = 0; reads < kMaxReadsPerCall && !ended; ++reads) {
            // Asks for a frame before feeding more, since one packet can yield several frames.
            // EAGAIN means the codec wants input; another error ends the stream.
            const int r = avcodec_receive_frame(codec, frame);
            if (r == 0) {
                return true;
            }
            if (r != AVERROR(EAGAIN)) {
                ended = true;
                return false;
            }
            if (flushed) {
                ended = true;
                return false;
            }
            if (av_read_frame(format, packet) < 0) {
                // A null packet starts draining, so frames the codec delayed still come out in the
                // following turns.
                avcodec_send_packet(codec, nullptr);
                flushed = true;
                continue;
            }
            if (packet->stream_index == stream) {
                // A damaged packet is skipped; the next key frame mends the picture.
                avcodec_send_packet(codec, packet);
            }
            av_packet_unref(packet);
        }
        // Reached when the limit of turns is used up; the stream then counts as ended until
        // Rewind.
        ended = true;
        return false;
    }
};

MovieFile::MovieFile() = default;

// Defined here, where Decoder is a complete type, as the unique_ptr members need that to delete
// it.
MovieFile::~MovieFile()
{
    Close();
}

void MovieFile::Close()
{
    // The decoders go before the bytes, which they may be reading from. The error text is kept, so
    // Open and OpenMemory clear it themselves.
    video_.reset();
    audio_.reset();
    bytes_.reset();
    videoHeader_ = {};
    videoFormat_ = {};
    audioHeader_ = {};
    audioFormat_ = {};
    hasAudio_ = false;
    audioLength_ = 0;
}

int32_t MovieFile::Height() const
{
    // The largest negative height has no positive counterpart: it is no size at all.
    if (videoFormat_.height == INT32_MIN) {
        return 0;
    }
    return videoFormat_.height < 0 ? -videoFormat_.height : videoFormat_.height;
}

// The channels ReadAudio delivers, 1 or 2, which may be fewer than AudioFormat states.
int32_t MovieFile::AudioChannels() const
{
    return audio_ ? audio_->outChannels : 0;
}

int32_t MovieFile::AudioRate() const
{
    return audio_ && audio_->codec ? audio_->codec->sample_rate : 0;
}

bool MovieFile::Open(const std::string& nativePath)
{
    Close();
    error_.clear();
    Headers headers;
    {
        // The view is needed just for parsing: ParseHeaders copies the headers and formats out,
        // and the decoders open the file again by its path.
        MappedView view;
        if (!view.OpenRead(nativePath)) {
            error_ = "cannot open " + nativePath;
            return false;
        }
        if (!ParseHeaders(view.Data(), view.Size(), headers.streams, error_)) {
            return false;
        }
    }
    Source source;
    source.path = nativePath;
    return OpenStreams(source, headers);
}

bool MovieFile::OpenMemory(const uint8_t* data, size_t size)
{
    Close();
    error_.clear();
    // Null data gives an empty vector whatever the size says, and ParseHeaders then refuses it as
    // no AVI file.
    bytes_ = std::make_unique<std::vector<uint8_t>>(data, data + (data ? size : 0));
    Headers headers;
    if (!ParseHeaders(bytes_->data(), bytes_->size(), headers.streams, error_)) {
        bytes_.reset();
        return false;
    }
    Source source;
    source.bytes = bytes_.get();
    if (!OpenStreams(source, headers)) {
        bytes_.reset();
        return false;
    }
    return true;
}

bool MovieFile::OpenStreams(const Source& source, const Headers& headers)
{
    // Damaged files are reported through LastError, not on the terminal.
    av_log_set_level(AV_LOG_QUIET);
    const std::vector<ParsedStream>& streams = headers.streams;
    int videoIndex = -1;
    int audioIndex = -1;
    for (size_t i = 0; i < streams.size(); ++i) {
        // Takes the first stream of each kind, counting all streams. With the order "auds",
        // "txts", "vids", audioIndex becomes 0 and videoIndex 2.
        if (videoIndex < 0 && std::memcmp(streams[i].header.fccType, "vids", 4) == 0) {
            videoIndex = static_cast<int>(i);
        } else if (audioIndex < 0 && std::memcmp(streams[i].header.fccType, "auds", 4) == 0) {
            audioIndex = static_cast<int>(i);
        }
    }
    if (videoIndex < 0) {
        error_ = "no video stream";
        return false;
    }
    const ParsedStream& v = streams[static_cast<size_t>(videoIndex)];
    videoHeader_ = v.header;
    if (v.format.size() < sizeof videoFormat_) {
        error_ = "the video stream has no bitmap format";
        return false;
    }
    std::memcpy(&videoFormat_, v.format.data(), sizeof videoFormat_);
    // Height() reads the format just copied and gives 0 for the one height that cannot be negated,
    // so that is refused here too. What passes is 1 to 4096 on each side.
    if (videoFormat_.width <= 0 || videoFormat_.width > kMaxMovieSide || Height() == 0 ||
        Height() > kMaxMovieSide) {
        error_ = "the video's size is out of range";
        return false;
    }
    video_ = std::make_unique<Decoder>();
    if (!video_->Open(source, videoIndex, AVMEDIA_TYPE_VIDEO, error_)) {
        video_.reset();
        return false;
    }

    // From here on nothing fails the open: a movie whose sound cannot be decoded plays without it,
    // and the reason in `why` is dropped. The audio header is kept even then.
    if (audioIndex >= 0) {
        const ParsedStream& a = streams[static_cast<size_t>(audioIndex)];
        audioHeader_ = a.header;
        // A shorter format leaves audioFormat_ zeroed, so its tag is not PCM and the length below
        // comes from the stream's duration.
        if (a.format.size() >= sizeof audioFormat_) {
            std::memcpy(&audioFormat_, a.format.data(), sizeof audioFormat_);
        }
        auto d = std::make_unique<Decoder>();
        std::string why;
        if (d->Open(source, audioIndex, AVMEDIA_TYPE_AUDIO, why) && d->codec->sample_rate >= kMinPcmRate &&
            d->codec->sample_rate <= kMaxPcmRate && d->codec->ch_layout.nb_channels > 0) {
            // Mono stays mono; anything wider is mixed down to stereo, so 6 channels become 2.
            d->outChannels = d->codec->ch_layout.nb_channels >= 2 ? 2 : 1;
            AVChannelLayout out;
            av_channel_layout_default(&out, d->outChannels);
            const int rate = d->codec->sample_rate;
            // Input and output rates are equal, so only the sample format and the channels are
            // converted, and sample positions still count in the stream's own rate.
            if (swr_alloc_set_opts2(&d->resampler, &out, AV_SAMPLE_FMT_S16, rate, &d->codec->ch_layout,
                                    d->codec->sample_fmt, rate, 0, nullptr) >= 0 &&
                swr_init(d->resampler) >= 0) {
                audio_ = std::move(d);
                hasAudio_ = true;
                if (audioFormat_.formatTag == 1 && audioFormat_.blockAlign > 0) {
                    // Length times sample size is the stream's bytes, and a block is one sample of
                    // all channels. A header counting single bytes works too: 176400 x 1 / 4 =
                    // 44100 samples.
                    audioLength_ = static_cast<int64_t>(audioHeader_.length) * audioHeader_.sampleSize /
                                   audioFormat_.blockAlign;
                } else {
                    const AVStream* st = audio_->format->streams[audioIndex];
                    if (st->duration > 0) {
                        // Turns the duration from the stream's time base into samples: 1000 units
                        // of 1/50 s at 22050 Hz are 441000.
                        audioLength_ = av_rescale_q(st->duration, st->time_base, AVRational{1, rate});
                    }
                }
            }
            av_channel_layout_uninit(&out);
        }
    }
    return true;
}

bool MovieFile::DecodeFrame(int32_t n, RgbLayout layout, uint8_t* out, int32_t pitch, int32_t width,
                            int32_t height)
{
    // The pitch must hold a full row of output: 320 pixels of Xrgb8888 need at least 1280 bytes.
    if (!video_ || !out || n < 0 || width <= 0 || height <= 0 || pitch < width * BytesPerPixel(layout)) {
        return false;
    }
    Decoder& d = *video_;
    // Asking for the current frame again neither rewinds nor decodes, it just scales the kept
    // picture anew. An earlier one means decoding from the start.
    if (d.frameValid ? n < d.frameIndex : n < d.nextIndex) {
        d.Rewind();
    }
    while (!d.frameValid || d.frameIndex < n) {
        if (!d.NextFrame()) {
            return false;
        }
        const int64_t ts = d.frame->best_effort_timestamp;
        // A timestamp is trusted if it does not run backwards, so gaps in the stream keep later
        // frames at their numbers. With nextIndex 5, a timestamp of 8 makes this frame 8 and the
        // next 9; a timestamp of 3, or none, makes it 5.
        d.frameIndex = ts != AV_NOPTS_VALUE && ts >= d.nextIndex ? ts : d.nextIndex;
        d.nextIndex = d.frameIndex + 1;
        d.frameValid = true;
    }
    AVFrame* f = d.frame;
    if (f->width <= 0 || f->height <= 0) {
        return false;
    }
    // BGR0 names the bytes in memory order, which read as a little-endian word give 0x00RRGGBB.
    AVPixelFormat target = layout == RgbLayout::Rgb565   ? AV_PIX_FMT_RGB565LE
                           : layout == RgbLayout::Rgb555 ? AV_PIX_FMT_RGB555LE
                                                         : AV_PIX_FMT_BGR0;
    // The scaler is reused while sizes and formats stay the same and rebuilt when one changes.
    // SWS_POINT picks the nearest source pixel without blending.
    d.scaler = sws_getCachedContext(d.scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format),
                                    width, height, target, SWS_POINT, nullptr, nullptr, nullptr);
    if (!d.scaler) {
        return false;
    }
    uint8_t* planes[4] = {out, nullptr, nullptr, nullptr};
    int pitches[4] = {pitch, 0, 0, 0};
    // The scaler returns the rows it wrote; fewer than asked for means an incomplete picture.
    if (sws_scale(d.scaler, f->data, f->linesize, 0, f->height, planes, pitches) != height) {
        return false;
    }
    if (layout == RgbLayout::Xrgb8888) {
        // The scaler fills the unused byte with 0xFF; the layout keeps it 0.
        for (int32_t y = 0; y < height; ++y) {
            uint8_t* row = out + static_cast<size_t>(y) * static_cast<size_t>(pitch);
            for (int32_t x = 0; x < width; ++x) {
                row[static_cast<size_t>(x) * 4 + 3] = 0;
            }
        }
    }
    return true;
}

int32_t MovieFile::ReadAudio(int64_t start, int32_t count, int16_t* out)
{
    if (!audio_ || !out || count < 0 || start < 0) {
        return -1;
    }
    Decoder& d = *audio_;
    const size_t ch = static_cast<size_t>(d.outChannels);
    // The cursor can only move forward, so an earlier start begins the stream again and the skip
    // below runs up to it. Reading on from where the last call stopped needs neither.
    if (start < d.cursor) {
        d.Rewind();
    }
    int32_t done = 0;
    while (done < count) {
        // `pending` counts single values while pendingPos counts samples. In stereo, 2304 values
        // with pendingPos 152 leave (2304 - 304) / 2 = 1000 samples.
        size_t available = (d.pending.size() - d.pendingPos * ch) / ch;
        if (available == 0) {
            d.pending.clear();
            d.pendingPos = 0;
            if (!d.NextFrame()) {
                // At the end the samples gathered so far are returned, which may be 0; -1 is kept
                // for bad arguments or missing sound.
                break;
            }
            // An upper bound for the output; the buffer is cut to the real count after converting.
            // A failed conversion leaves it empty, and the next turn decodes another frame.
            const int capacity = swr_get_out_samples(d.resampler, d.frame->nb_samples);
            if (capacity <= 0) {
                continue;
            }
            d.pending.resize(static_cast<size_t>(capacity) * ch);
            uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(d.pending.data())};
            const int got =
                swr_convert(d.resampler, dst, capacity, const_cast<const uint8_t**>(d.frame->extended_data),
                            d.frame->nb_samples);
            d.pending.resize(got > 0 ? static_cast<size_t>(got) * ch : 0);
            continue;
        }
        if (d.cursor < start) {
            // Drops decoded samples before the start, at most what is buffered. With the cursor at
            // 1000, start 1500 and 300 available, 300 go now and the other 200 after the next
            // frame.
            const int64_t skip = start - d.cursor < static_cast<int64_t>(available)
                                     ? start - d.cursor
                                     : static_cast<int64_t>(available);
            d.pendingPos += static_cast<size_t>(skip);
            d.cursor += skip;
            continue;
        }
        size_t take = static_cast<size_t>(count - done);
        if (take > available) {
            take = available;
        }
        // Offsets are in values, so samples are multiplied by the channels; the final 2 is the
        // bytes of an int16_t.
        std::memcpy(out + static_cast<size_t>(done) * ch, d.pending.data() + d.pendingPos * ch,
                    take * ch * 2);
        d.pendingPos += take;
        d.cursor += static_cast<int64_t>(take);
        done += static_cast<int32_t>(take);
    }
    return done;
}

} // namespace platform
