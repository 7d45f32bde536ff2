// A vertical list of text rows of which one can be selected by a click, without scrolling:
// the connections, modems, serial settings and sessions of the network set-up pages. A
// session row can carry the list of its players, drawn under it while it is selected. The
// selection is kept by id, so it survives Clear and the re-adding of the rows.
#pragma once

#include "core/ObjectBase.h"
#include "core/PtrList.h"
#include "ui/TextButton.h"

#include <cstdint>
#include <memory>
#include <string>

class ChoiceListClass : public ObjectBaseClass {
public:
    // Row k lies at (x, y + k x item height), item width x item height.
    ChoiceListClass(int32_t x, int32_t y, int32_t itemWidth, int32_t itemHeight);
    // Deletes every row, with their sub-lists and data blocks.
    ~ChoiceListClass() override;
    ChoiceListClass(const ChoiceListClass&) = delete;
    ChoiceListClass& operator=(const ChoiceListClass&) = delete;

    // Each adder appends a row with id = count and increments the count.
    // Value count + 1.
    void AddNumberedItem(const std::string& caption);
    // The row owns the block from then on.
    void AddItemWithData(const std::string& caption, std::unique_ptr<DataBlock> data, int16_t value);
    // Value count + 1; the row owns the sub-list and the block.
    void AddItemWithSubList(const std::string& caption, ChoiceListClass* subList,
                            std::unique_ptr<DataBlock> data);
    // Deletes every row; count 0; the selection stays.
    void Clear();
    // Polls the rows in order: the first click becomes the selection and its id the
    // answer; the rows before it that hold the selected id refresh the selected value. -1
    // without a click.
    int16_t Update();
    // The row of that id becomes the selection; nothing when there is none.
    void Select(int16_t id);
    TextButtonClass* FindItem(int16_t id) const;
    // The data block of the row of that id, or null.
    const DataBlock* GetItemData(int16_t id) const;
    // The data block of the first row whose value is not 0; null when none.
    const DataBlock* GetCheckedItemData() const;
    // An outline in colour 11, 10 pixels out round the rows; the selected row highlighted
    // (with its sub-list), the others plain.
    void Draw();
    // The same outline with a 5-pixel top margin; the selected row in 117 without its
    // sub-list, the others dim.
    void DrawCompact();

    int16_t GetSelectedId() const { return selectedId; }
    int16_t GetSelectedValue() const { return selectedValue; }
    int16_t GetCount() const { return count; }

    // TextButtonClass rows, owned.
    PtrListClass items;
    int32_t x = 0;
    int32_t y = 0;
    int32_t itemWidth = 0;
    int32_t itemHeight = 0;
    int16_t selectedId = -1;
    int16_t selectedValue = 0;
    // The rows added since the last Clear.
    int16_t count = 0;

private:
    void Append(TextButtonClass* row);
    template <class DrawRow> void DrawRows(int32_t topMargin, int32_t bottomMargin, DrawRow drawRow);
};
