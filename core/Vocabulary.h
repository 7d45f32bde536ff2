// The integer vocabularies every tier shares: object categories, sides, game modes, life
// states and player kinds. The values are those the databases, maps and peers use.
#pragma once

#include <cstdint>

// Object categories: GameObjectClass::category, the sprite catalogue's rows and, for the
// kinds with data rows, the table numbers of the game data registry.
namespace Category {
constexpr int16_t Infantry = 2;
constexpr int16_t AirCraft = 3;
constexpr int16_t Building = 4;
constexpr int16_t Vehicle = 5;
constexpr int16_t Weapon = 6; // projectiles
constexpr int16_t SeaBuilding = 7;
constexpr int16_t Ship = 8;
constexpr int16_t Scenery = 9;
constexpr int16_t Effect = 10;
constexpr int16_t GroundMark = 11;
constexpr int16_t AttachedEffect = 16; // smoke and fire carried by an object
constexpr int16_t OreDeposit = 17;
constexpr int16_t Bridge = 24;
constexpr int16_t Overlay = 25;       // also the catalogue row of the shadows
constexpr int16_t GroundOverlay = 26; // also the catalogue row of the bibs

// Buildings and sea buildings: the categories with footprints and ranks.
constexpr bool IsStructure(int32_t category)
{
    return category == Building || category == SeaBuilding;
}
} // namespace Category

// Sides (the country type of the rows).
namespace Side {
constexpr int16_t Earth = 400;
constexpr int16_t Vizidu = 380;
} // namespace Side

// Game modes (PlayerListClass::gameMode).
namespace GameMode {
constexpr int32_t SinglePlayer = 1;
constexpr int32_t Network = 2;
constexpr int32_t Skirmish = 4;
} // namespace GameMode

// Life states of a game object.
namespace LifeState {
constexpr int16_t Arriving = 1; // arriving, or a building under construction
constexpr int16_t Alive = 2;
constexpr int16_t Dying = 3;
} // namespace LifeState

// Player kinds (the player factory's codes).
namespace PlayerKind {
constexpr int32_t EarthPlayer = 1;
constexpr int32_t AlienPlayer = 2;
constexpr int32_t EarthComputer = 3;
constexpr int32_t AlienComputer = 4;
constexpr int32_t EarthNetwork = 1000;
constexpr int32_t AlienNetwork = 2000;
} // namespace PlayerKind
