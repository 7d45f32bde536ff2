// The sprite catalogue.
#include "data/SpriteCatalog.h"

#include "core/PathName.h"
#include "core/ResourcePack.h"
#include "data/ProductionLabel.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteObject.h"
#include "data/SpriteSet.h"

// Loads and frees the catalogue's named sprite slots in groups. Each loading method holds a
// GroupPack, which keeps a resource pack open in theResourcePack while Load makes the sets and the
// objects on them, and closes it on return. Unloading deletes objects before sets and nulls the
// slots, so a group can be loaded again later. The mission's own sets live in the table and go
// through ClearTable.
SpriteCatalogClass* theSpriteCatalog = nullptr;

namespace {

// "Data4.rsc" open in theResourcePack while one group loads. A pack that cannot be opened
// leaves every set of the group empty, without a message (the display has reported it).
class GroupPack {
public:
    // Keeps the pack that was current, so one loading can run inside another and the outer pack
    // comes back afterwards.
    GroupPack() : previous_(theResourcePack)
    {
        // Must be in place before any set is made: a set is given only its name, so the pack
        // reaches it through this global.
        theResourcePack = new ResourcePackClass;
        // Stands in when thePathName is still null.
        const PathNameClass paths;
        theResourcePack->Open((thePathName ? thePathName : &paths)->GetResourcePackPath());
    }
    ~GroupPack()
    {
        theResourcePack->Close();
        delete theResourcePack;
        theResourcePack = previous_;
    }
    // A copy would close and delete the same pack a second time.
    GroupPack(const GroupPack&) = delete;
    GroupPack& operator=(const GroupPack&) = delete;

private:
    ResourcePackClass* previous_;
};

// Overwrites the slot without deleting what it held, so the slot must be empty.
void Load(SpriteSetClass*& set, const char* name)
{
    set = new SpriteSetClass(name);
}

// Object is taken from the slot's pointer type, so productionLabel gets a ProductionLabelClass and
// the rest a SpriteObjectClass.
template <class Object>
void Load(SpriteSetClass*& set, Object*& object, const char* name, int32_t x, int32_t y)
{
    set = new SpriteSetClass(name);
    object = new Object(set, x, y);
}

// Loads a slot only when it is empty.
void LoadIfEmpty(SpriteSetClass*& set, const char* name)
{
    if (!set) {
        Load(set, name);
    }
}

// Only the set is tested, because set and object are made and deleted together.
template <class Object>
void LoadIfEmpty(SpriteSetClass*& set, Object*& object, const char* name, int32_t x, int32_t y)
{
    if (!set) {
        Load(set, object, name, x, y);
    }
}

// Takes the pointer by reference so that the slot itself becomes null. Deleting null does nothing,
// so unloading a group twice is harmless.
template <class T> void Delete(T*& p)
{
    delete p;
    p = nullptr;
}

// A slot's object goes before its set, which it points at.
template <class Object> void Delete(SpriteSetClass*& set, Object*& object)
{
    Delete(object);
    Delete(set);
}

} // namespace

SpriteCatalogClass::SpriteCatalogClass()
{
    // Lives to the end of the constructor, so one open pack serves every set below.
    GroupPack pack;
    Load(mapWindowPanelSet, mapWindowPanel, kMapWindowPanelSprites, 100, 100);
    Load(mouseSet, kMouseSprites);
    Load(curtainSet, kCurtainSprites);
    Load(normalCurtainSet, kNormalCurtainSprites);
    Load(loadIndicatorSet, loadIndicator, kLoadIndicatorSprites, 100, 100);
    Load(scrollBarSet, scrollBar, kScrollBarSprites, 100, 100);
    Load(tScrollBarSet, tScrollBar, kTScrollBarSprites, 100, 100);
    Load(walkerScrollBarSet, walkerScrollBar, kWalkerScrollBarSprites, 100, 100);
    Load(gameResultScrollBarSet, gameResultScrollBar, kGameResultScrollBarSprites, 100, 100);
    Load(walkerBoxSet, walkerBox, kWalkerBoxSprites, 100, 100);
    Load(mainGamePanelSet, kMainGamePanelSprites);
    Load(musicControlSet, musicControl, kMusicControlSprites, 100, 100);
    Load(sparkSet, kSparkSprites);
    // Made apart from its set because of its own position; mainGamePanelSet must already be
    // loaded.
    mainGamePanel = new SpriteObjectClass(mainGamePanelSet, 453, 19);
}

