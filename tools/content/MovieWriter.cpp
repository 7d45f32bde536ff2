// Movie writer.
#include "tools/content/MovieWriter.h"

#include "platform/Files.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Draws a simple animated scene in code and encodes it, with a synthetic tone, into an AVI
// returned as bytes. EncodeMovie reserves a temporary file, Encode fills it, and the bytes are
// read back before the file is removed. For each frame, Encode sends one picture and then the
// sound lasting as long, and Drain moves finished packets into the muxer. The Encoder object owns
// the library state they share, so an early return releases whatever exists by then.
constexpr double kPi = 3.14159265358979323846;

struct Encoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    // Set once avio_open has succeeded; the destructor closes the output only in that case.
    bool opened = false;

    // Works on a half-built encoder, since the free calls accept null pointers. The output is
    // closed before the format context, because the context holds the pointer to it. The streams
    // belong to the context and go with it.
    ~Encoder()
    {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (format) {
            if (opened) {
                avio_closep(&format->pb);
            }
            avformat_free_context(format);
        }
    }

    // Writes out the packets the codec has ready. It must run after each frame sent, and once more
    // after the flush, or packets stay behind in the encoder.
    bool Drain(AVCodecContext* codec, AVStream* stream)
    {
        for (;;) {
            int r = avcodec_receive_packet(codec, packet);
            // EAGAIN means the encoder wants more input, EOF that a flush is complete; both are
            // normal ends.
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) {
                return true;
            }
            if (r < 0) {
                return false;
            }
            // The muxer may choose its own stream time base when the header is written, so the
            // codec's ticks are converted.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // This call takes over the packet's data and leaves the packet blank, so the loop can
            // reuse it without an unref.
            if (av_interleaved_write_frame(format, packet) < 0) {
                return false;
            }
        }
    }
};

} // namespace

std::vector<uint8_t> MovieFramePicture(const MovieRecipe& recipe, int32_t n)
{
    const int32_t w = recipe.width;
    const int32_t h = recipe.height;
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    const double t = static_cast<double>(n) / recipe.framesPerSecond;
    const int hue = static_cast<int>(recipe.seed % 3);
    // A sky fading with the frame, a ground band, a sun that crosses the picture and a
    // row of towers: simple shapes that compress well and show motion plainly.
    const int32_t sunX = static_cast<int32_t>((0.1 + 0.8 * n / std::max(1, recipe.frames - 1)) * w);
    // The sun bobs once every two seconds: at height 180 it stays within 22 rows of row 60.
    const int32_t sunY = h / 3 + static_cast<int32_t>(std::sin(t * kPi) * h / 8);
    const int32_t radius = h / 8;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            int r = 20 + y * 60 / h;
            int g = 30 + y * 80 / h;
            // The blue drops by one each frame and jumps back after 30: the top row goes from 90
            // down to 61.
            int b = 90 + y * 120 / h - n % 30;
            if (y > h * 3 / 4) {
                r = 60;
                // Stripes 16 pixels wide alternate between 50 and 60 and swap places on each
                // frame.
                g = 50 + (x / 16 + n) % 2 * 10;
                b = 30;
            }
            const int dx = x - sunX;
            const int dy = y - sunY;
            if (dx * dx + dy * dy < radius * radius) {
                r = 250;
                g = 200;
                b = 60;
            }
            // Towers stand in every third 24-pixel column, drawn last so that they cover the sun.
            // Their tops vary: column 3 gives 3 * 7 % 5 = 1, so it starts 6 rows lower than column
            // 0.
            if (y > h / 2 && y <= h * 3 / 4 && (x / 24) % 3 == 0 && y > h / 2 + ((x / 24) * 7 % 5) * 6) {
                r = 40 + 60 * (hue == 0);
                g = 40 + 60 * (hue == 1);
                b = 40 + 60 * (hue == 2);
            }
            p[0] = static_cast<uint8_t>(r);
            p[1] = static_cast<uint8_t>(g);
            p[2] = static_cast<uint8_t>(b < 0 ? 0 : b);
        }
    }
    return rgb;
}

