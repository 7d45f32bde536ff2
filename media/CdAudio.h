// The music: the game disc's audio tracks, here the files "music/trackNN.*" of the source
// folder (track NN of the disc; a number without a file is a data track). One whole track
// plays at a time; its end is handed to the main thread, where the frame loop moves on.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t kMaxCdTracks = 100;

class CdAudioClass {
public:
    // Takes the audio device, reads the track table and sets the volume of the
    // "MusicVolume" setting; without a device or tracks the object is unusable and the
    // game runs without music. Stops the music whenever a
    // resource pack is created, while it exists.
    CdAudioClass();
    ~CdAudioClass();
    CdAudioClass(const CdAudioClass&) = delete;
    CdAudioClass& operator=(const CdAudioClass&) = delete;

    void FindVolumeDevice();
    // v from 0 to 100: v x 26214 / 100 + 273 on both channels; 0 is silence.
    void SetVolume(int32_t v);
    static uint16_t VolumeToAux(int32_t v);
    void ReadTrackTable();
    // Opens the device and plays track n to its end.
    void OpenAndPlayTrack(int32_t n);
    // Plays track n on the open device (the next track after an end notice).
    void PlayTrack(int32_t n);
    void Resume();
    void Pause();
    void Stop();
    void Poll();
    void SyncCurrentTrack();
    // The frame loop's step after an end notice: the next track, wrapping to track 1
    // after the last track of the disc, is played.
    void PlayNextTrack();
    // Main thread: 1 once for every track that played to its end (stopping is no end).
    int TakeTrackEnded();

    int16_t GetTrackCount() const;
    int32_t GetPositionTrack() const;
    int IsMediaPresent() const;
    int IsPlaying() const;
    int16_t GetTrackLength(int32_t n) const;
    void SetTrackLength(int32_t n, int16_t seconds);
    int16_t GetTotalLength() const;

    // 1 when an audio device exists and tracks are present.
    int32_t usable = 0;
    int32_t auxDevice = 0;
    int16_t trackCount = 0;
    // Whole seconds of track n at [n - 1].
    int16_t trackLengths[kMaxCdTracks] = {};
    // 1 from OpenAndPlayTrack until Stop or a failed play.
    int32_t deviceOpen = 0;
    int32_t playing = 0;
    // The track the device plays or last played; 0 before the first.
    int32_t currentTrack = 0;

private:
    // The file of track n, or empty.
    std::string TrackFile(int32_t n) const;
    int PlayTrackFile(int32_t n);
    void CloseDevice();
    int32_t holdsAudio = 0;
};

extern CdAudioClass* theCdAudio;
