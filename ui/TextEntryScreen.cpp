// The test screen of the text controls.
#include "ui/TextEntryScreen.h"

#include "media/DrawPrimitives.h"
#include "media/FontManager.h"
#include "platform/Text.h"
#include "ui/EditBox.h"
#include "ui/TextPanel.h"

#include <cstdio>

namespace {

// Colours of the page (shared palette entries).
constexpr int32_t kPageColour = 112;
constexpr int32_t kBoxColour = 0;
constexpr int32_t kFrameColour = 11;
constexpr int32_t kLabelColour = 117;
constexpr int32_t kTextColour = 119;

// The panel's colours: headings, lines, lines after the objectives (shared palette
// entries; the briefing page uses its own palette's).
constexpr int32_t kHeadingColour = 73;
constexpr int32_t kNormalColour = 62;
constexpr int32_t kAfterColour = 107;

constexpr int32_t kBoxX = 40;
// DrawBox needs room round each box: for the name box at 80 the label goes to 60 and the entered
// text to 80 + 26 + 6 = 112, which stays clear of the file box's label at 150.
constexpr int32_t kNameBoxY = 80;
constexpr int32_t kFileBoxY = 170;
constexpr int32_t kBoxWidth = 240;
constexpr int32_t kBoxHeight = 26;

const char* const kBriefing[] = {
    "미션 시나리오", "비지두의 정찰대가", "북쪽 계곡에 나타났다.", "",
    "미션 목표",     "기지를 지켜라.",    "주요 유니트 및 건물",   "탱크, 보병",
};

void Label(int32_t x, int32_t y, const char* utf8)
{
    if (theFontManager) {
        theFontManager->DrawString(x, y, platform::Utf8ToKsc(utf8), kLabelColour, kTextPlain);
    }
}

// Writes each byte as two hex digits, so "A1" from the file box gives "entered file 41 31".
void Report(const char* box, const std::string& text)
{
    std::printf("entered %s", box);
    for (const char c : text) {
        // Without the step through uint8_t a signed char such as 0x88 would be widened with its
        // sign and print as ffffff88.
        std::printf(" %02x", static_cast<unsigned>(static_cast<uint8_t>(c)));
    }
    std::printf("\n");
    // Output to a pipe is usually held back in a buffer; the flush lets a waiting reader see the
    // line at once.
    std::fflush(stdout);
}

void DrawBox(const EditBoxClass& box, const std::string& label)
{
    Label(box.x, box.y - 20, label.c_str());
    FillScreenRect(box.x, box.y, box.width, box.height, kBoxColour);
    DrawRectFrame(box.x, box.y, box.x + box.width - 1, box.y + box.height - 1, kFrameColour);
    box.Draw();
    // The text the box handed out last, as its owner would use it.
    if (theFontManager) {
        // The entered text is already in Johab, so it skips the conversion that Label makes.
        theFontManager->DrawJohabChars(box.x + 5, box.y + box.height + 6, box.enteredText.c_str(),
                                       kTextColour, kTextPlain);
    }
}

} // namespace

TextEntryScreenClass::TextEntryScreenClass()
    : nameBox(std::make_unique<EditBoxClass>(kBoxX, kNameBoxY, kBoxWidth, kBoxHeight, 20, 1, 0, 1)),
      fileBox(std::make_unique<EditBoxClass>(kBoxX, kFileBoxY, kBoxWidth, kBoxHeight, 8, 0, 1, 0)),
      panel(std::make_unique<TextPanelClass>(330, 60, 2))
{
    fileBox->SetFileNameOnly(1);
    for (const char* line : kBriefing) {
        panel->AddLine(platform::Utf8ToKsc(line));
    }
}

// Defined here because the unique_ptr members need the complete box and panel types to delete
// them, and the header only declares those.
TextEntryScreenClass::~TextEntryScreenClass() = default;

void TextEntryScreenClass::Update()
{
    if (nameBox->IsClicked()) {
        nameBox->focus = 1;
        fileBox->focus = 0;
    }
    // Tested second, so the file box would win if both reported a click in one update; at most one
    // box gains the focus.
    if (fileBox->IsClicked()) {
        fileBox->focus = 1;
        nameBox->focus = 0;
    }
    if (nameBox->HandleKeys()) {
        Report("name", nameBox->enteredText);
    }
    if (fileBox->HandleKeys()) {
        Report("file", fileBox->enteredText);
    }
    panel->Update();
}

void TextEntryScreenClass::ProcessInput()
{
    panel->Advance();
}

void TextEntryScreenClass::Draw()
{
    // Without the lock there is nothing to draw on, so the unlock and the final step are skipped
    // too.
    if (!LockBackBuffer(kPageColour)) {
        return;
    }
    Label(kBoxX, 20, "글자 입력");
    DrawBox(*nameBox, "이름 (한글, Shift+Space: 영문)");
    DrawBox(*fileBox, "파일 이름 (영문)");
    // The frame starts 12 pixels left of and above the panel's position of (330, 60).
    DrawRectFrame(318, 48, 620, 260, kFrameColour);
    panel->DrawColoured(kHeadingColour, kNormalColour, kAfterColour);
    UnlockBackBuffer();
    FinishMenuDraw();
}
