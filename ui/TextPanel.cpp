// The typed-out text panel.
#include "ui/TextPanel.h"

#include "core/TickCounter.h"
#include "media/FontManager.h"
#include "ui/MissionTextColours.h"

namespace {

// Types text out over time: AddLine queues lines, Update steps the tick counter, and Advance turns
// a started step into progress held in shownCharacters, currentLine and finished. DrawColoured
// only reads that progress. Each frame needs Update before Advance, since Advance asks the counter
// whether a step has begun.
constexpr int32_t kTypingRate = 4;
constexpr int32_t kLineHeight = 16;
constexpr int32_t kEmptyLineHeight = 8;

} // namespace

TextPanelClass::TextPanelClass(int32_t panelX, int32_t panelY, int16_t perStep)
    : x(panelX), y(panelY), tickCounter(new TickCounterClass(kTypingRate)), charactersPerStep(perStep)
{
}

TextPanelClass::~TextPanelClass()
{
    lines.clear();
    delete tickCounter;
}

void TextPanelClass::AddLine(const std::string& line)
{
    lines.push_back(line);
}

void TextPanelClass::Update()
{
    tickCounter->Step();
}

void TextPanelClass::Advance()
{
    const int32_t count = static_cast<int32_t>(lines.size());
    if (currentLine >= count || !tickCounter->IsStepStart()) {
        return;
    }
    // Surplus is dropped at a line's end: at 2 per step, a 5-character line passes 2 and 4,
    // completes at 6, and the next line starts from 0. An empty line still takes one step.
    shownCharacters = static_cast<int16_t>(shownCharacters + charactersPerStep);
    const int32_t length = theFontManager ? theFontManager->CountChars(lines[currentLine].c_str()) : 0;
    if (shownCharacters < length) {
        return;
    }
    shownCharacters = 0;
    if (currentLine + 1 < count) {
        ++currentLine;
    } else {
        // currentLine stays on the last line and shownCharacters is back at 0, so drawing relies
        // on this flag to show that line whole.
        finished = 1;
    }
}

void TextPanelClass::DrawColoured(int32_t headingColour, int32_t normalColour, int32_t afterColour) const
{
    if (!theFontManager) {
        return;
    }
    const uint8_t savedShadow = theTextShadowColour;
    theTextShadowColour = 0;
    MissionTextColoursClass colours(headingColour, normalColour, afterColour);
    int32_t penY = y;
    const int32_t count = static_cast<int32_t>(lines.size());
    for (int32_t i = 0; i < count && i <= currentLine; ++i) {
        const std::string& line = lines[i];
        // The pen moves before drawing: with y at 100, a text line, an empty one and another text
        // line land at 116, 124 and 140.
        penY += line.empty() ? kEmptyLineHeight : kLineHeight;
        const int32_t colour = colours.Next(line);
        if (i < currentLine || finished) {
            theFontManager->DrawString(x, penY, line, colour, kTextPlain);
        } else {
            theFontManager->DrawString(x, penY, theFontManager->LeftChars(line.c_str(), shownCharacters),
                                       colour, kTextPlain);
        }
    }
    theTextShadowColour = savedShadow;
}
