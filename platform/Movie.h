// Movie files (AVI): the stream headers as the file states them, video frames decoded to
// RGB and the sound decoded to signed 16-bit PCM (FFmpeg's libavformat and libavcodec).
//
// The headers are read here, not taken from the decoder library, because it repairs what
// it finds (a rate of 0 becomes 25 frames per second) and the player must see the file's
// own values. Layout (RIFF, little-endian), as far as it is read:
//   "RIFF" uint32 size "AVI "
//     "LIST" uint32 size "hdrl"
//       "avih" uint32 size, main header (not used)
//       per stream: "LIST" uint32 size "strl"
//         "strh" uint32 size, AviStreamHeader (at least 48 bytes; shorter ones are refused)
//         "strf" uint32 size, AviBitmapInfo for "vids", AviWaveFormat for "auds"
//     "LIST" uint32 size "movi" ...
// Chunks are padded to an even size. Streams are numbered in the order of their "strl".
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AviStreamHeader {
    char fccType[4];              // 0x00 "vids" or "auds"
    char fccHandler[4];           // 0x04 the codec's four-character code
    uint32_t flags;               // 0x08
    uint16_t priority;            // 0x0C
    uint16_t language;            // 0x0E
    uint32_t initialFrames;       // 0x10
    uint32_t scale;               // 0x14 rate / scale = samples (frames) per second
    uint32_t rate;                // 0x18
    uint32_t start;               // 0x1C
    uint32_t length;              // 0x20 frames (video) or samples (audio)
    uint32_t suggestedBufferSize; // 0x24
    uint32_t quality;             // 0x28
    uint32_t sampleSize;          // 0x2C bytes of one audio sample; 0 for video
    int16_t frame[4];             // 0x30 left, top, right, bottom
};
static_assert(sizeof(AviStreamHeader) == 56, "AVI stream header is 56 bytes");
constexpr uint32_t kAviShortStreamHeader = 48;

struct AviBitmapInfo {
    uint32_t size;         // 0x00
    int32_t width;         // 0x04
    int32_t height;        // 0x08
    uint16_t planes;       // 0x0C
    uint16_t bitCount;     // 0x0E
    uint32_t compression;  // 0x10 four-character code
    uint32_t sizeImage;    // 0x14
    int32_t xPelsPerMeter; // 0x18
    int32_t yPelsPerMeter; // 0x1C
    uint32_t clrUsed;      // 0x20
    uint32_t clrImportant; // 0x24
};
static_assert(sizeof(AviBitmapInfo) == 40, "bitmap info header is 40 bytes");

struct AviWaveFormat {
    uint16_t formatTag;      // 0x00 1 = PCM
    uint16_t channels;       // 0x02
    uint32_t samplesPerSec;  // 0x04
    uint32_t avgBytesPerSec; // 0x08
    uint16_t blockAlign;     // 0x0C
    uint16_t bitsPerSample;  // 0x0E
};
static_assert(sizeof(AviWaveFormat) == 16, "wave format is 16 bytes");

// The pixel formats a frame can be decoded into, little-endian words.
enum class RgbLayout {
    Rgb565,   // 16 bits: red 0xF800, green 0x07E0, blue 0x001F
    Rgb555,   // 16 bits: red 0x7C00, green 0x03E0, blue 0x001F
    Xrgb8888, // 32 bits: red 0x00FF0000, green 0x0000FF00, blue 0x000000FF
};
int32_t BytesPerPixel(RgbLayout layout);

// Frames larger than this are refused (a damaged header must not ask for gigabytes).
constexpr int32_t kMaxMovieSide = 4096;

class MovieFile {
public:
    MovieFile();
    ~MovieFile();
    MovieFile(const MovieFile&) = delete;
    MovieFile& operator=(const MovieFile&) = delete;

    // Opens a movie with a video stream that can be decoded; false with the reason in
    // LastError. The sound is optional: HasAudio tells whether it can be read.
    bool Open(const std::string& nativePath);
    // The same for a movie's bytes held in memory (a pack's entry); they are copied.
    bool OpenMemory(const uint8_t* data, size_t size);
    void Close();
    const std::string& LastError() const { return error_; }

    // The first video stream, as its headers state it.
    const AviStreamHeader& VideoHeader() const { return videoHeader_; }
    const AviBitmapInfo& VideoFormat() const { return videoFormat_; }
    int32_t Width() const { return videoFormat_.width; }
    // Always positive (a negative height marks a top-down bitmap).
    int32_t Height() const;
    // Decodes frame n (0 .. length - 1) scaled to width x height into `out`, rows `pitch`
    // bytes apart, top row first. Frames are decoded in order: asking for a later frame
    // decodes the ones between, an earlier one starts over. False past the end or when
    // the frame cannot be decoded.
    bool DecodeFrame(int32_t n, RgbLayout layout, uint8_t* out, int32_t pitch, int32_t width, int32_t height);

    // The first audio stream. Its sound is read as signed 16-bit samples, interleaved, at
    // the stream's rate and channel count; one sample is one value per channel.
    bool HasAudio() const { return hasAudio_; }
    const AviStreamHeader& AudioHeader() const { return audioHeader_; }
    const AviWaveFormat& AudioFormat() const { return audioFormat_; }
    int32_t AudioChannels() const;
    int32_t AudioRate() const;
    // Samples of the whole stream.
    int64_t AudioLength() const { return audioLength_; }
    // Reads up to `count` samples from sample `start` into `out` (count x channels values);
    // the samples read, fewer at the end of the stream, or -1 on failure.
    int32_t ReadAudio(int64_t start, int32_t count, int16_t* out);

private:
    struct Decoder;
    struct Source;
    struct Headers;
    // With the headers read: both streams' decoders opened on the source.
    bool OpenStreams(const Source& source, const Headers& headers);

    std::unique_ptr<std::vector<uint8_t>> bytes_; // a movie held in memory
    std::unique_ptr<Decoder> video_;
    std::unique_ptr<Decoder> audio_;
    AviStreamHeader videoHeader_{};
    AviBitmapInfo videoFormat_{};
    AviStreamHeader audioHeader_{};
    AviWaveFormat audioFormat_{};
    bool hasAudio_ = false;
    int64_t audioLength_ = 0;
    std::string error_;
};

} // namespace platform
