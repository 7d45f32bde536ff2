// The result list.
#include "players/ResultList.h"

#include "players/Player.h"
#include "players/PlayerList.h"

// Copies each player's figures into separately allocated records, so the results are read from the
// list and not from the player objects. Build appends without clearing, so the list has to be
// empty beforehand if GetFirstRecord is to return the local player's record.
ResultListClass* theResultList = nullptr;

namespace {

ResultRecordClass* RecordOf(const PlayerClass* player)
{
    auto* record = new ResultRecordClass;
    record->networkId = player->networkId;
    record->name = player->name;
    record->sideCode = player->sideCode;
    record->unitsDestroyed = player->unitsDestroyed;
    record->unitsLost = player->unitsLost;
    record->buildingsDestroyed = player->buildingsDestroyed;
    record->buildingsLost = player->buildingsLost;
    record->oreObtained = player->oreObtained;
    record->score = player->score;
    record->colour = player->colour;
    return record;
}

} // namespace

void ResultListClass::Build()
{
    if (!thePlayerList) {
        return;
    }
    const PlayerClass* local = thePlayerList->GetLocalPlayer();
    if (local) {
        AddTail(RecordOf(local));
    }
    // With no local player, local is null and no item matches it, so every player gets a record in
    // list order.
    for (ObjectBaseClass* item : *thePlayerList) {
        const auto* player = static_cast<const PlayerClass*>(item);
        if (player != local) {
            AddTail(RecordOf(player));
        }
    }
}

ResultRecordClass* ResultListClass::GetFirstRecord() const
{
    return static_cast<ResultRecordClass*>(GetHead());
}