namespace {

// Shared by the destructor and UnloadGameSprites, so a new in-game slot needs deleting only here.
void DeleteGameSlots(SpriteCatalogClass& c)
{
    Delete(c.productionLabelSet, c.productionLabel);
    Delete(c.panelNumberSet, c.panelNumber);
    Delete(c.spriteChooseDataSet);
    Delete(c.repairBuildingSet);
    Delete(c.energyBarSet, c.energyBar);
    Delete(c.missionEndSet, c.missionEnd);
    Delete(c.cometFogSet, c.cometFog);
    Delete(c.cometFog1Set, c.cometFog1);
}

} // namespace

SpriteCatalogClass::~SpriteCatalogClass()
{
    Delete(mapWindowPanelSet, mapWindowPanel);
    Delete(mouseSet);
    Delete(curtainSet);
    Delete(normalCurtainSet);
    Delete(loadIndicatorSet, loadIndicator);
    Delete(scrollBarSet, scrollBar);
    Delete(tScrollBarSet, tScrollBar);
    Delete(walkerScrollBarSet, walkerScrollBar);
    Delete(gameResultScrollBarSet, gameResultScrollBar);
    Delete(walkerBoxSet, walkerBox);
    Delete(mainGamePanelSet, mainGamePanel);
    Delete(musicControlSet, musicControl);
    Delete(sparkSet);
    DeleteGameSlots(*this);
    UnloadLoaderSprites();
    UnloadMenuSprites();
    // Null here if the game flow has already deleted and cleared it; UnloadGameSprites leaves it
    // alone.
    Delete(spriteIdTable);
    ClearTable();
}

void SpriteCatalogClass::LoadGameSprites()
{
    // A slot that is present stays: loading it again would lose the set it holds.
    GroupPack pack;
    LoadIfEmpty(productionLabelSet, productionLabel, kProductionLabelSprites, 100, 100);
    LoadIfEmpty(panelNumberSet, panelNumber, kPanelNumberSprites, 100, 100);
    LoadIfEmpty(spriteChooseDataSet, kSpriteChooseDataSprites);
    LoadIfEmpty(repairBuildingSet, kRepairBuildingSprites);
    LoadIfEmpty(energyBarSet, energyBar, kEnergyBarSprites, 0, 1);
    LoadIfEmpty(missionEndSet, missionEnd, kMissionEndSprites, 0, 1);
    LoadIfEmpty(cometFogSet, cometFog, kCometFogSprites, 0, 1);
    LoadIfEmpty(cometFog1Set, cometFog1, kComet1FogSprites, 0, 1);
}

// Leaves the permanent, loading and front-end slots untouched.
void SpriteCatalogClass::UnloadGameSprites()
{
    ClearTable();
    DeleteGameSlots(*this);
}

void SpriteCatalogClass::LoadLoaderSprites()
{
    // Tested before the GroupPack is made, so a repeated call does not open the pack.
    if (loaderSet) {
        return;
    }
    GroupPack pack;
    Load(loaderSet, loader, kLoaderSprites, 100, 100);
}

void SpriteCatalogClass::UnloadLoaderSprites()
{
    Delete(loaderSet, loader);
}

void SpriteCatalogClass::LoadMenuSprites()
{
    GroupPack pack;
    LoadIfEmpty(alienEarthBackSet, alienEarthBack, kAlienEarthBackSprites, 100, 100);
    LoadIfEmpty(colourSet, colour, kColourSprites, 100, 100);
    LoadIfEmpty(newScrollBarSet, newScrollBar, kNewScrollBarSprites, 100, 100);
}

void SpriteCatalogClass::UnloadMenuSprites()
{
    Delete(alienEarthBackSet, alienEarthBack);
    Delete(colourSet, colour);
    Delete(newScrollBarSet, newScrollBar);
}

void SpriteCatalogClass::ClearTable()
{
    DeleteAllRows();
}
