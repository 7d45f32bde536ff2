// Music tracks.
#include "media/CdAudio.h"

#include "core/Globals.h"
#include "core/ResourcePack.h"
#include "platform/Audio.h"
#include "platform/Files.h"

#include <cctype>
#include <cstdlib>
#include <strings.h>

// Plays music files from the source folder's music directory as if they were the tracks of a disc.
// The constructor takes the audio device, counts the tracks and reads their lengths; a track then
// starts through PlayTrackFile, which looks its file up by number. Three flags steer playback:
// usable gates it, deviceOpen lasts from a start until CloseDevice, and playing drops while paused
// or after an end. OpenAndPlayTrack has to come first, because PlayTrack, Pause and Resume need
// the open device. The global theMusicTrack carries the track number between Poll and
// PlayNextTrack.
CdAudioClass* theCdAudio = nullptr;

namespace {

void StopTheMusic()
{
    if (theCdAudio) {
        theCdAudio->Stop();
    }
}

std::string MusicFolder()
{
    return platform::NativePath(theSourceDir + "\\music");
}

// The track number of a name "trackNN.ext" (any case, any extension), or 0.
int32_t TrackNumber(const std::string& name)
{
    if (name.size() < 7 || strncasecmp(name.c_str(), "track", 5) != 0) {
        return 0;
    }
    size_t i = 5;
    int32_t n = 0;
    // The limit on n keeps the sum far from overflow, and a digit left over fails the test for the
    // dot below, so such a name counts as no track. "track07.ogg" gives 7, "track.ogg" gives 0.
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && n < 10000) {
        n = n * 10 + (name[i] - '0');
        ++i;
    }
    if (i == 5 || i >= name.size() || name[i] != '.') {
        return 0;
    }
    return n;
}

} // namespace

CdAudioClass::CdAudioClass()
{
    // The device comes first: ReadTrackTable and IsMediaPresent find no tracks while holdsAudio is
    // 0.
    FindVolumeDevice();
    ReadTrackTable();
    if (!IsMediaPresent()) {
        usable = 0;
    }
    // The "MusicVolume" setting, from the first track on.
    SetVolume(theMusicVolume);
    theMusicStopper = StopTheMusic;
}

CdAudioClass::~CdAudioClass()
{
    Stop();
    if (theMusicStopper == StopTheMusic) {
        theMusicStopper = nullptr;
    }
    if (holdsAudio) {
        platform::CloseAudio();
        holdsAudio = 0;
    }
}

void CdAudioClass::FindVolumeDevice()
{
    usable = 0;
    auxDevice = 0;
    if (!holdsAudio) {
        holdsAudio = platform::OpenAudio() ? 1 : 0;
    }
    if (holdsAudio) {
        usable = 1;
        auxDevice = 1;
    }
}

// Maps 1 to 535, 50 to 13380 and 100 to 26487. 0 is handled apart, because the formula would turn
// it into 273 instead of silence.
uint16_t CdAudioClass::VolumeToAux(int32_t v)
{
    if (v == 0) {
        return 0;
    }
    return static_cast<uint16_t>(static_cast<uint32_t>(v) * 26214u / 100u + 273u);
}

void CdAudioClass::SetVolume(int32_t v)
{
    if (usable) {
        platform::SetMusicVolume(VolumeToAux(v));
    }
}

std::string CdAudioClass::TrackFile(int32_t n) const
{
    // TrackNumber gives 0 for names that are no track, so a search for 0 would return such a file.
    if (n < 1) {
        return {};
    }
    const std::string folder = MusicFolder();
    for (const std::string& name : platform::ListDirectory(folder)) {
        if (TrackNumber(name) == n) {
            return platform::JoinPath(folder, name);
        }
    }
    return {};
}

// Gives the highest track number found, not the number of files: track02 and track05 alone give 5.
// The folder is listed anew at each call, so files added or removed while the game runs count at
// once.
int16_t CdAudioClass::GetTrackCount() const
{
    if (!holdsAudio) {
        return 0;
    }
    int32_t highest = 0;
    for (const std::string& name : platform::ListDirectory(MusicFolder())) {
        int32_t n = TrackNumber(name);
        if (n > highest) {
            highest = n;
        }
    }
    return static_cast<int16_t>(highest > 32767 ? 32767 : highest);
}

