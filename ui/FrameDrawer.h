// The drawer of the plain bevelled frame of a window; one instance, theFrameDrawer, made and
// deleted by the game core.
#pragma once

class WindowDefineClass;

class FrameDrawerClass {
public:
    // A bevel frame over the definition's rectangle in the colours 97, 98, 99, 100.
    void DrawFrame(const WindowDefineClass& definition);
};

extern FrameDrawerClass* theFrameDrawer;
