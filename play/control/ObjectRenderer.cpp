// The object renderer.
#include "play/control/ObjectRenderer.h"

#include "core/Globals.h"
#include "core/Rotation.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "data/FootprintGrid.h"
#include "data/ProductionLabel.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteSet.h"
#include "data/UnitRow.h"
#include "kinds/BridgeKind.h"
#include "kinds/ObjectKind.h"
#include "kinds/SceneryKind.h"
#include "map/MapGrid.h"
#include "media/DrawPrimitives.h"
#include "media/Input.h"
#include "media/SpriteFrameDraw.h"
#include "objects/Effect.h"
#include "objects/EffectList.h"
#include "objects/GameObject.h"
#include "objects/GroundMarkList.h"
#include "objects/GroundOverlayList.h"
#include "objects/OverlayList.h"
#include "objects/PointNode.h"
#include "objects/production/BuildItem.h"
#include "objects/production/RepairList.h"
#include "objects/rules/GameRule.h"
#include "play/control/PlayerControl.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <algorithm>

// Sorts game objects by depth into three layers (sea, ground and airborne) and paints them from
// back to front, together with bridges, overlays, effects, projectiles and the local player's
// marks. Each layer is a row of buckets covering bands of map rows, so walking the buckets in
// order gives ascending depth. A frame needs ClearBuckets, then Fill, then Draw, with target set
// before drawing. During Draw, currentObject names the object being painted from the buckets.
ObjectRendererClass* theObjectRenderer = nullptr;

namespace {

// Kinds the layers and marks treat apart.
constexpr int16_t kBigBowl = 724;
constexpr int16_t kUndergroundPorter = 722;
constexpr int16_t kEarthQuaker = 725;
constexpr int16_t kEarthHarvester = 610;
constexpr int16_t kAlienHarvester = 710;
constexpr int16_t kMineTank = 685;
constexpr int16_t kWalker = 690;
constexpr int16_t kComet = 1166;
constexpr int16_t kComet1 = 1167;
constexpr int16_t kRam = 312;
constexpr int16_t kAlienAirTurret = 260;

// Colours of the marks.
constexpr int32_t kFrameColourHigh = 21; // colour byte above 3
constexpr int32_t kFrameColourLow = 35;
constexpr int32_t kBarHigh = 29; // more than 60 %
// From 41 to 60 %.
constexpr int32_t kBarMiddle = 140;
// 40 % or less.
constexpr int32_t kBarLow = 134;
constexpr int32_t kBarOutlineLow = 41; // colour byte below 4
constexpr int32_t kBarOutlineHigh = 28;
constexpr int32_t kPipFill = 83;
constexpr int32_t kReloadFill = 135;
constexpr int32_t kWaypointColour = 252;
// Boxes in the columns of DrawPipBarA and DrawPipBarB; the passenger column has
// theTransportCapacity boxes instead.
constexpr int32_t kPipBoxes = 5;

// The frame (0, 0, 0) of the object's set, or null.
const SpriteFrameClass* FirstFrame(const SpriteObjectClass* object)
{
    // Frames, bars and pip columns take their size from this one frame, so they keep their size
    // while the object turns or plays its animation.
    return object && object->spriteSet ? object->spriteSet->GetFrame(0, 0, 0) : nullptr;
}

// Asked by DrawGroundObject for infantry, aircraft and vehicles other than kBigBowl. Buildings,
// scenery and the sea and airborne layers are drawn without this test.
bool IsPlayerObjectDrawnAtAll(const GameObjectClass* object)
{
    return object->lifeState != LifeState::Arriving;
}

// The five drawing operations of the effect pass want the view as separate numbers.
struct ViewArgs {
    int32_t left, top, originX, originY, width, height;
};
ViewArgs ArgsOf(const MapWindowView& window)
{
    return {window.view.x,   window.view.y,     window.origin.x,
            window.origin.y, window.view.width, window.view.height};
}

} // namespace

