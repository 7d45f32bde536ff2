// The sprite catalogue: the one owner of the game's sprite sets. Its table holds the
// mission's sets by row (object category, effect group, 25 shadows, 26 bibs) and column
// (kind id or effect kind id); it also holds the mission's sprite-id table and the named
// slots of the interface sets, most with a sprite object on them. The slots come in four
// groups with lifetimes of their own:
//   permanent     loaded by the constructor, kept to the end of the program
//   in-game       from the start of a game to the next reset of the game world
//   loading       while the loading screen lives
//   front end     while the front-end or network set-up screens are up
// Every slot is null while its group is not loaded. A file that the pack does not hold
// gives an empty set in its slot.
#pragma once

#include "core/TwoLevelTable.h"

class ProductionLabelClass;
class SpriteIdTableClass;
class SpriteObjectClass;
class SpriteSetClass;

// The interface sets' entries in "Data4.rsc".
constexpr const char* kLoadIndicatorSprites = "LoadIndicator.spt";
constexpr const char* kCometFogSprites = "CometFog.spt";
constexpr const char* kComet1FogSprites = "Comet1Fog.spt";
constexpr const char* kSparkSprites = "Spark.spt";
constexpr const char* kMusicControlSprites = "MusicControl.spt";
constexpr const char* kLoaderSprites = "Loader.spt";
constexpr const char* kTScrollBarSprites = "TScrollBar.spt";
constexpr const char* kNewScrollBarSprites = "NewScrollBar.spt";
constexpr const char* kWalkerScrollBarSprites = "WalkerScrollbar.spt";
constexpr const char* kWalkerBoxSprites = "WalkerBox.spt";
constexpr const char* kGameResultScrollBarSprites = "GameResultScrollbar.spt";
constexpr const char* kColourSprites = "Color.spt";
constexpr const char* kAlienEarthBackSprites = "AlienEarthBack.spt";
constexpr const char* kMissionEndSprites = "MissionEnd.spt";
constexpr const char* kSpriteChooseDataSprites = "SpriteChooseData.spt";
constexpr const char* kCurtainSprites = "Curtain.spt";
constexpr const char* kNormalCurtainSprites = "NormalCurtain.spt";
constexpr const char* kMouseSprites = "Mouse.spt";
constexpr const char* kRepairBuildingSprites = "RepairBuilding.spt";
constexpr const char* kMainGamePanelSprites = "MainGamePanel.spt";
constexpr const char* kEnergyBarSprites = "EnergyBar.spt";
constexpr const char* kScrollBarSprites = "ScrollBar.spt";
constexpr const char* kPanelNumberSprites = "panelnumber.spt";
constexpr const char* kMapWindowPanelSprites = "MapWindowPanel.spt";
constexpr const char* kProductionLabelSprites = "cuacce.spt";

class SpriteCatalogClass : public TwoLevelTableClass {
public:
    // Loads the permanent group from "Data4.rsc"; every other slot starts null.
    SpriteCatalogClass();
    // Deletes every slot that is present (objects, then sets), then the table with its sets.
    ~SpriteCatalogClass();
    SpriteCatalogClass(const SpriteCatalogClass&) = delete;
    SpriteCatalogClass& operator=(const SpriteCatalogClass&) = delete;

    // The in-game group; a slot that is present already is kept as it is.
    void LoadGameSprites();
    // Deletes every mission set with its row (the next mission's loading starts from an
    // empty table) and the in-game group.
    void UnloadGameSprites();
    // The loader set and its object; nothing when the set is present.
    void LoadLoaderSprites();
    void UnloadLoaderSprites();
    // The front-end group, each set (with its object) only when its slot is empty, in the
    // order alien earth back, colour, new scroll bar.
    void LoadMenuSprites();
    void UnloadMenuSprites();
    // Removes every row from the table and deletes it with its sets.
    void ClearTable();

    // The slots, each a set and (where it has one) the sprite object on it.
    SpriteSetClass* loadIndicatorSet = nullptr; // permanent
    SpriteObjectClass* loadIndicator = nullptr;
    SpriteSetClass* cometFogSet = nullptr; // in-game
    SpriteObjectClass* cometFog = nullptr;
    SpriteSetClass* cometFog1Set = nullptr; // in-game
    SpriteObjectClass* cometFog1 = nullptr;
    SpriteSetClass* sparkSet = nullptr;        // permanent
    SpriteSetClass* musicControlSet = nullptr; // permanent
    SpriteObjectClass* musicControl = nullptr;
    SpriteSetClass* loaderSet = nullptr; // loading screen
    SpriteObjectClass* loader = nullptr;
    SpriteSetClass* tScrollBarSet = nullptr; // permanent
    SpriteObjectClass* tScrollBar = nullptr;
    SpriteSetClass* newScrollBarSet = nullptr; // front end
    SpriteObjectClass* newScrollBar = nullptr;
    SpriteSetClass* walkerScrollBarSet = nullptr; // permanent
    SpriteObjectClass* walkerScrollBar = nullptr;
    SpriteSetClass* walkerBoxSet = nullptr; // permanent
    SpriteObjectClass* walkerBox = nullptr;
    SpriteSetClass* gameResultScrollBarSet = nullptr; // permanent
    SpriteObjectClass* gameResultScrollBar = nullptr;
    SpriteSetClass* colourSet = nullptr; // front end
    SpriteObjectClass* colour = nullptr;
    SpriteSetClass* alienEarthBackSet = nullptr; // front end
    SpriteObjectClass* alienEarthBack = nullptr;
    SpriteSetClass* missionEndSet = nullptr; // in-game
    SpriteObjectClass* missionEnd = nullptr;
    SpriteSetClass* spriteChooseDataSet = nullptr; // in-game
    SpriteSetClass* curtainSet = nullptr;          // permanent
    SpriteSetClass* normalCurtainSet = nullptr;    // permanent
    SpriteSetClass* mouseSet = nullptr;            // permanent
    SpriteSetClass* repairBuildingSet = nullptr;   // in-game
    SpriteSetClass* mainGamePanelSet = nullptr;    // permanent
    SpriteObjectClass* mainGamePanel = nullptr;
    SpriteSetClass* energyBarSet = nullptr; // in-game
    SpriteObjectClass* energyBar = nullptr;
    SpriteSetClass* scrollBarSet = nullptr; // permanent
    SpriteObjectClass* scrollBar = nullptr;
    SpriteSetClass* panelNumberSet = nullptr; // in-game
    SpriteObjectClass* panelNumber = nullptr;
    SpriteSetClass* mapWindowPanelSet = nullptr; // permanent
    SpriteObjectClass* mapWindowPanel = nullptr;
    SpriteSetClass* productionLabelSet = nullptr; // in-game
    ProductionLabelClass* productionLabel = nullptr;

    // The mission's sprite-id table: owned, set by the map loader, deleted and cleared by
    // the game flow when the game world is reset.
    SpriteIdTableClass* spriteIdTable = nullptr;
};

// Made and deleted by the game data registry.
extern SpriteCatalogClass* theSpriteCatalog;
