// The test screen of the controls.
#include "ui/ControlGalleryScreen.h"

#include "data/SpriteCatalog.h"
#include "data/SpriteObject.h"
#include "data/WindowDefine.h"
#include "media/FontManager.h"
#include "media/SpriteFrameDraw.h"
#include "platform/Text.h"
#include "ui/Button.h"
#include "ui/ChoiceList.h"
#include "ui/ComboBox.h"
#include "ui/GameWindow.h"
#include "ui/ListBox.h"
#include "ui/ScrollControl.h"
#include "ui/TextButton.h"

namespace {

// Shows the interface controls together on one screen so that they can be tried by hand. The
// constructor loads the menu sprites and creates the controls with sample contents; Update polls
// them, adding button clicks to a counter, and Draw paints background, labels and controls into
// the locked back buffer. The army and colour boxes are linked as in a lobby row, so a choice in
// the first shifts the second. Captions written in UTF-8 pass through Ks before they are drawn or
// stored. The sprite load in the constructor is paired with the unload in the destructor.
std::string Ks(const char* utf8)
{
    return platform::Utf8ToKsc(utf8);
}

// The lobby's armies and colours.
const char* const kArmies[8] = {"암흑 대왕", "우주 해적", "특 공 대", "워로이드",
                                "영 웅 들",  "지 구 군",  "희 망 군", "청 년 군"};
// Runs parallel to kArmies: the army at index 5 carries the value 400.
const int32_t kArmyValues[8] = {350, 360, 370, 380, 390, 400, 410, 420};
const char* const kColours[8] = {"I,Blue", "BlueGreen", "Gray", "Blue", "Scarlet", "Bazi", "Teracota", "y,g"};

const char* const kSavedGames[] = {"QuickTN.sav", "지구 임무 1", "지구 임무 2", "지구 임무 3",
                                   "비지두 101",  "비지두 102",  "전초 기지",   "강 건너기",
                                   "마지막 방어", "새벽 공격",   "폭풍 전야",   "귀환"};

// Where the controls stand.
constexpr int32_t kRowX = 240; // the lobby row
constexpr int32_t kRowY = 62;
constexpr int32_t kListX = 500; // the list boxes
constexpr int32_t kSliderY = 442;

void Label(int32_t x, int32_t y, const char* utf8, int32_t colour = kDimTextColour)
{
    // The test comes before the conversion, so without a font manager no text is converted.
    if (theFontManager) {
        theFontManager->DrawString(x, y, Ks(utf8), colour, kTextPlain);
    }
}

void Number(int32_t x, int32_t y, int32_t value)
{
    if (theFontManager) {
        theFontManager->DrawInt(x, y, value, kNormalTextColour, kTextPlain);
    }
}

// The rectangle spans x 326 to 491 and y 176 to 335, which encloses the point (346, 290) given to
// the arc slider.
WindowDefineClass ArcWindow()
{
    WindowDefineClass d;
    d.WindowName = "ArcSliderWindow";
    d.StartX = 326;
    d.StartY = 176;
    d.XSize = 166;
    d.YSize = 160;
    return d;
}

} // namespace

