// The radar's battle alert marks: the rules raise one when the local player's objects are
// hit, the radar draws the newest for its first nine animation steps, and the map windows
// centre on it with Space. Owned by the radar window, reached through theAlertList.
#pragma once

#include "core/Point.h"
#include "core/PtrList.h"
#include "media/Display.h"

#include <cstdint>

class EffectClass;

// The effect kind of a mark.
constexpr int16_t kAlertMarkKind = 5024;
// Squared cell distance within which a standing mark swallows a new alert.
constexpr int32_t kAlertNearDistance = 255;

class AlertListClass {
public:
    // Mark life 9, no marks; `radarWindow` is the owner (not used by the list itself).
    explicit AlertListClass(void* radarWindow = nullptr) : radarWindow(radarWindow) {}
    // Deletes every mark.
    ~AlertListClass();
    AlertListClass(const AlertListClass&) = delete;
    AlertListClass& operator=(const AlertListClass&) = delete;

    // 1 when some mark's centre cell lies within squared cell distance 255 of the cell of
    // the map point.
    int IsAlertNear(int32_t mapX, int32_t mapY) const;
    // Nothing near a standing mark; otherwise every mark is finished (state 115), a new one
    // is appended at the point, the message line tells of the battle and the alarm sounds.
    void AddEngagementAlert(int32_t mapX, int32_t mapY);
    // Every frame: each mark's animation steps; a new frame counts one step of its life.
    void UpdateMarks();
    // Deletes the finished marks that have run their nine steps.
    void RemoveExpired();
    // The centre of the newest mark; (-1, -1) without one.
    PointClass GetNewestAlertPosition() const;
    // Every mark still within its life, drawn at its radar point (scroll in map pixels, the
    // radar's top-left on the screen, 12 map pixels a radar pixel) and clipped to the radar;
    // the battle warning asked for while one is drawn.
    void DrawOnRadar(PointClass scroll, ClipRect radar);

    int32_t markLife = 9;
    void* radarWindow = nullptr;
    PtrListClass marks; // EffectClass, owned
};

// The radar's list while a radar window exists; null otherwise.
extern AlertListClass* theAlertList;
