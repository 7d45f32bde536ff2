// The game window base.
#include "ui/GameWindow.h"

#include "data/WindowDefine.h"
#include "ui/FrameDrawer.h"
#include "ui/WindowRectList.h"

namespace {

// Each window answers its position, size and hit test, and draws its default frame, from a private
// copy of the definition it was built from. The empty operations are defaults that derived windows
// may replace.
constexpr int32_t kRectListEntries = 6;

} // namespace

GameWindowClass::GameWindowClass(ScreenClass* ownerScreen, const WindowDefineClass& source)
    : owner(ownerScreen)
{
    definition = new WindowDefineClass;
    definition->CopyFrom(source);
    rectList = new WindowRectListClass(kRectListEntries);
}

GameWindowClass::GameWindowClass(const WindowDefineClass& source) : GameWindowClass(nullptr, source) {}

GameWindowClass::~GameWindowClass()
{
    delete definition;
    delete rectList;
}

void GameWindowClass::SetState(int32_t newState)
{
    // A bare store: nothing is redrawn or told to the owner.
    state = newState;
}

void GameWindowClass::Restore() {}

// This tests a held button, not a completed click, so it answers 1 on every call while the button
// stays down inside.
int GameWindowClass::IsLeftDownInside()
{
    if (state == kWindowInactive || !definition) {
        return 0;
    }
    return MouseAreaClass::IsLeftDownIn(definition->StartX, definition->StartY, definition->XSize,
                                        definition->YSize);
}

void GameWindowClass::Update() {}

void GameWindowClass::Draw()
{
    // Without a frame drawer the window simply has no frame.
    if (theFrameDrawer && definition) {
        theFrameDrawer->DrawFrame(*definition);
    }
}

void GameWindowClass::HandleMouse() {}

void GameWindowClass::ResetView() {}

PointClass GameWindowClass::GetPosition() const
{
    return definition ? PointClass{definition->StartX, definition->StartY} : PointClass{0, 0};
}

PointClass GameWindowClass::GetSize() const
{
    return definition ? PointClass{definition->XSize, definition->YSize} : PointClass{0, 0};
}
