// The list box and the scenario list box.
#include "ui/ListBox.h"

#include "data/MissionTable.h"
#include "media/Input.h"
#include "ui/MissionTextColours.h"
#include "ui/TextButton.h"

#include <algorithm>

namespace {

// The list box owns its rows as text buttons that carry real screen positions, so scrolling moves
// every row, while only those from topRow on are polled and drawn. Adding and removing keep each
// row's id equal to its index and report the new count to the scroll bar. The scenario list fills
// itself from the scenario table when it is made and later finds the selected row's scenario again
// by its name.
TextButtonClass* Row(ObjectBaseClass* item)
{
    return static_cast<TextButtonClass*>(item);
}

constexpr int32_t kVkDelete = 0x2E;

enum WhichBar { kTBar, kWalkerBar };

// The scenario table's rows in table order, until `visit` answers false.
template <class Visit> void ForEachScenario(Visit visit)
{
    // Without a table the walk visits nothing, so the scenario list stays empty.
    if (!theScenarioTable) {
        return;
    }
    ObjectListClass::Position pos = theScenarioTable->GetHeadPosition();
    while (pos) {
        const auto* scenario = static_cast<const ScenarioRowClass*>(theScenarioTable->GetNext(pos));
        if (scenario && !visit(*scenario)) {
            return;
        }
    }
}

} // namespace

ListBoxClass::ListBoxClass(int32_t x, int32_t y, int32_t rowWidth, int32_t rowHeight, int32_t barX,
                           int32_t barY, int32_t barW, int32_t barH, int16_t visibleRows)
    : ListBoxClass(ListScrollBarLayout::Small, x, y, rowWidth, rowHeight, barX, barY, barW, barH, visibleRows)
{
}

ListBoxClass::ListBoxClass(ListScrollBarLayout layout, int32_t x, int32_t y, int32_t rowWidth,
                           int32_t rowHeight, int32_t barX, int32_t barY, int32_t barW, int32_t barH,
                           int16_t visibleRows)
    : x(x), y(y), rowWidth(rowWidth), rowHeight(rowHeight), visibleRows(visibleRows)
{
    scrollBar = new ListScrollBarClass(this, barX, barY, barW, barH, visibleRows, layout);
}

ListBoxClass::~ListBoxClass()
{
    // Unlike the item list box, this one owns its rows and deletes them.
    rows.DeleteAll();
    delete scrollBar;
}

int16_t ListBoxClass::GetRowCount() const
{
    return static_cast<int16_t>(rows.GetCount());
}

TextButtonClass* ListBoxClass::GetRow(int16_t index) const
{
    return Row(rows.GetAt(index));
}

template <class Visit> void ListBoxClass::ForVisibleRows(Visit visit) const
{
    for (int32_t i = topRow; i < topRow + visibleRows; ++i) {
        TextButtonClass* row = Row(rows.GetAt(i));
        // A missing row ends the walk, so a list shorter than the box needs no count of its own
        // here.
        if (!row) {
            return;
        }
        if (!visit(*row)) {
            return;
        }
    }
}

void ListBoxClass::AddString(const std::string& caption)
{
    // A caption already listed is ignored, which lets a caption stand for exactly one row.
    for (ObjectBaseClass* item : rows) {
        if (Row(item)->caption == caption) {
            return;
        }
    }
    const int32_t index = rows.GetCount();
    // The row is placed relative to the current scroll position: with y 100, row height 20 and top
    // row 2, index 5 lands at 160.
    rows.AddTail(
        new TextButtonClass(index, caption, x, y + (index - topRow) * rowHeight, rowWidth, rowHeight, index));
    scrollBar->SetCount(GetRowCount());
}

int ListBoxClass::Update()
{
    int clicked = 0;
    // The first clicked row ends the walk, and the scroll bar is then not polled in that call.
    ForVisibleRows([&](TextButtonClass& row) {
        if (!row.IsClicked()) {
            return true;
        }
        selected = &row;
        clicked = 1;
        return false;
    });
    if (clicked) {
        return 1;
    }
    scrollBar->Update();
    // A click on the scroll bar is not reported; 1 means that a row was chosen.
    return 0;
}

void ListBoxClass::DrawRows(int32_t which)
{
    ForVisibleRows([&](TextButtonClass& row) {
        if (selected && row.id == selected->id) {
            row.DrawHighlighted();
        } else {
            row.DrawPlain();
        }
        return true;
    });
    if (which == kWalkerBar) {
        scrollBar->DrawWalker();
    } else {
        scrollBar->Draw();
    }
}

