// Application services: modal message boxes and the quit request.
#pragma once

#include <functional>
#include <string>

namespace platform {

// A modal box with the text and an OK button, captioned "Tarnvale"; written to stderr
// when there is no display (or while a handler is set, to the handler only).
void ShowMessageBox(const std::string& text);
// Tests record message boxes instead of showing them; an empty handler restores the box.
void SetMessageBoxHandler(std::function<void(const std::string&)> handler);

// Files the quit request with the process exit code; the event loop ends when it sees it.
void PostQuit(int exitCode);
bool IsQuitPosted();
int QuitExitCode();
// Forgets a posted quit (tests run several start-ups in one process).
void ClearQuit();

} // namespace platform