ControlGalleryScreenClass::ControlGalleryScreenClass()
{
    if (theSpriteCatalog) {
        theSpriteCatalog->LoadMenuSprites();
    }
    plainButton = std::make_unique<ButtonClass>(1, 30, 62, 80, 24);
    titleButton = std::make_unique<TitleButtonClass>(2, 122, 67, 13, 13);
    toggles[0] = std::make_unique<TwoStateButtonClass>("MapOneWindow", 148, 66, 33, 16);
    toggles[1] = std::make_unique<TwoStateButtonClass>("MapTwoWindow", 187, 66, 33, 16);
    // Starts one toggle in each state, so both bevels are visible at once.
    toggles[1]->SetState(1);
    captionButtons[0] = std::make_unique<CaptionButtonClass>(0, "Rep", 30, 112, 49, 28, 0);
    captionButtons[1] = std::make_unique<CaptionButtonClass>(0, "Sa", 90, 112, 49, 28, 1);
    triButtons[0] = std::make_unique<TriButtonClass>(3, "INTERFACE", 62, 180, 94, 18, 1);
    // The last argument disables this button, which shows the dim caption and means that it adds
    // no clicks.
    triButtons[1] = std::make_unique<TriButtonClass>(1, "LOAD", 62, 218, 94, 25, 0);
    textButtons[0] = std::make_unique<TextButtonClass>(0, "OK", 30, 258, 60, 24, 0);
    textButtons[1] = std::make_unique<TextButtonClass>(0, "PREVIOUS", 100, 258, 96, 24, 1);

    choiceList = std::make_unique<ChoiceListClass>(40, 322, 150, 20);
    for (const char* connection : {"IPX", "TCP/IP", "모뎀", "직렬 케이블"}) {
        choiceList->AddNumberedItem(Ks(connection));
    }
    // Ids count from 0, so this selects "TCP/IP". The rows have to exist first, since Select
    // ignores an unknown id.
    choiceList->Select(1);

    // The parts of the row overlap by one column: the name box covers x 240 to 334, the army box
    // starts at 334, and the colour box starts at 435, the last column of the army box.
    nameBox = std::make_unique<TextButtonClass>(0, Ks("사령관"), kRowX, kRowY, 95, 21, 0);
    armyList = std::make_unique<DropDownListClass>(kRowX + 94, kRowY, 102, 21);
    // The shown item needs contents of its own to exist; SelectById replaces its id, caption and
    // value further down.
    armyList->SetShownItem(new TextButtonClass(0, "Alien King", kRowX + 94, kRowY, 102, 21, 350));
    colourList = std::make_unique<SideComboBoxClass>(kRowX + 195, kRowY, 23, 21);
    colourList->SetShownItem(new PictureToggleClass(0, "I,Blue", kRowX + 195, kRowY, 23, 21, 0));
    for (int32_t k = 0; k < 8; ++k) {
        // The offset repeats the spacing of ComboBoxClass::MoveTo for height 21: item 0 stands at
        // y 82 and item 7 at y 222.
        armyList->AddItem(new TextButtonClass(k, Ks(kArmies[k]), kRowX + 94, kRowY + 20 * (k + 1), 102, 21,
                                              kArmyValues[k]));
        colourList->AddItem(
            new PictureToggleClass(k, kColours[k], kRowX + 195, kRowY + 20 * (k + 1), 23, 21, k));
    }
    // A borrowed pointer: the army list must stay alive for as long as the colour list is updated.
    colourList->leading = armyList.get();
    // The items must already be in the lists and the shown items set, because SelectById copies
    // from one to the other.
    armyList->SelectById(5);
    colourList->SelectById(1);
    // Army 5 is above 3, so the side flag becomes 0 and colour 1 moves to 5, "Bazi". Without this
    // call the first frame could show a colour of the other side.
    colourList->FollowSide();

    listBox = std::make_unique<ListBoxClass>(kListX + 4, 62, 100, 20, kListX + 110, 60, 14, 124, 6);
    for (const char* name : kSavedGames) {
        listBox->AddString(Ks(name));
    }
    scenarioList =
        std::make_unique<ScenarioListBoxClass>(kListX + 4, 232, 100, 20, kListX + 110, 230, 20, 64, 3);

    sliders[0] = std::make_unique<ScrollControlClass>(136, 20, 30, kSliderY, nullptr, 1);
    sliders[1] = std::make_unique<ScrollControlClass>(136, 20, 204, kSliderY, nullptr, 1);
    sliders[2] = std::make_unique<ScrollControlClass>(136, 20, 378, kSliderY, nullptr, 1);
    const int16_t counts[3] = {100, 100, 6};
    const int16_t values[3] = {50, 30, 2};
    for (int32_t i = 0; i < 3; ++i) {
        sliders[i]->SetCount(counts[i]);
        sliders[i]->Scroll(values[i]);
    }
    arcSlider = std::make_unique<ArcSliderClass>(346, 290, 130, 10, nullptr, 1);
    arcSlider->SetCount(101);
    arcSlider->Scroll(70);

    AddWindow(new GameWindowClass(this, ArcWindow()));
}

ControlGalleryScreenClass::~ControlGalleryScreenClass()
{
    // The members are destroyed only after this body, so the controls still exist when the sprites
    // are unloaded and their destructors must not need them.
    if (theSpriteCatalog) {
        theSpriteCatalog->UnloadMenuSprites();
    }
}

void ControlGalleryScreenClass::Update()
{
    ScreenClass::Update();
    // IsClicked answers 0 or 1, so its result can be added to the counter directly.
    clicks += plainButton->IsClicked();
    clicks += titleButton->IsClicked();
    for (auto& toggle : toggles) {
        if (toggle->IsClicked()) {
            // This kind of toggle does not flip itself, so its owner does it here; the caption
            // buttons below change their state inside IsClicked.
            toggle->SetState(1 - toggle->state);
            ++clicks;
        }
    }
    for (auto& button : captionButtons) {
        clicks += button->IsClicked();
    }
    for (auto& button : triButtons) {
        clicks += button->IsClicked();
    }
    for (auto& button : textButtons) {
        clicks += button->IsClicked();
    }
    // The answer is dropped: choosing a row changes the selection but not the click counter.
    choiceList->Update();
    // As a lobby row: a new army moves the colour to the army's side.
    if (armyList->Update()) {
        // In the frame of the choice the colour list is aligned but not polled, so the click that
        // picked an army cannot also act on a colour.
        colourList->FollowSide();
    } else {
        // This Update calls FollowSide itself before it polls, so the side is checked in these
        // frames too.
        colourList->Update();
    }
    listBox->Update();
    listBox->TakeDeleteKey();
    scenarioList->Update();
    for (auto& slider : sliders) {
        slider->Update();
    }
    arcSlider->Update();
}

