#pragma once

// The view's current tool. Every Draw and DrawForPick receives it: tools 0 to 2 decide what is
// pickable, 6 to 8 make the selection show axis handles.
enum ToolMode : int
{
    ToolSelectObject = 0,
    ToolSelectPolygon = 1,
    ToolSelectVertex = 2,
    ToolCreateBox = 3,
    ToolCreateSphere = 4,
    ToolExtrude = 5,
    ToolMove = 6,
    ToolRotate = 7,
    ToolScale = 8,
};