ObjectRendererClass::ObjectRendererClass()
{
    // The division rounds down, and map rows left over at the bottom fall into the last bucket
    // through the clamp in BucketOf. The count is fixed here, so theMaxMapSize must hold its value
    // before the renderer is made.
    bucketCount = theMaxMapSize.y / kRendererRowsPerBucket;
    if (bucketCount < 1) {
        bucketCount = 1;
    }
    groundLayer.resize(static_cast<size_t>(bucketCount));
    airborneLayer.resize(static_cast<size_t>(bucketCount));
    seaLayer.resize(static_cast<size_t>(bucketCount));
}

// Empties the buckets but keeps their number. The inDrawList marks that AddObject set on the
// objects are left as they are.
void ObjectRendererClass::ClearBuckets()
{
    for (Layer* layer : {&groundLayer, &seaLayer, &airborneLayer}) {
        for (Bucket& bucket : *layer) {
            bucket.clear();
        }
    }
}

// Adds to whatever the buckets already hold, so a second Fill without ClearBuckets would list the
// scenery twice. Players come first; since equal depths keep their order of arrival, scenery
// paints over a player's object of the same depth in the same layer.
void ObjectRendererClass::Fill()
{
    if (thePlayerList) {
        for (ObjectBaseClass* item : *thePlayerList) {
            static_cast<PlayerClass*>(item)->AddObjectsToRenderer();
        }
    }
    if (theSceneryKind) {
        for (GameObjectClass* object : theSceneryKind->objects) {
            AddObject(object);
        }
    }
}

// Turns a depth in pixels into a cell row and the row into a bucket. If cells were 32 high with 4
// rows to a bucket, depth 300 would give row 9 and bucket 2. Depths above or below the map are
// clamped to the first or last bucket, which keeps the index valid and the order intact, as
// entries inside a bucket are sorted by their true depth.
int32_t ObjectRendererClass::BucketOf(int32_t depth) const
{
    const int32_t cellHeight = theCellSize.y > 0 ? theCellSize.y : 1;
    const int32_t index = depth / cellHeight / kRendererRowsPerBucket;
    return std::clamp(index, 0, bucketCount - 1);
}

// Files the object under the bottom edge of its frame, so that one standing lower on the screen is
// painted later and covers those behind it. The depth is stored with the entry and not updated: an
// object that moves is sorted afresh only when the buckets are cleared and filled again.
void ObjectRendererClass::AddObject(GameObjectClass* object)
{
    if (!object) {
        return;
    }
    const int32_t depth = GameRuleClass::GetFrameBottom(object);
    // Being airborne is tested first and outranks the category; only objects not in the air are
    // split into sea and ground.
    Layer& layer = GameRuleClass::IsAirborne(object) ? airborneLayer
                   : object->category == Category::Ship || object->category == Category::SeaBuilding
                       ? seaLayer
                       : groundLayer;
    object->inDrawList = 1;
    Bucket& bucket = layer[static_cast<size_t>(BucketOf(depth))];
    // Before the first deeper object: equal depths stay in the order they came.
    auto at = std::upper_bound(bucket.begin(), bucket.end(), depth,
                               [](int32_t d, const Entry& entry) { return d < entry.depth; });
    bucket.insert(at, Entry{object, depth});
}

// ---- Draw --------------------------------------------------------------------------------------

void ObjectRendererClass::DrawMarkedObject(GameObjectClass* object)
{
    currentObject = object;
    DrawSelectionFrame(object);
    if (object->kindObject) {
        object->kindObject->Draw(object, *target);
    }
    GameRuleClass::DrawAttachedEffects(object, *target);
    DrawHealthBar(object);
}

