// The two full screens that play a movie held in theAviPlayer: the opening movie, and the
// movie of a won campaign mission. The game flow opens and starts the movie before either
// becomes current; the screens show frames until it ends or Esc is pressed, then hand the
// display and the input back and file the request that leaves the movie.
#pragma once

#include "ui/Screen.h"

// The game flow's remaking of the input object (made and created on the main window), which
// the movie screens ask for at a movie's end; the game flow installs it while it exists.
// Asked for with none installed, it stops the program.
extern void (*theInputRemake)();

// At the end: state 1, sub-type 2 (the display started again and the main menu), and the
// menu loop sound.
class IntroMovieScreenClass : public ScreenClass {
public:
    IntroMovieScreenClass() = default;
    ~IntroMovieScreenClass() override = default;
    void Update() override {}
    void ProcessInput() override {}
    void Draw() override;
};

// At the end: state 21, sub-type 2 (the campaign page with its mission list).
class MovieScreenClass : public ScreenClass {
public:
    MovieScreenClass() = default;
    ~MovieScreenClass() override = default;
    void Update() override {}
    void ProcessInput() override {}
    void Draw() override;
};
