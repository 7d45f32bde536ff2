// The briefing page.
#include "frontend/BriefingPage.h"

#include "core/PathName.h"
#include "core/ResourcePack.h"
#include "core/StateRequest.h"
#include "data/MissionBriefingTable.h"
#include "data/SpriteObject.h"
#include "data/SpriteSet.h"
#include "frontend/FrontEndScreen.h"
#include "frontend/detail/PageTools.h"
#include "media/SpriteFrameDraw.h"
#include "ui/TextButton.h"
#include "ui/TextPanel.h"

namespace {

// clang-format off
const char* const kEarthPictures[15][3] = {
    {"br-tank.spt", "br-apc.spt", "br-tomahawk.spt"},
    {"br-tank.spt", "br-apc.spt", "br-superfortress.spt"},
    {"br-tank.spt", "br-destroyer.spt", "br-tomahawk.spt"},
    {"br-caterpillar.spt", "br-apc.spt", "br-tomahawk.spt"},
    {"br-tank.spt", "br-destroyer.spt", "br-tomahawk.spt"},
    {"br-caterpillar.spt", "br-apc.spt", "br-superfortress.spt"},
    {"br-tank.spt", "br-apc.spt", "br-superfortress.spt"},
    {"br-tank.spt", "br-apc.spt", "br-tomahawk.spt"},
    {"br-tank.spt", "br-destroyer.spt", "br-superfortress.spt"},
    {"br-tank.spt", "br-apc.spt", "br-tomahawk.spt"},
    {"br-caterpillar.spt", "br-apc.spt", "br-superfortress.spt"},
    {"br-caterpillar.spt", "br-destroyer.spt", "br-tomahawk.spt"},
    {"br-caterpillar.spt", "br-apc.spt", "br-tomahawk.spt"},
    {"br-tank.spt", "br-apc.spt", "br-superfortress.spt"},
    {"br-caterpillar.spt", "br-apc.spt", "br-superfortress.spt"},
};
// One line for each mission, 101 first, with one name for each place on the page from top to
// bottom. LoadPictures reads three names from the line it gets, so no line may be shorter.
const char* const kViziduPictures[15][3] = {
    {"br-fighter.spt", "br-phoenix.spt", "br-warriormiddle.spt"},
    {"br-fighter.spt", "br-warrior.spt", "br-walker.spt"},
    {"br-fighter.spt", "br-phoenix.spt", "br-walker.spt"},
    {"br-spidercargo.spt", "br-phoenix.spt", "br-walker.spt"},
    {"br-fighter.spt", "br-phoenix.spt", "br-warriormiddle.spt"},
    {"br-spidercargo.spt", "br-phoenix.spt", "br-warriormiddle.spt"},
    {"br-fighter.spt", "br-phoenix.spt", "br-walker.spt"},
    {"br-spidercargo.spt", "br-warrior.spt", "br-bigbowl.spt"},
    {"br-spidercargo.spt", "br-phoenix.spt", "br-walker.spt"},
    {"br-fighter.spt", "br-phoenix.spt", "br-bigbowl.spt"},
    {"br-spidercargo.spt", "br-warrior.spt", "br-bigbowl.spt"},
    {"br-fighter.spt", "br-phoenix.spt", "br-walker.spt"},
    {"br-fighter.spt", "br-warrior.spt", "br-bigbowl.spt"},
    {"br-spidercargo.spt", "br-phoenix.spt", "br-walker.spt"},
    {"br-fighter.spt", "br-phoenix.spt", "br-walker.spt"},
};
// clang-format on

// Where the three pictures stand, by side: Earth, then Vizidu.
const PointClass kPicturePlaces[2][3] = {
    {{429, 39}, {428, 195}, {429, 343}},
    {{434, 32}, {435, 181}, {435, 329}},
};

// Rows of the menu picture set; Draw picks the index within the row by side.
constexpr int32_t kBackgroundRow = 33;
constexpr int32_t kOkLitRow = 34;

} // namespace

const char* const* BriefingPictureNames(int16_t mission, int16_t side)
{
    if (side == 400) {
        return mission >= 1 && mission <= 15 ? kEarthPictures[mission - 1] : nullptr;
    }
    return mission >= 101 && mission <= 115 ? kViziduPictures[mission - 101] : nullptr;
}

// The text panel stays null until SetMission makes one, which is why Update, Result and Draw test
// it first.
BriefingPageClass::BriefingPageClass(int16_t pageId, FrontEndScreenClass* owner)
    : MenuPageClass(pageId), owner(owner),
      okButton(std::make_unique<TextButtonClass>(0, "OK", 78, 402, 50, 40, 0))
{
}

