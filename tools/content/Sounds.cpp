// The default sounds: one short synthesized wave per name the game plays, and the music
// tracks 2 to 6. Each name gets its own pitch, timbre and length from a hash of the name,
// shaped by what the sound is for (explosions rumble, voices chirp, buttons click).
#include "tools/content/Sounds.h"
#include "tools/content/Content.h"
#include "tools/content/WaveWriter.h"

#include "media/SoundManager.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Turns each sound name into a short wave by arithmetic alone, with no recorded input. A name is
// hashed, the hash picks pitch, length and noise seed, and words found in the name pick one of six
// waveforms; the samples are then packed as 8-bit wave data. Music tracks take a separate path,
// seeded by track number and packed as 16-bit data. The two build steps at the end loop over the
// name lists and the track range, adding waves to the build as entries and writing music as
// separate files. No clock or global random source is used, so equal names give equal bytes.
constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kWaveRate = 11025;
constexpr uint32_t kMusicRate = 11025;

// This is 32-bit FNV-1a: XOR the byte in, then multiply, with overflow wrapping modulo 2^32.
// Reading the characters as unsigned keeps the result the same whether plain char is signed or
// not. Changing anything here changes every synthesized wave.
uint32_t Hash(const std::string& s)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h = (h ^ c) * 16777619u;
    }
    return h;
}

// A fixed noise source, so the content is the same on every run.
struct Noise {
    uint32_t state;
    double Next()
    {
        state = state * 1103515245u + 12345u;
        // Bits 8 to 23 are used because the lowest bits of such a generator repeat after very few
        // steps. The result lies in -1 up to just below 1: 0 gives -1, 32768 gives 0, 65535 gives
        // about 0.99997.
        return static_cast<double>((state >> 8) & 0xFFFF) / 32768.0 - 1.0;
    }
};

bool Contains(const std::string& s, const char* part)
{
    return s.find(part) != std::string::npos;
}

enum class Shape { Blast, Shot, Voice, Click, Tone, Loop };

// The first match wins and case matters, so the order of the tests is part of the result.
// "Gun2.wav" is a Shot although "2.wav" would make it a Voice, and a name with both "Fire" and
// "Button" is a Blast.
Shape ShapeOf(const std::string& name)
{
    if (name == "SystemLoop.wav" || name == "FirstOpen.wav") {
        return Shape::Loop;
    }
    if (Contains(name, "Explode") || Contains(name, "Fire") || Contains(name, "Die") ||
        Contains(name, "Crunch") || Contains(name, "BridgeDown") || Contains(name, "Bowl")) {
        return Shape::Blast;
    }
    if (Contains(name, "Gun") || Contains(name, "Shoot") || Contains(name, "Artillery") ||
        Contains(name, "Plasma") || Contains(name, "Patriot") || Contains(name, "Ruby") ||
        Contains(name, "Quirk") || Contains(name, "Phenix") || Contains(name, "Apc") ||
        Contains(name, "Infantry") || Contains(name, "Ring")) {
        return Shape::Shot;
    }
    if (Contains(name, "Button") || Contains(name, "Click") || Contains(name, "Mouse") ||
        Contains(name, "Location")) {
        return Shape::Click;
    }
    if (Contains(name, "2.wav") || Contains(name, "e-") || Contains(name, "LetsGo") ||
        Contains(name, "BiteBug") || Contains(name, "Kill") || Contains(name, "Which") ||
        Contains(name, "Cool") || Contains(name, "Figure") || Contains(name, "Like") ||
        Contains(name, "Move") || Contains(name, "Thirsty") || Contains(name, "Charge") ||
        Contains(name, "AttackTarget") || Contains(name, "Voice") || Contains(name, "Mission") ||
        Contains(name, "Select") || Contains(name, "Warning")) {
        return Shape::Voice;
    }
    return Shape::Tone;
}

