// Process-wide values with a static initial value, the settings read from "tarncfg.ini"
// and the keyboard records that the text input reads.
#pragma once

#include "core/Point.h"

#include <atomic>
#include <cstdint>
#include <string>

class ScreenClass;

extern int16_t theScreenWidth;  // 640
extern int16_t theScreenHeight; // 480
// Cell size in pixels; every tile set that is read overwrites it.
extern PointClass theCellSize;
extern PointClass theScrollSpeed;
// 120 x 120: the row stride of every packed cell index (x + y * 120) and the map extent.
extern PointClass theMaxMapSize;
// Fixed target of the default facing of some new objects.
extern PointClass theFacingReferencePoint;
extern PointClass theMapViewTopLeft;
extern PointClass theMapViewBottomRight;
// SrcDir and TargetDir of the settings file, built into paths the game's way.
extern std::string theSourceDir;
extern std::string theTargetDir;
// Half the measured frames per second; 15 until the first measurement.
extern int32_t theHalfFrameRate;
// 1 while a movie owns the display, 2 while the game does and the cursor tick runs.
extern int16_t theTimerMode;
extern int32_t theMissionNumber;
// The map of a network or skirmish game ("tile" N ".tle", "map" N ".map"); 1000 when none
// was chosen.
extern int32_t theMapNumber;
// The settings of a network game that the host fixes and the game settings message
// carries: the first start corner (0-7), the start units (1-6) and the start money
// (0-9900). The map goes in theMapNumber.
extern int32_t theStartCornerIndex;
extern int32_t theNetworkStartUnits;
extern int32_t theStartMoney;
// The turn a network game has reached; every active player's turn count meets it before
// the world ticks.
extern uint32_t theTurnNumber;
// Network games: 2 when the end of the game is announced (a leaving player's turn header,
// or this machine's own request to leave), lowered by one every play-screen step; while it
// is above 0 no random seed is compared.
extern int32_t theGameEndCountdown;
// The computer players' level, 0 to 100; the side-selection and skirmish pages set it.
extern int32_t theComputerLevel;
// The passengers of a full transport: 5.
extern int16_t theTransportCapacity;
// 1 while the player is between two campaign missions (a save then holds only the
// header); cleared when the play screen becomes current.
extern int32_t theBetweenMissions;

// Set while code draws the cursor or rebuilds what the cursor tick must not touch.
extern std::atomic<int32_t> theBusyFlag;
// 1 once start-up is complete; frames run only while it is 1.
extern int32_t theCoreReady;
// Set when a music track has played to its end; the frame loop consumes it.
extern int32_t theCdTrackEnded;

// Settings ("Tarnvale" section of "tarncfg.ini").
extern int32_t theWaveVolume;
extern int32_t theMusicVolume;
extern int32_t theMusicTrack;
extern int16_t theGameSpeed;
extern int16_t theRequestedGameSpeed;
extern int32_t theEnergyBarOption;
extern int32_t theComPort;
extern int32_t thePortSpeed;
extern int32_t thePortControl;
extern int32_t theLineOfSight;
extern int32_t theMusicEnable;
extern int32_t theSoundEnable;
extern int32_t theFirstGamePlay;

// The last character and the last key down, for the text input.
extern int32_t theCharCode;
extern int32_t theCharRepeat;
extern int32_t theCharFlags;
extern int32_t theKeyCode;
extern int32_t theKeyRepeat;
extern int32_t theKeyFlags;

// The screens that other code compares against (palette effects, the game flow); each is
// set by the screen's owner while it exists.
extern ScreenClass* thePlayScreen;
extern ScreenClass* theFrontEndScreen;
extern ScreenClass* theNetworkSetUpScreen;
// The loading screen while it exists (the mouse cursor shows its waiting image then).
extern ScreenClass* theLoadingScreen;