namespace {

// The order matters: each encoder is opened before its settings are copied to a stream, both
// streams exist before the header, and the header precedes the first packet. A failure can leave a
// partial file, which EncodeMovie removes.
bool Encode(const MovieRecipe& recipe, const std::string& path, std::string& error)
{
    Encoder e;
    if (avformat_alloc_output_context2(&e.format, nullptr, "avi", path.c_str()) < 0 || !e.format) {
        error = "no AVI muxer";
        return false;
    }
    // No library versions or dates in the file: the content is the same on every run.
    e.format->flags |= AVFMT_FLAG_BITEXACT;

    const AVCodec* videoCodec = avcodec_find_encoder_by_name(recipe.codec.c_str());
    if (!videoCodec) {
        error = "no " + recipe.codec + " encoder";
        return false;
    }
    e.video = avcodec_alloc_context3(videoCodec);
    e.video->width = recipe.width;
    e.video->height = recipe.height;
    // One tick is one frame, so the frame number serves directly as the timestamp.
    e.video->time_base = AVRational{1, recipe.framesPerSecond};
    e.video->framerate = AVRational{recipe.framesPerSecond, 1};
    e.video->pix_fmt = recipe.codec == "msvideo1" ? AV_PIX_FMT_RGB555LE : AV_PIX_FMT_RGB24;
    e.video->gop_size = 15;
    e.video->thread_count = 1;
    e.video->flags |= AV_CODEC_FLAG_BITEXACT;
    // Such containers keep the codec's setup data in the file header, and the encoder has to know
    // this before it is opened.
    if (e.format->oformat->flags & AVFMT_GLOBALHEADER) {
        e.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if (avcodec_open2(e.video, videoCodec, nullptr) < 0) {
        error = "the " + recipe.codec + " encoder refuses the picture size";
        return false;
    }
    e.videoStream = avformat_new_stream(e.format, nullptr);
    avcodec_parameters_from_context(e.videoStream->codecpar, e.video);
    e.videoStream->time_base = e.video->time_base;

    if (recipe.withSound) {
        const AVCodec* audioCodec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        e.audio = avcodec_alloc_context3(audioCodec);
        e.audio->sample_fmt = AV_SAMPLE_FMT_S16;
        e.audio->sample_rate = recipe.audioRate;
        av_channel_layout_default(&e.audio->ch_layout, recipe.audioChannels);
        e.audio->time_base = AVRational{1, recipe.audioRate};
        e.audio->flags |= AV_CODEC_FLAG_BITEXACT;
        if (avcodec_open2(e.audio, audioCodec, nullptr) < 0) {
            error = "the PCM encoder refuses the format";
            return false;
        }
        e.audioStream = avformat_new_stream(e.format, nullptr);
        avcodec_parameters_from_context(e.audioStream->codecpar, e.audio);
        e.audioStream->time_base = e.audio->time_base;
    }

    if (avio_open(&e.format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) {
        error = "cannot write " + path;
        return false;
    }
    e.opened = true;
    if (avformat_write_header(e.format, nullptr) < 0) {
        error = "cannot write the AVI header";
        return false;
    }
    e.frame = av_frame_alloc();
    e.packet = av_packet_alloc();
    e.scaler = sws_getContext(recipe.width, recipe.height, AV_PIX_FMT_RGB24, recipe.width, recipe.height,
                              e.video->pix_fmt, SWS_POINT | SWS_BITEXACT, nullptr, nullptr, nullptr);
    // Exact when the audio rate is a multiple of the frame rate: 22050 / 15 = 1470. Otherwise the
    // division drops the remainder.
    const int64_t samplesPerFrame = recipe.audioRate / recipe.framesPerSecond;
    for (int32_t n = 0; n < recipe.frames; ++n) {
        // The frame serves pictures and sound in turn, so its fields are reset each time. It also
        // gets a new buffer, because the encoder may still hold a reference to the last one.
        av_frame_unref(e.frame);
        e.frame->format = e.video->pix_fmt;
        e.frame->width = recipe.width;
        e.frame->height = recipe.height;
        if (av_frame_get_buffer(e.frame, 0) < 0) {
            error = "out of memory";
            return false;
        }
        const std::vector<uint8_t> rgb = MovieFramePicture(recipe, n);
        const uint8_t* planes[1] = {rgb.data()};
        const int pitches[1] = {recipe.width * 3};
        // Only the pixel format changes here, not the size. The source rows are packed, while
        // linesize allows for padding in the frame's rows.
        sws_scale(e.scaler, planes, pitches, 0, recipe.height, e.frame->data, e.frame->linesize);
        e.frame->pts = n;
        if (avcodec_send_frame(e.video, e.frame) < 0 || !e.Drain(e.video, e.videoStream)) {
            error = "cannot encode frame " + std::to_string(n);
            return false;
        }
        if (e.audio) {
            av_frame_unref(e.frame);
            e.frame->format = AV_SAMPLE_FMT_S16;
            e.frame->sample_rate = recipe.audioRate;
            av_channel_layout_copy(&e.frame->ch_layout, &e.audio->ch_layout);
            e.frame->nb_samples = static_cast<int>(samplesPerFrame);
            if (av_frame_get_buffer(e.frame, 0) < 0) {
                error = "out of memory";
                return false;
            }
            int16_t* s = reinterpret_cast<int16_t*>(e.frame->data[0]);
            // Seeds give five pitches from 220 to 440 Hz; seed 1 gives 275.
            const double pitch = 220.0 + (recipe.seed % 5) * 55.0;
            for (int64_t i = 0; i < samplesPerFrame; ++i) {
                // Time counts from the start of the movie, not of this block, so the wave
                // continues smoothly from one block to the next.
                const double t = static_cast<double>(n * samplesPerFrame + i) / recipe.audioRate;
                // The two tones peak at 0.45 of full scale together, so the 16-bit sample cannot
                // overflow.
                const double v =
                    std::sin(2 * kPi * pitch * t) * 0.3 + std::sin(2 * kPi * pitch * 1.5 * t) * 0.15;
                for (int c = 0; c < recipe.audioChannels; ++c) {
                    s[i * recipe.audioChannels + c] = static_cast<int16_t>(std::lround(v * 32767));
                }
            }
            // Sound timestamps count samples: at 1470 per frame, block 2 starts at 2940.
            e.frame->pts = n * samplesPerFrame;
            if (avcodec_send_frame(e.audio, e.frame) < 0 || !e.Drain(e.audio, e.audioStream)) {
                error = "cannot encode the sound";
                return false;
            }
        }
    }
    // A null frame tells the encoder that no more input follows; Drain then collects what it still
    // holds, before the trailer closes the file.
    avcodec_send_frame(e.video, nullptr);
    e.Drain(e.video, e.videoStream);
    if (e.audio) {
        avcodec_send_frame(e.audio, nullptr);
        e.Drain(e.audio, e.audioStream);
    }
    if (av_write_trailer(e.format) < 0) {
        error = "cannot finish the AVI file";
        return false;
    }
    return true;
}

} // namespace

bool EncodeMovie(const MovieRecipe& recipe, std::vector<uint8_t>& out, std::string& error)
{
    av_log_set_level(AV_LOG_ERROR);
    // The muxer seeks back to fill in sizes and writes its index last: it needs a file.
    char temp[] = "/tmp/tarnvale-movie-XXXXXX";
    // mkstemp writes the real name over the X's, so the array must be writable.
    const int fd = mkstemp(temp);
    if (fd < 0) {
        error = "cannot make a temporary file";
        return false;
    }
    // Only the name is needed, as Encode opens the file again by its path.
    close(fd);
    const bool ok = Encode(recipe, temp, error) && platform::ReadWholeFile(temp, out);
    std::remove(temp);
    // Encode gives a reason for each of its failures, so an error still empty here points to the
    // reading, provided the caller passed it in empty.
    if (!ok && error.empty()) {
        error = "cannot read the encoded movie back";
    }
    return ok;
}