// Decides by category what an object of the ground layer gets. Airborne objects never come here,
// as AddObject files them in their own layer, so the aircraft seen here are those not in the air.
void ObjectRendererClass::DrawGroundObject(GameObjectClass* object)
{
    switch (object->category) {
    case Category::Infantry:
    case Category::AirCraft:
        if (IsPlayerObjectDrawnAtAll(object)) {
            DrawMarkedObject(object);
        }
        break;
    case Category::Building:
        DrawMarkedObject(object);
        break;
    case Category::Vehicle:
        // Taken before the Arriving test, so this kind is drawn in that state too.
        if (object->kind == kBigBowl) {
            DrawMarkedObject(object);
            break;
        }
        // A porter in an underground action is skipped as a whole: no sprite, no marks and no
        // pips.
        if (!IsPlayerObjectDrawnAtAll(object) ||
            (object->kind == kUndergroundPorter && GameRuleClass::IsUndergroundAction(object))) {
            break;
        }
        DrawMarkedObject(object);
        // Pips come after DrawMarkedObject, so they lie over the sprite.
        if (object->kind == kUndergroundPorter || object->kind == kEarthQuaker) {
            DrawPips(object);
        } else if (object->kind == kEarthHarvester || object->kind == kAlienHarvester) {
            DrawPipBarA(object);
        } else if (object->kind == kMineTank) {
            DrawPipBarB(object);
        }
        break;
    // Scenery gets no selection frame and no health bar. The two comet kinds have fog drawn in
    // place of attached effects.
    case Category::Scenery:
        currentObject = object;
        if (object->kindObject) {
            object->kindObject->Draw(object, *target);
        }
        if (object->kind == kComet || object->kind == kComet1) {
            GameRuleClass::DrawCometFog(object, *target);
        } else {
            GameRuleClass::DrawAttachedEffects(object, *target);
        }
        break;
    default: // weapons, sea buildings and ships are drawn elsewhere
        break;
    }
}

// Paints the effects in list order, so a later one covers an earlier one. The effect kind picks
// the drawing operation: shaded, glowing, plainly clipped, or the general DrawEffect for kinds not
// named here. It reads target without a test, relying on the one at the top of Draw.
void ObjectRendererClass::DrawEffects()
{
    if (!theEffectList) {
        return;
    }
    const ViewArgs a = ArgsOf(*target);
    for (ObjectBaseClass* item : *theEffectList) {
        auto* effect = static_cast<EffectClass*>(item);
        if (GameRuleClass::IsEffectUnderDarkCurtain(effect)) {
            continue;
        }
        switch (effect->effectKind) {
        case 5000:
            ShadeObjectSpriteInView(effect, a.left, a.top, a.originX, a.originY, a.width, a.height);
            break;
        case 5003:
        case 5008:
        case 5009:
            DrawObjectSpriteGlowInView(effect, a.left, a.top, a.originX, a.originY, a.width, a.height);
            break;
        case 5004:
        case 5010:
        case 5011:
        case 5016:
        case 5017:
        case 5018:
        case 5019:
        case 5021:
            DrawObjectSpriteClipped(effect, a.left, a.top, a.originX, a.originY, a.width, a.height);
            break;
        // Deliberately separate from default: this kind draws nothing in this pass.
        case 5305:
            break;
        default:
            GameRuleClass::DrawEffect(effect, *target);
            break;
        }
    }
}