void ListBoxClass::Draw()
{
    DrawRows(kTBar);
}

void ListBoxClass::DrawWalkerScrollbar()
{
    DrawRows(kWalkerBar);
}

void ListBoxClass::DrawColoured(int32_t headingColour, int32_t normalColour, int32_t afterColour)
{
    // Over the visible rows of this draw only.
    MissionTextColoursClass colours(headingColour, normalColour, afterColour);
    // Captions are handed over from the top row down, and the selected row gets no highlight here.
    ForVisibleRows([&](TextButtonClass& row) {
        row.DrawCaptionInColour(colours.Next(row.caption));
        return true;
    });
    scrollBar->Draw();
}

void ListBoxClass::RemoveAt(int16_t index)
{
    TextButtonClass* row = Row(rows.GetAt(index));
    if (!row) {
        return;
    }
    rows.RemoveAt(index);
    // The selection is cleared before the row is deleted, so it never points to a freed row.
    if (selected == row) {
        selected = nullptr;
    }
    delete row;
    // The later rows close the gap: ids 3 and 4 become 2 and 3 and each moves up one row height.
    // The next added row can then take the count as its id without a clash.
    for (int32_t i = index; i < rows.GetCount(); ++i) {
        TextButtonClass* later = Row(rows.GetAt(i));
        later->id -= 1;
        later->value -= 1;
        later->MoveTo(later->x, later->y - rowHeight);
    }
    // The top row may now lie too far down. With 10 rows, 4 visible and top row 6, a removal
    // leaves 9 rows and a highest top row of 5, so back is -1 and every row moves down one height.
    const int16_t highest = static_cast<int16_t>(std::max(0, rows.GetCount() - visibleRows));
    if (topRow > highest) {
        const int16_t back = static_cast<int16_t>(highest - topRow);
        topRow = highest;
        ScrollBy(back);
    }
    scrollBar->SetCount(GetRowCount());
}

// Moves the buttons only, hidden ones too; the caller must change topRow by the same delta or the
// visible rows leave the box. A positive delta moves them up.
void ListBoxClass::ScrollBy(int16_t delta)
{
    for (ObjectBaseClass* item : rows) {
        Row(item)->MoveTo(Row(item)->x, Row(item)->y - delta * rowHeight);
    }
}

std::string ListBoxClass::PeekDeleteKey()
{
    // A negative key state means that the key is down.
    const bool down = theInput && theInput->GetKeyState(kVkDelete) < 0;
    if (!down) {
        deleteLatch = 0;
        return "";
    }
    if (deleteLatch) {
        return "";
    }
    // One press answers once, however long it is held, and the latch opens again only when a call
    // finds the key up. A press with nothing selected is used up as well.
    deleteLatch = 1;
    return selected ? selected->caption : std::string();
}

void ListBoxClass::RemoveSelected()
{
    int16_t index = 0;
    for (ObjectBaseClass* item : rows) {
        if (item == selected) {
            RemoveAt(index);
            // The walk must stop here, because the removal has changed the list it runs over.
            return;
        }
        ++index;
    }
}

std::string ListBoxClass::TakeDeleteKey()
{
    // The caption is a copy, so it outlives the row deleted below. An empty one means no new press
    // or no selection, and nothing is removed.
    const std::string caption = PeekDeleteKey();
    if (!caption.empty()) {
        RemoveSelected();
    }
    return caption;
}

// --- ScenarioListBoxClass ---

ScenarioListBoxClass::ScenarioListBoxClass(int32_t x, int32_t y, int32_t rowWidth, int32_t rowHeight,
                                           int32_t barX, int32_t barY, int32_t barW, int32_t barH,
                                           int16_t visibleRows)
    : ListBoxClass(x, y, rowWidth, rowHeight, barX, barY, barW, barH, visibleRows)
{
    // Scenarios that share a name give a single row, because AddString skips the repeats.
    ForEachScenario([this](const ScenarioRowClass& scenario) {
        AddString(scenario.ScenarioName);
        return true;
    });
    selected = GetRow(0);
}

void ScenarioListBoxClass::Draw()
{
    DrawWalkerScrollbar();
}

int32_t ScenarioListBoxClass::GetSelectedScenarioId() const
{
    int32_t id = -1;
    if (!selected) {
        return id;
    }
    ForEachScenario([&](const ScenarioRowClass& scenario) {
        // The first table row with the selected name decides the id; -1 remains when none matches.
        if (scenario.ScenarioName != selected->caption) {
            return true;
        }
        id = scenario.ScenarioId;
        return false;
    });
    return id;
}
