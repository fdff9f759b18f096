#pragma once

// What the Tools palette may ask of the 3D view. The palette only forwards button presses, so
// it sees the view through this narrow interface; the view implements it.
class CViewCommands
{
public:
    // Switches to `tool` and starts its gesture afresh (phase 0).
    virtual void SetTool(int tool) = 0;
    // Switches to `tool` and leaves the gesture phase alone (Move, Rotate, Scale).
    virtual void SetToolKeepingPhase(int tool) = 0;
    virtual void Extrude() = 0;
    virtual void CreateLight() = 0;
    virtual void DeleteSelection() = 0;

protected:
    // The view is never deleted through its commands.
    ~CViewCommands() = default;
};
