// The control panel's four order buttons, Attack, Patrol, Stop and Hold, of which at most
// one is down. Stop and Hold act at once on the local player's selection; Attack and Patrol
// only stay down until a map window turns the next left click into a forced attack or a
// patrol and releases them. The saved game keeps the four states in the order Attack,
// Patrol, Stop, Hold.
#pragma once

#include <cstdint>

class CaptionButtonClass;

class OrderButtonsClass {
public:
    // Four 35 x 20 toggles captioned "Sa" (never drawn), all up; made Attack, Patrol, Stop,
    // Hold.
    OrderButtonsClass();
    ~OrderButtonsClass();
    OrderButtonsClass(const OrderButtonsClass&) = delete;
    OrderButtonsClass& operator=(const OrderButtonsClass&) = delete;

    // Every frame: each button asked once for a click, in the order Attack, Patrol, Stop,
    // Hold; one that went down releases the other three, Stop and Hold first giving their
    // order (sent to the peers in a network game) when a movable unit is selected.
    void Select();
    // The lit picture of every button that is down, then the tooltip of every button under
    // the mouse.
    void Draw();

    CaptionButtonClass* attackButton = nullptr; // owned
    CaptionButtonClass* stopButton = nullptr;   // owned
    CaptionButtonClass* patrolButton = nullptr; // owned
    CaptionButtonClass* holdButton = nullptr;   // owned
};
