// The radar: the small overview of the map in the control panel, one radar pixel for 12 x 12
// map pixels. It shows the explored terrain, bridges, units and buildings as dots, the dark
// curtain, the outline of the focus map window's view and the battle alerts, and the local
// player commands through it as on a map window: hover, click, box selection, building
// placement, air drops, and a right click that centres the focus view. It works only while
// the local player owns a completed radar building (the control panel decides).
//
//   map pixel (x, y)  ->  radar point (rx + (x - scroll x) / 12, ry + (y - scroll y) / 12)
#pragma once

#include "core/Point.h"
#include "ui/GameWindow.h"

#include <cstdint>

class AlertListClass;
class GameWindowClass;
class ViewportClass;
class WindowDefineClass;

// Map pixels per radar pixel.
constexpr int32_t kRadarScale = 12;

class RadarWindowClass : public GameWindowClass {
public:
    // Scale (12, 12); makes the alert list and publishes it in theAlertList.
    explicit RadarWindowClass(const WindowDefineClass& definition);
    // Deletes the alert list and clears theAlertList.
    ~RadarWindowClass() override;

    // While the radar works: the shared dark-curtain planes rebuilt in network and
    // skirmish games, then UpdateViewRect over the focus map window.
    void UpdateRadar();
    // The terrain, bridges, units, curtain, buildings, the view frame and the alert marks.
    void DrawRadar();
    // The radar's commands; 1 when the mouse is over the radar (the input dispatch stops).
    int HandleInput();

    // The radar rectangle from the definition, cut to whole cells; the view of `view`;
    // the map centred when it is narrower than the radar, else the scroll that centres the
    // view, in whole cells, never past the map's edges.
    void UpdateViewRect(const ViewportClass* view);
    // The cell under a screen point of the radar.
    PointClass CursorCell(int32_t mouseX, int32_t mouseY) const;

    AlertListClass* alertList = nullptr; // owned
    PointClass scale{kRadarScale, kRadarScale};
    PointClass mapSizeOnRadar;
    PointClass scroll;
    int32_t radarX = 0;
    int32_t radarY = 0;
    int32_t radarWidth = 0;
    int32_t radarHeight = 0;
    PointClass viewOrigin;
    PointClass viewSize;

private:
    // The focus map window, or the main one.
    GameWindowClass* FocusWindow() const;
};