void ControlGalleryScreenClass::DrawLabels()
{
    Label(12, 7, "인터페이스 컨트롤", kHighlightTextColour);
    Label(30, 40, "버튼과 토글");
    Label(30, 152, "메뉴 버튼");
    Label(30, 294, "선택 목록");
    Label(kRowX, 40, "군대와 색");
    Label(kListX + 4, 40, "목록");
    Label(kListX + 4, 210, "시나리오");
    Label(334, 182, "아크 슬라이더");
    Label(30, kSliderY - 22, "슬라이더");
    // What the plain buttons leave to their pages: their captions.
    Label(plainButton->x + 24, plainButton->y + 4, "OK", kNormalTextColour);
    // Positions are read from the buttons, so the captions stay with them if the constructor's
    // coordinates change.
    Label(toggles[0]->x + 13, toggles[0]->y, "1", kNormalTextColour);
    Label(toggles[1]->x + 13, toggles[1]->y, "2", kNormalTextColour);
    Label(titleButton->x + 3, titleButton->y - 2, "x", kNormalTextColour);
    Label(150, 116, "누름");
    Number(200, 116, clicks);
}

void ControlGalleryScreenClass::Draw()
{
    // When the lock fails the whole frame is skipped, including the unlock and the finishing call
    // at the end.
    if (!LockBackBuffer(0)) {
        return;
    }
    if (theSpriteCatalog) {
        // Drawn first, as the ground for the rest. The open army list restores its rows from this
        // same frame, which matches because it is placed at (0, 0).
        DrawSpriteFrameOpaque(theSpriteCatalog->alienEarthBack, 0, 0, 1, 0, 0);
    }
    DrawLabels();
    ScreenClass::Draw();
    // The arc's segments stand at the panel object's place, which the options page moves to
    // its origin while the slider draws.
    SpriteObjectClass* panel = theSpriteCatalog ? theSpriteCatalog->mainGamePanel : nullptr;
    // The catalogue's panel object is changed in place for one draw call, so its position is saved
    // here and put back afterwards. Without the restore, later users of the object would find it
    // at (120, 150).
    const PointClass panelAt = panel ? PointClass{panel->posX, panel->posY} : PointClass{};
    if (panel) {
        panel->posX = 120;
        panel->posY = 150;
    }
    arcSlider->Draw();
    if (panel) {
        panel->posX = static_cast<int16_t>(panelAt.x);
        panel->posY = static_cast<int16_t>(panelAt.y);
    }
    Number(400, 300, arcSlider->GetPosition());
    plainButton->Draw();
    titleButton->Draw();
    for (auto& toggle : toggles) {
        toggle->Draw();
    }
    for (auto& button : captionButtons) {
        button->Draw();
    }
    for (auto& button : triButtons) {
        button->Draw();
    }
    for (auto& button : textButtons) {
        button->Draw();
    }
    choiceList->Draw();
    listBox->Draw();
    scenarioList->Draw();
    // The three sliders are of one class and differ in the draw method called, which puts the
    // three looks side by side.
    sliders[0]->Draw();
    sliders[1]->DrawNewScrollBar();
    sliders[2]->DrawWalkerScrollbar();
    for (int32_t i = 0; i < 3; ++i) {
        Number(sliders[i]->x + 140, kSliderY + 2, sliders[i]->GetPosition());
    }
    // The lobby row last, so that an open list lies over everything.
    if (theSpriteCatalog) {
        // The order matters where the two frames overlap: this one starts 3 pixels left of and 14
        // below the name box, and the box itself is drawn over it.
        DrawRleSpriteFrame(theSpriteCatalog->walkerBox, 0, 1, 0, nameBox->x - 3, nameBox->y + 14);
        DrawRleSpriteFrame(theSpriteCatalog->walkerBox, 0, 0, 0, nameBox->x, nameBox->y);
    }
    // The name box serves as a caption only; Update does not poll it.
    nameBox->DrawCaptionInColour(kNormalTextColour);
    // An open army list is drawn before the colour list, so the colour swatches end up on top
    // where the two meet.
    armyList->Draw();
    colourList->Draw();
    UnlockBackBuffer();
    FinishMenuDraw();
}
