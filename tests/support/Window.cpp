// The test window.
#include "support/Window.h"

#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Input.h"

#include <cstdlib>

namespace test {

MainWindow::MainWindow()
{
    setenv("TARNVALE_UNPACED", "1", 1);
    platform::ClearQuit();
    platform::ResetInputState();
    platform::SetInputScript({});
    ok_ = platform::CreateMainWindow();
    // The window's own first events (shown, exposed, focus) are not the test's.
    platform::PumpEvents();
    platform::ResetInputState();
}

MainWindow::~MainWindow()
{
    platform::SetCadenceCallback(nullptr);
    platform::SetActivationHandler(nullptr);
    platform::SetCloseHandler(nullptr);
    platform::SetInputScript({});
    platform::DestroyMainWindow();
    platform::ResetInputState();
    platform::ClearQuit();
}

void Pump()
{
    platform::PumpEvents();
}

} // namespace test
