// The text button: the rows of every list control, the items of the combo boxes and the
// plain text buttons of many pages. A row may carry a second list shown under it (a
// session's players) and a block of bytes of its owner's (a connection's address, a
// session's instance id); the button owns both. The colour swatch of the lobby's colour
// lists is a text button that draws a picture.
#pragma once

#include "ui/Button.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ChoiceListClass;

// The bytes a row carries for its owner; released with the row, exactly once.
using DataBlock = std::vector<uint8_t>;

class TextButtonClass : public ButtonClass {
public:
    TextButtonClass(int32_t id, const std::string& caption, int32_t x, int32_t y, int32_t w, int32_t h,
                    int32_t value);
    TextButtonClass(int32_t id, const std::string& caption, std::unique_ptr<DataBlock> data, int32_t x,
                    int32_t y, int32_t w, int32_t h, int32_t value);
    TextButtonClass(int32_t id, const std::string& caption, int32_t x, int32_t y, int32_t w, int32_t h,
                    int32_t value, ChoiceListClass* subList, std::unique_ptr<DataBlock> data);
    // Deletes the sub-list; the data block goes with the button.
    ~TextButtonClass() override;
    TextButtonClass(const TextButtonClass&) = delete;
    TextButtonClass& operator=(const TextButtonClass&) = delete;

    // A click plays the button sound.
    int IsClicked() override;
    // An outline in colour 11 round the rectangle and the caption at (x + 4, y + 4) in 119.
    void Draw() override;
    // Nothing; the colour swatch draws its picture here.
    virtual void DrawState(int32_t state);

    // The caption at (x + 4, y + 4), type 0, without a frame: highlighted (117, then the
    // sub-list's draw), selected (117 alone), plain (119), dim (121) or in a given colour.
    void DrawHighlighted();
    void DrawSelected();
    void DrawPlain();
    void DrawDim();
    void DrawCaptionInColour(int32_t colour);

    int32_t GetId() const { return id; }
    const std::string& GetCaption() const { return caption; }
    int32_t GetValue() const { return value; }
    // Null when the button carries none.
    const DataBlock* GetDataBlock() const { return data.get(); }
    ChoiceListClass* GetSubList() const { return subList; }

    // Owned, may be null.
    ChoiceListClass* subList = nullptr;
    std::unique_ptr<DataBlock> data;
    std::string caption;
    int32_t value = 0;
};

// A colour swatch: its id is the colour's frame in "Color.spt".
class PictureToggleClass : public TextButtonClass {
public:
    PictureToggleClass(int32_t id, const std::string& caption, int32_t x, int32_t y, int32_t w, int32_t h,
                       int32_t value);
    ~PictureToggleClass() override = default;

    // Frame (0, 0 when state is 1 else 1, id) of "Color.spt" opaque at (x + 1, y + 1), then
    // the box round it, frame (0, 0, 2) of "WalkerBox.spt", at (x, y). An id that is no
    // frame of the set draws no swatch.
    void DrawState(int32_t state) override;
};
