// The one sound manager: opens the audio device, preloads every wave of the game from
// "Data4.rsc" and plays them by name; chooses the voice that acknowledges a selection.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PtrListClass;
class SoundEffectClass;

// The 78 waves the manager preloads, in load order.
extern const char* const kPreloadedWaves[78];

// What the acknowledgement needs of one selected object.
struct AcknowledgedObject {
    int16_t category = 0;
    int16_t kind = 0;
    // The rules' auto-attack test (the kind names a weapon and an attack range).
    int32_t canAutoAttack = 0;
};

// The local player's side and selection, in selection order.
struct AcknowledgedSelection {
    int32_t isEarthSide = 0;
    std::vector<AcknowledgedObject> objects;
};

// The voice chosen for a selection: a pair that alternates, or a single sound (second null).
struct AcknowledgementChoice {
    const char* first = nullptr;
    const char* second = nullptr;
};

// Which pair comes next: 0 the first, 1 the second. Shared by every pair and kept for the
// whole program, also while a movie has the manager deleted.
extern int32_t theAcknowledgementTurn;

class SoundManagerClass {
public:
    // Opens the device and preloads kPreloadedWaves; without a device the manager has no
    // list and every operation does nothing.
    SoundManagerClass();
    ~SoundManagerClass();
    SoundManagerClass(const SoundManagerClass&) = delete;
    SoundManagerClass& operator=(const SoundManagerClass&) = delete;

    // Opens the audio device; 0 when there is none.
    int CreateDirectSound();
    // Adds an effect for the name unless one exists or there is no list; the caller holds
    // theResourcePack open.
    void Load(const std::string& name, int32_t loopFlag);
    // Takes the effect out of the list and deletes it.
    void Remove(SoundEffectClass* effect);
    // The first effect of exactly that name (case counts), or null.
    SoundEffectClass* Find(const std::string& name) const;
    // Plays the named effect unless it is playing: at the manager volume when full is 1,
    // else at two thirds of it. A sound that plays is neither restarted nor re-volumed.
    void Play(const std::string& name, int32_t full);
    // As Play, with the effect's loop flag set first (it stays set).
    void PlayLooped(const std::string& name, int32_t full);
    int IsPlaying(const std::string& name) const;
    void Stop(const std::string& name);
    void StopAll();
    // Sets every effect's volume, keeps v and writes it to theWaveVolume.
    void SetVolume(int32_t v);
    // Acknowledges the local player's selection, which the command controller passes in.
    void PlayAcknowledgement(const AcknowledgedSelection& selection);
    // The acknowledgement table.
    static AcknowledgementChoice ChooseAcknowledgement(const AcknowledgedSelection& selection);

    // Owned with its effects; null without a device.
    PtrListClass* effects = nullptr;
    // 1 while the manager holds the audio device open.
    int32_t device = 0;
    int32_t volume = 0;
};

extern SoundManagerClass* theSoundManager;
