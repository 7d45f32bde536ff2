// The power supply.
#include "objects/production/PowerSupply.h"

#include "core/Vocabulary.h"
#include "data/BuildingRow.h"
#include "data/GameData.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/ObjectKindTable.h"
#include "media/SoundManager.h"
#include "objects/GameObject.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <algorithm>

namespace {

constexpr int32_t kMaxStored = 4000;
constexpr int32_t kLoudStep = 40;

// Thresholds of the used figure, per band of the produced figure: below a level 4, below b
// 3, below c 2, below d 1, else 0.
struct LevelBand {
    int32_t producedUpTo;
    int32_t a, b, c, d;
};
constexpr LevelBand kBands[] = {
    {1000, 100, 400, 600, 800},
    {2000, 400, 1200, 1600, 1800},
    {3000, 1000, 1600, 2300, 2600},
    {4000, 2000, 2800, 3300, 3600},
};

int16_t ClampShort(int32_t value)
{
    return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

} // namespace

int16_t PowerSupplyClass::GetLevel(int16_t produced, int16_t used)
{
    for (const LevelBand& band : kBands) {
        if (produced > band.producedUpTo) {
            continue;
        }
        return used < band.a ? 4 : used < band.b ? 3 : used < band.c ? 2 : used < band.d ? 1 : 0;
    }
    return 0;
}

void PowerSupplyClass::Update()
{
    // Summed in 32 bits: many buildings would wrap a 16-bit sum and flip the balance.
    int32_t produced = 0;
    int32_t used = 0;
    const ObjectKindTableClass* buildings =
        owner && owner->kindCatalog ? owner->kindCatalog->GetTable(Category::Building) : nullptr;
    ObjectListClass::Position pos = buildings ? buildings->GetHeadPosition() : nullptr;
    while (pos) {
        const auto* kind = static_cast<const ObjectKindClass*>(buildings->GetNext(pos));
        for (const GameObjectClass* object : kind->objects) {
            const auto* row = theGameData ? dynamic_cast<const StructureRowClass*>(
                                                theGameData->GetRow(object->category, object->kind))
                                          : nullptr;
            if (!row) {
                continue;
            }
            int32_t v = 0;
            if (object->lifeState == LifeState::Alive) {
                v = row->Power;
            } else if (object->lifeState == LifeState::Dying) {
                v = row->Power / 2;
            }
            (v > 0 ? produced : used) += v;
        }
    }
    const int32_t balance = std::clamp(produced + used, 0, kMaxStored);
    const bool local = thePlayerList && thePlayerList->GetLocalPlayer() == owner;
    if (stored != balance) {
        const bool down = stored > balance;
        int32_t step = (down ? stored - balance : balance - stored) / 5;
        if (local && step > kLoudStep && theSoundManager) {
            theSoundManager->Play(down ? "PowerDown.wav" : "PowerUp.wav", 1);
        }
        step = std::max(step, 1);
        stored = static_cast<int16_t>(down ? stored - step : stored + step);
    }
    // The level compares what the buildings use, as a figure of 0 or more, with thresholds
    // that grow with what they produce.
    level = GetLevel(ClampShort(produced), ClampShort(-used));
}
