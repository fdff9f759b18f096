// Frames on request: which frames ask for another, and the probes a mouse message takes at its
// own place (the ground point, the pick) without a frame.

#include <gtest/gtest.h>

#include "geometry/Box.h"
#include "geometry/ToolMode.h"
#include "render/tests/TestSceneView.h"

namespace
{

class FrameRequestTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        box = new CBox(-1, -1, 0, 2, 2, 2);
        box->AssignPickNames(view.m_Meshes->Add(box), false);
        view.RenderFrame(); // the camera's matrices for PixelOf
        FrameAt(PixelOf({0.0f, 0.0f, 2.0f}));
        onBox = view.m_Cursor;
        FrameAt(PixelOf({8.0f, -8.0f, 0.0f}));
        offBox = view.m_Cursor;
        view.RenderFrame(); // settled off the box
    }

    CMesh* box = nullptr;
    CursorPosition onBox = {0, 0}, offBox = {0, 0};
};

TEST_F(FrameRequestTest, TheFirstFrameIsWantedAndAResizeAsksForTwo)
{
    TestSceneView fresh;
    EXPECT_TRUE(fresh.FrameRequested());
    view.Resize(OffscreenGL::kWidth, OffscreenGL::kHeight);
    EXPECT_TRUE(view.FrameRequested());
    view.RenderFrame();
    EXPECT_TRUE(view.FrameRequested()) << "the second frame at the new size";
    view.RenderFrame();
    EXPECT_FALSE(view.FrameRequested());
}

// One frame more when the pointer finds another element, none while it rests.
TEST_F(FrameRequestTest, ANewElementUnderThePointerAsksForOneMoreFrame)
{
    EXPECT_FALSE(view.FrameRequested());
    const struct
    {
        CursorPosition at;
        const PickName* hovered;
        bool another;
    } frames[] = {
        {offBox, nullptr, false},         {onBox, &box->m_PickName, true},
        {onBox, &box->m_PickName, false}, {{onBox.x + 1, onBox.y}, &box->m_PickName, false},
        {offBox, nullptr, true},          {offBox, nullptr, false}};
    for (const auto& frame : frames)
    {
        view.m_Cursor = frame.at;
        view.RenderFrame();
        EXPECT_EQ(view.m_Hovered, frame.hovered) << frame.at.x << "," << frame.at.y;
        EXPECT_EQ(view.FrameRequested(), frame.another) << frame.at.x << "," << frame.at.y;
    }
}

// The pick sees the camera as it is, not as the last frame left it.
TEST_F(FrameRequestTest, TheFramesPickSeesTheCameraOfThatFrame)
{
    view.m_Cursor = onBox;
    view.RenderFrame();
    ASSERT_EQ(view.m_Hovered, &box->m_PickName);
    view.m_Camera.m_Target = {20.0f, 20.0f, 0.0f}; // the box leaves the middle of the view
    view.RenderFrame();
    EXPECT_EQ(view.m_Hovered, nullptr);
}

TEST_F(FrameRequestTest, TheProbesAreCurrentOnlyWhereTheyWereTakenAndUntilARequest)
{
    EXPECT_TRUE(view.ProbesCurrentAt(offBox));
    EXPECT_FALSE(view.ProbesCurrentAt(onBox));
    view.RequestFrame();
    EXPECT_FALSE(view.ProbesCurrentAt(offBox));
    view.RenderFrame();
    EXPECT_TRUE(view.ProbesCurrentAt(offBox));
    // A frame drawn for a message's place takes its probes there, wherever the cursor is.
    view.RenderFrameAt(onBox);
    EXPECT_EQ(view.m_Hovered, &box->m_PickName);
    view.RenderFrameAt(onBox);
    EXPECT_TRUE(view.ProbesCurrentAt(onBox));
    EXPECT_FALSE(view.ProbesCurrentAt(offBox)) << "the cursor's own place was not probed";
}

// Without a frame: the ground point through the camera as it is now, and the pick there.
TEST_F(FrameRequestTest, AMessagesPlaceIsProbedWithoutAFrame)
{
    const int swaps = view.m_Swaps;
    const Vector3 ground = {5.0f, -3.0f, 0.0f};
    FrameAt(PixelOf(ground));
    const CursorPosition there = view.m_Cursor;
    const Vector3 framed = view.m_GroundPoint;
    view.m_Cursor = offBox;
    view.RenderFrame();
    EXPECT_EQ(view.GroundPointAt(there), framed) << "the same as a frame's there";
    // After a camera move the frame's probe would lag; the message's does not.
    view.m_Camera.m_Eye = {-12.0f, 9.0f, 8.0f};
    const Vector3 moved = view.GroundPointAt(there);
    view.m_Cursor = there;
    view.RenderFrame();
    EXPECT_EQ(moved, view.m_GroundPoint);

    view.m_Camera = CCamera();
    view.m_Camera.SetViewport(view.m_ClientWidth, view.m_ClientHeight);
    view.m_Cursor = offBox;
    view.RenderFrame();
    const int before = view.m_Swaps;
    view.PickAt(onBox);
    EXPECT_EQ(view.m_Hovered, &box->m_PickName);
    EXPECT_FALSE(box->m_PickName.hovered) << "left for the next frame's own pass";
    EXPECT_EQ(view.m_Swaps, before) << "no frame was drawn";
    EXPECT_GT(view.m_Swaps, swaps);
}

} // namespace
