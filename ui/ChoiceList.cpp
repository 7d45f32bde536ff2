// The choice list.
#include "ui/ChoiceList.h"

#include "media/DrawPrimitives.h"

#include <utility>

namespace {

// Keeps a column of text buttons and remembers which one was clicked last. The adders build a row
// from the current count, which supplies its id and its place, and hand it to Append. Update polls
// the rows and stores the id and value of a clicked one; the draw methods compare each row's id
// with the stored id to choose its look. The casts rely on the list holding nothing but
// TextButtonClass rows.
TextButtonClass* Row(ObjectBaseClass* item)
{
    return static_cast<TextButtonClass*>(item);
}

} // namespace

ChoiceListClass::ChoiceListClass(int32_t x, int32_t y, int32_t itemWidth, int32_t itemHeight)
    : x(x), y(y), itemWidth(itemWidth), itemHeight(itemHeight)
{
}

ChoiceListClass::~ChoiceListClass()
{
    items.DeleteAll();
}

void ChoiceListClass::Append(TextButtonClass* row)
{
    // The count must grow with the list, because the next row takes its id and its y from it.
    items.AddTail(row);
    ++count;
}

void ChoiceListClass::AddNumberedItem(const std::string& caption)
{
    // The arguments use the count before Append raises it: in a list at y 322 with height 20, the
    // third row gets id 2, y 362 and value 3.
    Append(new TextButtonClass(count, caption, x, y + count * itemHeight, itemWidth, itemHeight, count + 1));
}

void ChoiceListClass::AddItemWithData(const std::string& caption, std::unique_ptr<DataBlock> data,
                                      int16_t value)
{
    Append(new TextButtonClass(count, caption, std::move(data), x, y + count * itemHeight, itemWidth,
                               itemHeight, value));
}

void ChoiceListClass::AddItemWithSubList(const std::string& caption, ChoiceListClass* subList,
                                         std::unique_ptr<DataBlock> data)
{
    Append(new TextButtonClass(count, caption, x, y + count * itemHeight, itemWidth, itemHeight, count + 1,
                               subList, std::move(data)));
}

void ChoiceListClass::Clear()
{
    items.DeleteAll();
    // Ids start at 0 again, so a kept selection matches whichever new row receives the same id.
    count = 0;
}

int16_t ChoiceListClass::Update()
{
    for (ObjectBaseClass* item : items) {
        TextButtonClass* row = Row(item);
        if (row->IsClicked()) {
            selectedId = static_cast<int16_t>(row->id);
            selectedValue = static_cast<int16_t>(row->value);
            // Returning here leaves the rows after the clicked one unpolled in this call.
            return selectedId;
        }
        // Picks up a value that changed since the selection was made, for instance after the rows
        // were added anew.
        if (row->id == selectedId) {
            selectedValue = static_cast<int16_t>(row->value);
        }
    }
    return -1;
}

void ChoiceListClass::Select(int16_t id)
{
    if (TextButtonClass* row = FindItem(id)) {
        selectedId = static_cast<int16_t>(row->id);
        selectedValue = static_cast<int16_t>(row->value);
    }
}

TextButtonClass* ChoiceListClass::FindItem(int16_t id) const
{
    for (ObjectBaseClass* item : items) {
        if (Row(item)->id == id) {
            return Row(item);
        }
    }
    return nullptr;
}

const DataBlock* ChoiceListClass::GetItemData(int16_t id) const
{
    const TextButtonClass* row = FindItem(id);
    return row ? row->GetDataBlock() : nullptr;
}

const DataBlock* ChoiceListClass::GetCheckedItemData() const
{
    for (ObjectBaseClass* item : items) {
        // Goes by the row's value and not by the selection, so the answer can belong to a row that
        // is not selected.
        if (Row(item)->value != 0) {
            return Row(item)->GetDataBlock();
        }
    }
    return nullptr;
}

template <class DrawRow>
void ChoiceListClass::DrawRows(int32_t topMargin, int32_t bottomMargin, DrawRow drawRow)
{
    // The bottom edge follows the count: four rows of 20 at y 322 with a bottom margin of 9 end at
    // 411. An empty list still gets a frame.
    DrawRectFrame(x - 10, y - topMargin, x + itemWidth + 9, y + count * itemHeight + bottomMargin,
                  kOutlineColour);
    for (ObjectBaseClass* item : items) {
        drawRow(*Row(item), Row(item)->id == selectedId);
    }
}

void ChoiceListClass::Draw()
{
    DrawRows(10, 9,
             [](TextButtonClass& row, bool selected) { selected ? row.DrawHighlighted() : row.DrawPlain(); });
}

void ChoiceListClass::DrawCompact()
{
    DrawRows(5, 12,
             [](TextButtonClass& row, bool selected) { selected ? row.DrawSelected() : row.DrawDim(); });
}