std::vector<double> Synthesize(const std::string& name)
{
    const uint32_t h = Hash(name);
    Noise noise{h | 1u};
    const Shape shape = ShapeOf(name);
    // Whole steps from 180 to 1079 Hz. The default length is 0.12 to 0.41 seconds; voices get 0.35
    // to 0.59 and clicks 0.05 to 0.09.
    const double pitch = 180.0 + (h % 900);
    double seconds = 0.12 + static_cast<double>((h >> 10) % 30) / 100.0;
    if (shape == Shape::Loop) {
        seconds = 2.0;
    } else if (shape == Shape::Voice) {
        seconds = 0.35 + static_cast<double>((h >> 12) % 25) / 100.0;
    } else if (shape == Shape::Click) {
        seconds = 0.05 + static_cast<double>((h >> 12) % 5) / 100.0;
    }
    // The fraction is dropped: the shortest click, 0.05 s, gives 551 samples. The count is
    // therefore never 0, and the division by n in the loop is defined.
    const size_t n = static_cast<size_t>(seconds * kWaveRate);
    std::vector<double> v(n);
    const int syllables = 2 + static_cast<int>((h >> 20) % 3);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kWaveRate;
        const double u = static_cast<double>(i) / static_cast<double>(n); // 0 .. 1 through the sound
        double s = 0;
        switch (shape) {
        case Shape::Blast:
            s = noise.Next() * std::exp(-4.0 * u) * 0.9 + std::sin(2 * kPi * (pitch / 6) * t) * (1 - u) * 0.3;
            break;
        case Shape::Shot:
            // Since the pitch factor multiplies t inside the sine, the tone drops faster than the
            // factor: its momentary frequency is pitch * (1 - 1.2u). It reaches zero at about u =
            // 0.83, where the decay has already cut the level to about 0.003.
            s = (noise.Next() * 0.6 + std::sin(2 * kPi * pitch * (1 - 0.6 * u) * t) * 0.4) *
                std::exp(-7.0 * u);
            break;
        case Shape::Click:
            s = (std::sin(2 * kPi * pitch * 2 * t) > 0 ? 0.6 : -0.6) * (1 - u);
            break;
        case Shape::Voice: {
            // Syllables of a gliding buzz with two formants: reads as speech-like chatter.
            const double syllable = std::fmod(u * syllables, 1.0);
            const double glide = pitch * 0.5 * (1.0 + 0.3 * std::sin(kPi * syllable));
            const double carrier = std::fmod(glide * t, 1.0) * 2 - 1;
            // The sine at 1.7 times the pitch scales the buzz between 0 and 1 instead of being
            // added to it. The last sine brings each syllable up from silence and back, so
            // neighbouring syllables join without a click.
            s = carrier * (0.5 * std::sin(2 * kPi * (pitch * 1.7) * t) + 0.5) * std::sin(kPi * syllable) *
                0.8;
            break;
        }
        case Shape::Tone:
            s = (std::sin(2 * kPi * pitch * t) * 0.6 + std::sin(2 * kPi * pitch * 1.5 * t) * 0.2) *
                std::sin(kPi * u);
            break;
        case Shape::Loop: {
            // An arpeggio of eight notes that ends where it began, so it loops without a seam.
            static const double kSteps[8] = {0, 4, 7, 12, 7, 4, 0, -5};
            const int note = static_cast<int>(u * 8) % 8;
            // Steps are semitones above half the pitch: 12 doubles the frequency, -5 lowers it by
            // a fourth. The phase jumps when the note changes, which goes unheard because the
            // envelope below is zero at each note boundary.
            const double f = pitch / 2 * std::pow(2.0, kSteps[note] / 12.0);
            const double within = std::fmod(u * 8, 1.0);
            s = std::sin(2 * kPi * f * t) * 0.5 * std::sin(kPi * within);
            break;
        }
        }
        v[i] = s;
    }
    return v;
}

std::vector<double> MusicTrack(int track)
{
    // A slow tune over a drone in a scale of its own: about 8 seconds per track.
    static const double kScale[7] = {0, 2, 3, 5, 7, 8, 10};
    // Multiplying by 5 before the remainder spreads the keys: tracks 2 to 6 start 10, 3, 8, 1 and
    // 6 semitones above 110 Hz, so no two share a root.
    const double root = 110.0 * std::pow(2.0, (track * 5 % 12) / 12.0);
    const int beats = 16;
    const double beat = 0.5;
    const size_t n = static_cast<size_t>(beats * beat * kMusicRate);
    std::vector<double> v(n);
    Noise noise{static_cast<uint32_t>(track) * 7919u + 1u};
    int melody[beats];
    for (int b = 0; b < beats; ++b) {
        // Noise plus 1, times 3.5, runs from 0 to just under 7, which truncates to a scale index 0
        // to 6.
        melody[b] = static_cast<int>((noise.Next() + 1) * 3.5) % 7;
    }
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kMusicRate;
        const int b = static_cast<int>(t / beat) % beats;
        const double within = std::fmod(t, beat) / beat;
        const double f = root * 2 * std::pow(2.0, kScale[melody[b]] / 12.0);
        // The decay restarts with each beat, falling to about 0.05 of the start level, so each
        // beat sounds newly struck. With the drone the levels add up to 0.75 at most, which stays
        // inside -1 to 1.
        const double note = std::sin(2 * kPi * f * t) * std::exp(-3.0 * within) * 0.45;
        const double drone = std::sin(2 * kPi * root * t) * 0.2 + std::sin(2 * kPi * root * 1.5 * t) * 0.1;
        v[i] = note + drone;
    }
    return v;
}

} // namespace

// The extern declaration in the header gives this const array external linkage; without it the
// name would be private to this file.
const char* const kMoreWaves[1] = {"FirstOpen.wav"};

std::vector<uint8_t> MakeDefaultWave(const std::string& name)
{
    // The sample width passed here must match the converter: 8 with unsigned bytes, 16 with signed
    // words, as the wave format stores them.
    return MakeWave(1, kWaveRate, 8, ToUnsigned8(Synthesize(name)));
}

std::vector<uint8_t> MakeMusicTrack(int track)
{
    return MakeWave(1, kMusicRate, 16, ToSigned16(MusicTrack(track)));
}

void BuildSounds(ContentBuild& build)
{
    for (const char* name : kPreloadedWaves) {
        build.AddData4(name, MakeDefaultWave(name));
    }
    for (const char* name : kMoreWaves) {
        build.AddData4(name, MakeDefaultWave(name));
    }
}

void BuildMusic(ContentBuild& build)
{
    for (int track = kFirstMusicTrack; track <= kLastMusicTrack; ++track) {
        char name[32];
        std::snprintf(name, sizeof name, "music/track%02d.wav", track);
        build.WriteFile(name, MakeMusicTrack(track));
    }
}