// The order of the steps is the picture's stacking order, as each step paints over the ones before
// it. Moving a step changes what covers what.
void ObjectRendererClass::Draw()
{
    if (!target) {
        return;
    }
    const MapWindowView& window = *target;
    // 1. Under everything.
    if (theBridgeKind) {
        // Collapsed bridges go below the sea layer and intact ones above it, so ships pass over
        // the wreck of a bridge but under a standing one.
        theBridgeKind->DrawCollapsed(window);
    }
    if (theGroundOverlayList) {
        theGroundOverlayList->Draw(window);
    }
    // 2. Ships and sea buildings.
    for (const Bucket& bucket : seaLayer) {
        for (const Entry& entry : bucket) {
            DrawMarkedObject(entry.object);
        }
    }
    // 3. What lies on the ground.
    if (theBridgeKind) {
        theBridgeKind->DrawIntact(window);
    }
    if (theGroundMarkList) {
        for (ObjectBaseClass* item : *theGroundMarkList) {
            GameRuleClass::DrawObject(static_cast<SpriteObjectClass*>(item), window);
        }
    }
    if (thePlayerList) {
        thePlayerList->DrawEnergyBarriers(window);
    }
    // 4. The ground layer.
    for (const Bucket& bucket : groundLayer) {
        for (const Entry& entry : bucket) {
            DrawGroundObject(entry.object);
        }
    }
    // 5. The quakers under the ground, then the overlays over the buildings.
    if (thePlayerList) {
        thePlayerList->DrawUndergroundQuakers(window);
    }
    if (theOverlayList) {
        theOverlayList->Draw(window);
    }
    // 6. Effects, 7. projectiles.
    DrawEffects();
    if (thePlayerList) {
        thePlayerList->DrawProjectiles(window);
    }
    // 8. Aircraft in the air.
    for (const Bucket& bucket : airborneLayer) {
        for (const Entry& entry : bucket) {
            DrawMarkedObject(entry.object);
            DrawPipBarB(entry.object);
        }
    }
    // 9., 10. The interface marks of the local controller.
    if (targetHasFocus) {
        DrawPlacementPreview();
    }
    DrawWaypoints();
    const PlayerClass* local = thePlayerList ? thePlayerList->GetLocalPlayer() : nullptr;
    if (local && local->repairList) {
        local->repairList->Draw(window);
    }
    // Leaves no pointer to an object that may be deleted before the next frame.
    currentObject = nullptr;
}

// ---- Marks ---------------------------------------------------------------------------------

PlayerControlClass* ObjectRendererClass::LocalController()
{
    PlayerClass* local = thePlayerList ? thePlayerList->GetLocalPlayer() : nullptr;
    return local ? local->controller : nullptr;
}

// Hover marks appear only while the controller is free and neither mouse button is down, so they
// vanish during a click or drag. Without a local controller or input the answer is 0.
int ObjectRendererClass::IsHoverShown(const GameObjectClass* object)
{
    const PlayerControlClass* control = LocalController();
    return control && object == control->hoveredObject && control->dragState == 3 && theInput &&
                   theInput->leftButton == 0 && theInput->rightButton == 0 && control->state == kControlFree
               ? 1
               : 0;
}

// A selection value of 1 counts as not selected here; any other value counts as selected. Objects
// of other players never qualify, whatever their value.
int ObjectRendererClass::IsOwnSelected(const GameObjectClass* object)
{
    const PlayerClass* local = thePlayerList ? thePlayerList->GetLocalPlayer() : nullptr;
    return local && object->owner == local && object->selection != 1 ? 1 : 0;
}

// The two tests are independent: an own selected object under the cursor passes both and has its
// frame drawn twice. DrawHealthBar works the same way.
void ObjectRendererClass::DrawSelectionFrame(GameObjectClass* object)
{
    if (!target || !object) {
        return;
    }
    if (IsHoverShown(object)) {
        DrawRotatedFrame(object);
    }
    if (IsOwnSelected(object)) {
        DrawRotatedFrame(object);
    }
}

void ObjectRendererClass::DrawHealthBar(GameObjectClass* object)
{
    if (!target || !object) {
        return;
    }
    if (IsHoverShown(object)) {
        DrawObjectHealthBar(object);
    }
    if (IsOwnSelected(object)) {
        DrawObjectHealthBar(object);
    }
}

