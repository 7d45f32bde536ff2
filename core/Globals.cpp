// Initial values of the process-wide values.
#include "core/Globals.h"

// Defines the process-wide values and what they hold until other code assigns them. Screen
// pointers start at null, settings and sizes at plain defaults, so a reader that runs before the
// first assignment finds a definite value. Apart from theBusyFlag they are ordinary variables
// without any locking.
int16_t theScreenWidth = 640;
int16_t theScreenHeight = 480;
PointClass theCellSize{24, 24};
PointClass theScrollSpeed{24, 24};
PointClass theMaxMapSize{120, 120};
PointClass theFacingReferencePoint{10, 10};
PointClass theMapViewTopLeft{0, 0};
PointClass theMapViewBottomRight{0, 0};
std::string theSourceDir;
std::string theTargetDir;
// As half a rate, 15 stands for 30 frames per second.
int32_t theHalfFrameRate = 15;
int16_t theTimerMode = 1;
int32_t theMissionNumber = 1;
int32_t theMapNumber = 1000;
int32_t theStartCornerIndex = 0;
int32_t theNetworkStartUnits = 1;
int32_t theStartMoney = 0;
int32_t theComputerLevel = 50;
uint32_t theTurnNumber = 0;
int32_t theGameEndCountdown = 0;
int16_t theTransportCapacity = 5;
int32_t theBetweenMissions = 0;

// Atomic, so a load on one thread cannot race with a store on another.
std::atomic<int32_t> theBusyFlag{0};
int32_t theCoreReady = 0;
int32_t theCdTrackEnded = 0;

int32_t theWaveVolume = 70;
int32_t theMusicVolume = 70;
int32_t theMusicTrack = 2;
int16_t theGameSpeed = 0;
int16_t theRequestedGameSpeed = 0;
int32_t theEnergyBarOption = 1;
int32_t theComPort = 0;
int32_t thePortSpeed = 2;
int32_t thePortControl = 0;
int32_t theLineOfSight = 1;
int32_t theMusicEnable = 1;
int32_t theSoundEnable = 1;
int32_t theFirstGamePlay = 0;

int32_t theCharCode = 0;
int32_t theCharRepeat = 0;
int32_t theCharFlags = 0;
int32_t theKeyCode = 0;
int32_t theKeyRepeat = 0;
int32_t theKeyFlags = 0;

// Null equals no existing screen.
ScreenClass* thePlayScreen = nullptr;
ScreenClass* theFrontEndScreen = nullptr;
ScreenClass* theNetworkSetUpScreen = nullptr;
ScreenClass* theLoadingScreen = nullptr;
