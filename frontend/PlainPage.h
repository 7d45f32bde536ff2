// The page the front end shows where a page of its own is not in the game: the set-up
// screens' background, the page's title and a line saying so, and one button back to the
// main menu.
#pragma once

#include "ui/MenuPage.h"

#include <cstdint>
#include <memory>
#include <string>

class FrontEndScreenClass;
class TextButtonClass;

class PlainPageClass : public MenuPageClass {
public:
    // `title` in ASCII.
    PlainPageClass(int16_t pageId, FrontEndScreenClass* owner, const std::string& title);
    ~PlainPageClass() override;

    // "PREVIOUS": palette effect 7 and the main menu (without its Enter).
    void Update() override;
    void Draw() override;

    std::unique_ptr<TextButtonClass> previousButton;
    std::string title;
    FrontEndScreenClass* owner = nullptr;
};