// Builds a box around the object's centre, turns its corners by the facing and joins them with
// four lines. The box reaches a third of the frame's height above the centre and half of it below:
// a 48 by 30 frame gives x from -24 to 24 and y from -10 to 15 before turning.
void ObjectRendererClass::DrawRotatedFrame(GameObjectClass* object)
{
    const SpriteFrameClass* first = FirstFrame(object);
    if (!target || !first) {
        return;
    }
    const int32_t w = first->width;
    const int32_t h = first->height;
    const PointClass corners[4] = {
        {-(w / 2), -(h / 3)}, {w / 2, -(h / 3)}, {w / 2, h / 2}, {-(w / 2), h / 2}};
    // The facing's angle; a sequence without directions counts as facing 0, and the angle
    // stays inside the one-degree tables whatever column the object holds.
    const SpriteSetClass* set = object->spriteSet;
    const auto sequence = static_cast<size_t>(object->sequence);
    const uint32_t directions =
        object->sequence >= 0 && sequence < set->directionCounts.size() ? set->directionCounts[sequence] : 0;
    // Column 3 of 16 directions gives 1080 / 16 = 67 degrees, rounded down. Column 18 of 16 gives
    // 405, which the remainder brings back to 45.
    const uint32_t angle =
        directions == 0 ? 0 : static_cast<uint32_t>(object->column) * 360u / directions % 360u;
    const double c = theCosineTable[angle];
    const double s = theSineTable[angle];
    PointClass turned[4];
    for (int k = 0; k < 4; ++k) {
        const auto x = static_cast<int32_t>(corners[k].x * c + corners[k].y * s);
        const auto y = static_cast<int32_t>(corners[k].y * c - corners[k].x * s);
        turned[k] = {x + object->centreX, y + object->centreY};
    }
    const int32_t colour = object->colour > 3 ? kFrameColourHigh : kFrameColourLow;
    for (int k = 0; k < 4; ++k) {
        const PointClass& a = turned[k];
        // The remainder joins the last corner to the first and closes the box.
        const PointClass& b = turned[(k + 1) % 4];
        DrawViewLineTinted(*target, a.x, a.y, b.x, b.y, colour);
    }
}

// Draws an upright bar beside the object and, left of it, the number in selectMark. The defaults
// suit most units; structures, infantry and kWalker replace some of the measures. When
// theEnergyBarOption is 0 the number is hidden along with the bar.
void ObjectRendererClass::DrawObjectHealthBar(GameObjectClass* object)
{
    const SpriteFrameClass* first = FirstFrame(object);
    if (!target || !first || theEnergyBarOption == 0) {
        return;
    }
    const int32_t fh = first->height;
    const int32_t x = object->posX;
    const int32_t y = object->posY;
    int32_t bw = 4;
    int32_t bh = std::max(fh - 4, 22);
    int32_t x0 = x - 4;
    int32_t y0 = y + 2;
    if (Category::IsStructure(object->category)) {
        bw = 5;
        if (object->kind == kRam || object->kind == kAlienAirTurret) {
            bh = 20;
            y0 = y - 8;
        } else {
            bh = fh - 12;
            y0 = y + 12;
        }
    } else if (object->category == Category::Infantry) {
        bh = 20;
        y0 = y - 2;
    } else if (object->category == Category::Vehicle && object->kind == kWalker) {
        x0 = x + 20;
    }
    const DataRowClass* row = GameRuleClass::GetKindRow(object);
    const int32_t maximum = row ? row->Energy : 0;
    // Guards the divisions below. Without a row or with an Energy of 0 the bar is left out, but
    // the number is still drawn.
    if (maximum != 0) {
        const int32_t length = bh - 2;
        // The fill stands on the bottom of the bar. With bh 22 and 50 of 200 hit points, length is
        // 20, fill 5 and percent 25, so the low colour covers five rows from y0 + 16, ending just
        // inside the outline's last row at y0 + 21.
        const int32_t fill = length * object->hitPoints / maximum;
        const int32_t percent = object->hitPoints * 100 / maximum;
        const int32_t colour = percent > 60 ? kBarHigh : percent > 40 ? kBarMiddle : kBarLow;
        TintViewRect(*target, x0 + 1, y0 + length - std::max(fill, 2) + 1, bw - 2, fill, colour);
        DrawViewRectFrameTinted(*target, x0, y0, x0 + bw - 1, y0 + bh - 1,
                                object->colour < 4 ? kBarOutlineLow : kBarOutlineHigh);
    }
    SpriteObjectClass* digit = theSpriteCatalog ? theSpriteCatalog->panelNumber : nullptr;
    // A selectMark below 1 means no number.
    if (object->selectMark >= 1 && digit && digit->spriteSet) {
        const SpriteFrameClass* frame = digit->spriteSet->GetFrame(1, 0, object->selectMark);
        const int32_t width = frame ? frame->width : 0;
        // The digit is one sprite object shared by the whole catalog, so everything that picks its
        // picture and place is set anew for each object. UpdateDrawPosition has to follow the new
        // posX and posY, as the drawing comes right after it.
        digit->sequence = 1;
        digit->column = 0;
        digit->anim.SetFrame(object->selectMark);
        // Right-aligned: whatever the digit's width, its right side stays two pixels from the bar.
        digit->posX = static_cast<int16_t>(x0 - width - 2);
        digit->posY = static_cast<int16_t>(y0);
        GameRuleClass::UpdateDrawPosition(digit);
        const ViewArgs a = ArgsOf(*target);
        DrawObjectSpriteClipped(digit, a.left, a.top, a.originX, a.originY, a.width, a.height);
    }
}