// Defined here because the header only forward-declares the types that the unique_ptr members own,
// and deleting them needs the full types.
BriefingPageClass::~BriefingPageClass() = default;

void BriefingPageClass::SetMission(int16_t newMission, int16_t newSide)
{
    mission = newMission;
    side = newSide;
    // Frees the old panel before the new one is built, so the two never exist side by side.
    textPanel.reset();
    textPanel = side == 400 ? std::make_unique<TextPanelClass>(90, 100, 4)
                            : std::make_unique<TextPanelClass>(100, 90, 4);
    const MissionTextClass text = ReadMissionText(mission);
    for (const std::string& line : text.lines) {
        textPanel->AddLine(line);
    }
    // A text cut short keeps the pictures of the mission before.
    if (text.complete) {
        LoadPictures(mission, side);
    }
}

void BriefingPageClass::LoadPictures(int16_t newMission, int16_t newSide)
{
    for (Picture& p : pictures) {
        // The object goes before its set, because it was built on a raw pointer to that set.
        p.object.reset();
        p.set.reset();
    }
    const char* const* names = BriefingPictureNames(newMission, newSide);
    if (!names) {
        // The old pictures are already gone at this point, so a mission outside the range leaves
        // the page without pictures.
        return;
    }
    // The sprite sets below are given only a name, so the pack they read from has to be reached
    // through this global. A temporary pack takes its place during the load and the earlier
    // pointer is put back at the end; a return added in between would have to restore it as well.
    ResourcePackClass* previous = theResourcePack;
    theResourcePack = new ResourcePackClass;
    // Built on the first call that gets this far, and used only while thePathName is null.
    static const PathNameClass defaultPaths;
    theResourcePack->Open((thePathName ? thePathName : &defaultPaths)->GetResourcePackPath());
    for (int i = 0; i < 3; ++i) {
        // The set must exist before the object, which keeps working with a pointer to it.
        pictures[i].set = std::make_unique<SpriteSetClass>(names[i]);
        pictures[i].object = std::make_unique<SpriteObjectClass>(pictures[i].set.get(), 0, 0);
    }
    theResourcePack->Close();
    delete theResourcePack;
    theResourcePack = previous;
}

void BriefingPageClass::DrawPictures()
{
    // LoadPictures fills all three places or none, so the first picture stands for the others.
    if (!pictures[0].object) {
        return;
    }
    // Earth is entry 0 here, while Draw uses index 1 for Earth in the menu pictures.
    const PointClass* places = kPicturePlaces[side == 400 ? 0 : 1];
    for (int i = 0; i < 3; ++i) {
        SpriteObjectClass* object = pictures[i].object.get();
        if (!object) {
            continue;
        }
        // The animation steps as part of drawing, so its pace follows the number of Draw calls and
        // not that of Update.
        if (i == 1) {
            object->anim.StepBack();
        } else {
            object->anim.Step();
        }
        DrawSpriteFrameOpaque(object, 0, 0, object->anim.GetFrame(), places[i].x, places[i].y);
    }
}

void BriefingPageClass::Update()
{
    if (okButton->IsClicked()) {
        // The click only fills in the request; the page carries on with its text panel in the same
        // call. For the first Vizidu mission value2 is the side, 380, and value3 the mission, 101.
        theStateRequest.type = 2;
        theStateRequest.parameter = 2;
        theStateRequest.subType = 4;
        theStateRequest.value1 = 1;
        theStateRequest.value2 = side;
        theStateRequest.value3 = mission;
    }
    if (textPanel) {
        textPanel->Update();
    }
}

int16_t BriefingPageClass::Result()
{
    if (textPanel) {
        // The typing moves on here and not in Update, so the text stands still if only Update is
        // called. The result is 0 in either case.
        textPanel->Advance();
    }
    return 0;
}

void BriefingPageClass::Draw()
{
    const int32_t index = side == 400 ? 1 : 0;
    frontend::DrawMenuPicture(kBackgroundRow, index, 0, 0, 0);
    if (frontend::IsHovered(*okButton)) {
        // The position repeats the corner given to the button in the constructor, so both must be
        // moved together.
        frontend::DrawMenuPicture(kOkLitRow, index, 0, 78, 402);
    }
    if (textPanel) {
        if (side == 400) {
            textPanel->DrawColoured(230, 239, 244);
        } else {
            textPanel->DrawColoured(177, 182, 198);
        }
    }
    // Drawn after the background, which would otherwise cover the pictures.
    DrawPictures();
}
