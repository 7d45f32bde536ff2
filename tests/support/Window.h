// The main window on SDL's dummy driver for one test: created unpaced, with fresh input
// state and no posted quit; destroyed again (with the video) by the destructor.
#pragma once

namespace test {

class MainWindow {
public:
    MainWindow();
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    bool Ok() const { return ok_; }

private:
    bool ok_ = false;
};

// Reads the window system's pending events and dispatches them (platform::PumpEvents).
void Pump();

} // namespace test