// Draws count boxes in a column to the right of the object, the lowest filled of them in colour.
// Callers keep filled within count, as a larger number would start the fill above the top box.
// Unlike the health bar, the column needs an own selected object; hovering is not enough.
void ObjectRendererClass::DrawPipColumn(GameObjectClass* object, int32_t count, int32_t filled,
                                        int32_t fillColour)
{
    const SpriteFrameClass* first = FirstFrame(object);
    if (!target || !first || !IsOwnSelected(object)) {
        return;
    }
    const int32_t x = object->posX + first->width;
    const int32_t y = object->posY + 2;
    if (filled > 0) {
        // Each box takes 3 pixels. With count 5 and filled 2 the fill starts at y + 10 and is 6
        // high, covering the two lowest boxes. The outlines are drawn afterwards, so their edges
        // divide it into separate pips.
        TintViewRect(*target, x + 1, y + (count - filled) * 3 + 1, 2, 3 * filled, fillColour);
    }
    const int32_t outline = object->colour > 3 ? kBarOutlineHigh : kBarOutlineLow;
    for (int32_t k = 0; k < count; ++k) {
        DrawViewRectFrame(*target, x, y + 3 * k, x + 3, y + 3 * k + 3, outline);
    }
}

// One box for each place and one filled for each passenger. Without slots the column is drawn
// empty.
void ObjectRendererClass::DrawPips(GameObjectClass* object)
{
    const int32_t passengers = object->slots ? object->slots->GetCount() : 0;
    DrawPipColumn(object, theTransportCapacity, passengers, kPipFill);
}

// Shows counter as a share of the row's CuredValue. A missing row or one of another type makes the
// cast null, and a CuredValue of 0 would divide by zero; either way no column is drawn.
void ObjectRendererClass::DrawPipBarA(GameObjectClass* object)
{
    const auto* row = dynamic_cast<const UnitRowClass*>(GameRuleClass::GetKindRow(object));
    if (!row || row->CuredValue == 0) {
        return;
    }
    // Multiplying first keeps the fraction: 350 of 1000 gives 1750 / 1000 = 1 box. The fifth box
    // fills only when counter reaches the full value.
    DrawPipColumn(object, kPipBoxes, object->counter * kPipBoxes / row->CuredValue, kPipFill);
}

void ObjectRendererClass::DrawPipBarB(GameObjectClass* object)
{
    const auto* row = dynamic_cast<const UnitRowClass*>(GameRuleClass::GetKindRow(object));
    if (!row || row->Reloadtime == 0) {
        return;
    }
    // Capped, since the ticks may exceed the reload time. With a Reloadtime of 60, 36 ticks fill 3
    // boxes, and 200 ticks count as 60 and fill all 5.
    const int32_t ticks = std::min<int32_t>(object->ticksSinceVolley, row->Reloadtime);
    DrawPipColumn(object, kPipBoxes, ticks * kPipBoxes / row->Reloadtime, kReloadFill);
}

