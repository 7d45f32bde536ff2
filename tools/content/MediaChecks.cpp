// Checkers of wave entries and movies, on the game's own readers.
#include "tools/content/MediaChecks.h"
#include "tools/content/Content.h"

#include "media/AviPlayer.h"
#include "media/WaveFile.h"
#include "platform/Movie.h"

#include <cstdio>
#include <cstring>
#include <vector>

// ParseWaveEntry returns the reason for a refusal, or null when the header can be used. The byte
// count it sets is what the entry really holds, which can be less than the header's dataSize.
bool CheckWave(const std::string&, const uint8_t* data, size_t size, std::string& out, std::string& error)
{
    WaveHeader h;
    uint32_t bytes = 0;
    if (const char* why = ParseWaveEntry(data, size, h, bytes)) {
        error = why;
        return false;
    }
    // The game loads such a wave but can play nothing of it.
    if (bytes == 0) {
        // A header that itself declares no samples is told apart from one that declares some in an
        // entry that ends too early.
        error = h.dataSize == 0 ? "holds no samples" : "holds no samples: it is cut to its header";
        return false;
    }
    char line[160];
    // The length is bytes over bytes per second: 88200 bytes at 22050 Hz with a block of 2 bytes
    // last 2.00 s.
    std::snprintf(line, sizeof line, "    wave: %u-bit %s %u Hz, %u bytes (%.2f s)%s\n", h.bitsPerSample,
                  h.channels == 1 ? "mono" : "stereo", h.samplesPerSec, bytes,
                  static_cast<double>(bytes) / (h.samplesPerSec * h.blockAlign),
                  bytes < h.dataSize ? ", header count cut to the entry" : "");
    out += line;
    return true;
}

bool CheckMovie(const std::string& name, const uint8_t* data, size_t size, std::string& out,
                std::string& error)
{
    platform::MovieFile movie;
    if (!movie.OpenMemory(data, size)) {
        error = movie.LastError();
        return false;
    }
    const platform::AviStreamHeader& v = movie.VideoHeader();
    // Refused before the rate goes into the frame period and the printed frames per second.
    if (v.rate == 0) {
        error = "the video stream's rate is 0";
        return false;
    }
    char line[200];
    // The codec is printed with a precision of four, so its characters need no terminating zero.
    std::snprintf(line, sizeof line,
                  "%s: movie %d x %d, codec %.4s, %u frames at %u/%u per second (%d ms a frame)\n",
                  name.c_str(), movie.Width(), movie.Height(), v.fccHandler, v.length, v.rate, v.scale,
                  AviPlayerClass::FramePeriod(v.scale, v.rate));
    out += line;
    // Size is a remark and not an error, so a large movie can still pass.
    if (movie.Width() > 320 || movie.Height() > 210) {
        out += "  larger than 320 x 210: the player cuts it to the screen\n";
    }
    const int32_t w = movie.Width();
    const int32_t h = movie.Height();
    // Two bytes a pixel for Rgb565, so 320 x 200 takes 128000 bytes. The one buffer serves all
    // frames in turn.
    std::vector<uint8_t> frame(static_cast<size_t>(w) * static_cast<size_t>(h) * 2);
    // Each frame is decoded in order, so damage late in the movie is found as well. The lines
    // already added to the report stay there when a frame fails.
    for (uint32_t n = 0; n < v.length; ++n) {
        if (!movie.DecodeFrame(static_cast<int32_t>(n), platform::RgbLayout::Rgb565, frame.data(), w * 2, w,
                               h)) {
            error = "frame " + std::to_string(n) + " cannot be decoded";
            return false;
        }
    }
    if (movie.HasAudio()) {
        const platform::AviStreamHeader& a = movie.AudioHeader();
        // An unplayable sample size is noted in the line, but the movie still passes.
        std::snprintf(line, sizeof line, "  sound: %d Hz, %d channel(s), %lld samples, sample size %u%s\n",
                      movie.AudioRate(), movie.AudioChannels(), static_cast<long long>(movie.AudioLength()),
                      a.sampleSize, a.sampleSize < 1 || a.sampleSize > 16384 ? " (not played)" : "");
        out += line;
    } else {
        out += "  no sound\n";
    }
    return true;
}
