// The scrolling text list of the menus: a column of text rows of which a fixed number is
// visible, one selected row, and a list scroll bar beside it. Saved games, phone numbers and
// host addresses, briefing and help text, the mission list; on some pages the Delete key
// removes the selected row. The scenario list box is filled with the scenario table's names.
#pragma once

#include "core/PtrList.h"
#include "ui/ListScrollBar.h"

#include <cstdint>
#include <string>

class TextButtonClass;

// Row i has id and value i and lies at (x, y + (i - top row) x row height); the rows top
// row .. top row + visible rows - 1 are polled and drawn. The top row stays within
// 0 .. max(0, row count - visible rows).
class ListBoxClass {
public:
    // The small scroll bar layout.
    ListBoxClass(int32_t x, int32_t y, int32_t rowWidth, int32_t rowHeight, int32_t barX, int32_t barY,
                 int32_t barW, int32_t barH, int16_t visibleRows);
    // The layout given.
    ListBoxClass(ListScrollBarLayout layout, int32_t x, int32_t y, int32_t rowWidth, int32_t rowHeight,
                 int32_t barX, int32_t barY, int32_t barW, int32_t barH, int16_t visibleRows);
    ListBoxClass(const ListBoxClass&) = delete;
    ListBoxClass& operator=(const ListBoxClass&) = delete;

    // The virtual operations, in their fixed slot order.
    // The visible rows from the top: the first click selects its row and answers 1 (the
    // scroll bar rests this frame); without one the scroll bar's update runs and the
    // answer is 0.
    virtual int Update();
    // The visible rows (the selected one highlighted) and the scroll bar in "TScrollBar.spt".
    virtual void Draw();
    // Takes the row out and deletes it (the selection with it), renumbers and moves up the
    // later rows, brings the top row back into range and recounts the scroll bar. Nothing
    // for an index not below the row count.
    virtual void RemoveAt(int16_t index);
    // The top row has already moved by `rows`: every row moves up by rows x row height.
    virtual void ScrollBy(int16_t rows);
    // Deletes the rows and the scroll bar.
    virtual ~ListBoxClass();

    // Appends a row one row height under the last unless a row has an equal caption.
    void AddString(const std::string& caption);
    // As Draw, with the scroll bar in "WalkerScrollbar.spt".
    void DrawWalkerScrollbar();
    // Each visible row in the normal colour, the headings "미션 시나리오", "미션 목표" and
    // "주요 유니트 및 건물" in the heading colour and the rows after a visible "미션 목표"
    // in the after colour; then the scroll bar in "TScrollBar.spt".
    void DrawColoured(int32_t headingColour, int32_t normalColour, int32_t afterColour);
    // Polled once per frame where deleting is allowed: the first frame of a Delete press
    // removes the selected row and answers its caption; otherwise "". Holding the key
    // removes exactly one row.
    std::string TakeDeleteKey();
    // The Delete key's edge on a selected row: its caption, the row left in place (the
    // owner removes it with RemoveSelected once it has acted); "" otherwise.
    std::string PeekDeleteKey();
    // The selected row removed; nothing without one.
    void RemoveSelected();
    int16_t Result() { return 0; }

    int16_t GetRowCount() const;
    TextButtonClass* GetRow(int16_t index) const;
    TextButtonClass* GetSelectedRow() const { return selected; }
    int16_t GetTopRow() const { return topRow; }

    // TextButtonClass rows, owned.
    PtrListClass rows;
    // Owned.
    ListScrollBarClass* scrollBar = nullptr;
    // 1 from the frame the Delete key was taken until it is released.
    int32_t deleteLatch = 0;
    int16_t topRow = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t rowWidth = 0;
    int32_t rowHeight = 0;
    // A row of the list, or null.
    TextButtonClass* selected = nullptr;
    int16_t visibleRows = 0;

protected:
    void DrawRows(int32_t which);
    // The rows top row .. top row + visible rows - 1 that exist, in order.
    template <class Visit> void ForVisibleRows(Visit visit) const;
};

// The map choice of the skirmish and network game set-up.
class ScenarioListBoxClass : public ListBoxClass {
public:
    // A small-layout list box with one row per scenario name, in table order (an equal
    // name appears once); the first row is selected (none when the table is empty).
    ScenarioListBoxClass(int32_t x, int32_t y, int32_t rowWidth, int32_t rowHeight, int32_t barX,
                         int32_t barY, int32_t barW, int32_t barH, int16_t visibleRows);
    ~ScenarioListBoxClass() override = default;

    // The rows with the scroll bar in "WalkerScrollbar.spt".
    void Draw() override;
    // The id of the first scenario, in table order, named as the selected row; -1 when there
    // is none or no row is selected.
    int32_t GetSelectedScenarioId() const;
};