// While the local controller is choosing a place for a pending item and the cursor is inside the
// view, draws the item's sprite over the cells at cursorCell and then a marker on each cell.
// Without a table entry or footprint nothing appears; a missing sprite leaves out only the
// picture.
void ObjectRendererClass::DrawPlacementPreview()
{
    PlayerControlClass* control = LocalController();
    if (!target || !control || control->state != kControlSetLocation || !control->pendingBuildItem ||
        !theInput || !theSpriteCatalog || !theSpriteCatalog->spriteIdTable || !theMapGrid) {
        return;
    }
    const ClipRect& view = target->view;
    if (theInput->cursorX < view.x || theInput->cursorX >= view.x + view.width ||
        theInput->cursorY < view.y || theInput->cursorY >= view.y + view.height) {
        return;
    }
    const BuildItemClass* item = control->pendingBuildItem;
    SpriteIdEntryClass* entry = theSpriteCatalog->spriteIdTable->FindCaseEntry(item->category, item->kind);
    if (!entry || !entry->footprint) {
        return;
    }
    const int32_t cw = static_cast<int32_t>(entry->footprint->columns);
    const int32_t ch = static_cast<int32_t>(entry->footprint->rows);
    const int32_t cx = control->cursorCell.x;
    const int32_t cy = control->cursorCell.y;
    const int32_t cellW = theCellSize.x;
    const int32_t cellH = theCellSize.y;
    const ViewArgs a = ArgsOf(*target);
    auto* set = static_cast<SpriteSetClass*>(theSpriteCatalog->Get(item->category, item->kind));
    if (set) {
        const SpriteFrameClass* frame = set->GetFrame(15, 0, 0);
        FrameInViewClass record;
        record.spriteSet = set;
        record.clipLeft = a.left;
        record.clipTop = a.top;
        record.originX = a.originX;
        record.originY = a.originY;
        record.clipWidth = a.width;
        record.clipHeight = a.height;
        // Centres the frame on the footprint, whose top left cell is cursorCell. With cells 32
        // wide, cx 10, cw 3 and a frame 80 wide, x is 320 + 48 - 40 = 328.
        record.x = cx * cellW + cw * cellW / 2 - (frame ? frame->width : 0) / 2;
        record.y = cy * cellH + ch * cellH / 2 - (frame ? frame->height : 0) / 2;
        // Must name the same action as the GetFrame call above, because the centring uses that
        // frame's size.
        record.action = 15;
        if (item->category == Category::SeaBuilding) {
            DrawFrameInView(record);
        } else {
            DrawRleFrameInView(record);
        }
    }
    SpriteObjectClass* marker = theSpriteCatalog->productionLabel;
    if (!marker) {
        return;
    }
    // Cuts the footprint at the right and bottom edges of the map: 3 columns starting 2 cells
    // before the edge leave 2. No marker is drawn beyond the map.
    const int32_t columns = std::min(cw, theMapGrid->width - cx);
    const int32_t rows = std::min(ch, theMapGrid->height - cy);
    for (int32_t j = 0; j < rows; ++j) {
        for (int32_t i = 0; i < columns; ++i) {
            // A cell mark of 1 picks the marker's index 0, and every other mark picks index 1.
            const int32_t index = entry->GetCellMark(i, j) == 1 ? 0 : 1;
            DrawSpriteFrameInView(marker, 2, index, 0, (cx + i) * cellW, (cy + j) * cellH, a.left, a.top,
                                  a.originX, a.originY, a.width, a.height);
        }
    }
}

// Draws the controller's waypoints in list order, each joined to the one before it. The path stays
// open: the last point is not joined to the first, and a single point shows only its square.
void ObjectRendererClass::DrawWaypoints()
{
    const PlayerControlClass* control = LocalController();
    if (!target || !control || control->waypointMode != 2 || !control->waypointList) {
        return;
    }
    const PointNodeClass* previous = nullptr;
    for (ObjectBaseClass* item : *control->waypointList) {
        const auto* point = static_cast<const PointNodeClass*>(item);
        // Two pixels to each side of the point make a 5 by 5 square centred on it.
        FillViewRect(*target, point->x - 2, point->y - 2, 5, 5, kWaypointColour);
        if (previous) {
            DrawViewLine(*target, previous->x, previous->y, point->x, point->y, kWaypointColour);
        }
        previous = point;
    }
}