void CdAudioClass::ReadTrackTable()
{
    trackCount = 0;
    if (!holdsAudio) {
        return;
    }
    int16_t n = GetTrackCount();
    // trackLengths holds kMaxCdTracks entries, so higher tracks are left out and PlayTrackFile
    // refuses them.
    trackCount = n > kMaxCdTracks ? static_cast<int16_t>(kMaxCdTracks) : n;
    for (int32_t t = 1; t <= trackCount; ++t) {
        const std::string file = TrackFile(t);
        double seconds = file.empty() ? 0 : platform::GetMusicFileLength(file);
        if (seconds < 0) {
            seconds = 0;
        }
        // Whole seconds: the frames of the last second are dropped.
        trackLengths[t - 1] = static_cast<int16_t>(seconds > 32767 ? 32767 : static_cast<int32_t>(seconds));
    }
}

int CdAudioClass::IsMediaPresent() const
{
    return GetTrackCount() > 0 ? 1 : 0;
}

int CdAudioClass::PlayTrackFile(int32_t n)
{
    // A data track, or one past the disc, does not play.
    const std::string file = n >= 1 && n <= trackCount ? TrackFile(n) : std::string();
    // On failure the device closes, so PlayTrack does nothing until OpenAndPlayTrack is called
    // again; currentTrack keeps its old value.
    if (file.empty() || !platform::PlayMusicFile(file)) {
        CloseDevice();
        return 0;
    }
    currentTrack = n;
    playing = 1;
    return 1;
}

void CdAudioClass::CloseDevice()
{
    platform::StopMusic();
    deviceOpen = 0;
    playing = 0;
}

void CdAudioClass::OpenAndPlayTrack(int32_t n)
{
    if (!usable || !theMusicEnable || !IsMediaPresent()) {
        return;
    }
    playing = 0;
    // Set before the attempt, since a failed play clears it through CloseDevice.
    deviceOpen = 1;
    PlayTrackFile(n);
}

void CdAudioClass::PlayTrack(int32_t n)
{
    if (!usable || !theMusicEnable || !deviceOpen) {
        return;
    }
    playing = 0;
    PlayTrackFile(n);
}

void CdAudioClass::Resume()
{
    if (!usable || !theMusicEnable || !IsMediaPresent()) {
        return;
    }
    playing = 0;
    if (!deviceOpen || !platform::ResumeMusic()) {
        CloseDevice();
        return;
    }
    playing = 1;
}

void CdAudioClass::Pause()
{
    if (!usable || !theMusicEnable || !deviceOpen) {
        return;
    }
    // deviceOpen stays 1, which Resume relies on; with playing at 0, Poll leaves the paused track
    // alone.
    platform::PauseMusic();
    playing = 0;
}

void CdAudioClass::Stop()
{
    if (!usable || !theMusicEnable || !deviceOpen) {
        return;
    }
    CloseDevice();
}

void CdAudioClass::Poll()
{
    if (!usable || !theMusicEnable || !playing) {
        return;
    }
    if (!IsMediaPresent()) {
        CloseDevice();
        return;
    }
    if (IsPlaying()) {
        theMusicTrack = GetPositionTrack();
        return;
    }
    // The music is no longer running. Just playing is cleared, so the device stays open for
    // PlayNextTrack.
    SyncCurrentTrack();
    playing = 0;
}

void CdAudioClass::SyncCurrentTrack()
{
    if (!usable) {
        return;
    }
    const int32_t track = GetPositionTrack();
    theMusicTrack = track > trackCount ? 1 : track;
}

void CdAudioClass::PlayNextTrack()
{
    // With 12 tracks, 12 becomes 13 and wraps to 1.
    theMusicTrack += 1;
    if (theMusicTrack > trackCount) {
        theMusicTrack = 1;
    }
    PlayTrack(theMusicTrack);
}

int CdAudioClass::TakeTrackEnded()
{
    if (!platform::TakeMusicEnded()) {
        return 0;
    }
    playing = 0;
    return 1;
}

int32_t CdAudioClass::GetPositionTrack() const
{
    return deviceOpen ? currentTrack : 0;
}

int CdAudioClass::IsPlaying() const
{
    return deviceOpen && platform::IsMusicPlaying() ? 1 : 0;
}

int16_t CdAudioClass::GetTrackLength(int32_t n) const
{
    return n >= 1 && n <= trackCount ? trackLengths[n - 1] : 0;
}

void CdAudioClass::SetTrackLength(int32_t n, int16_t seconds)
{
    if (n >= 1 && n <= trackCount) {
        trackLengths[n - 1] = seconds;
    }
}

int16_t CdAudioClass::GetTotalLength() const
{
    int16_t total = 0;
    for (int32_t t = 1; t <= trackCount; ++t) {
        total = static_cast<int16_t>(total + trackLengths[t - 1]);
    }
    return total;
}
