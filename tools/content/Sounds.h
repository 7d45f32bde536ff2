// The default sounds and music of the content build.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ContentBuild;

// Waves the game plays besides the manager's preloads (the front end loads its own).
extern const char* const kMoreWaves[1];
// The disc's audio tracks: 1 is the data track.
constexpr int kFirstMusicTrack = 2;
constexpr int kLastMusicTrack = 6;

// The synthesized wave entry of a name: distinct for every name, the same on every run.
std::vector<uint8_t> MakeDefaultWave(const std::string& name);
std::vector<uint8_t> MakeMusicTrack(int track);

// Build steps: every wave into "Data4.rsc"; the music files "music/trackNN.wav".
void BuildSounds(ContentBuild& build);
void BuildMusic(ContentBuild& build);
