// Thousands of seeded random user actions against the real program in every tool, with frames
// between them: pointer moves (many aimed at handles and elements), presses and releases of all
// three buttons with and without Alt, wheel turns, the Delete key, every palette button and the
// shading commands, and in a second run also the undo and redo keys. Afterwards, and every so
// often on the way, the scene must be intact.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "app/resource.h"
#include "geometry/Mesh.h"
#include "geometry/tests/SceneDump.h"
#include "render/Light.h"
#include "render/tests/LightDump.h"
#include "view/tests/ProgramDriver.h"
#include "view/tests/SceneFixtures.h"
#include "view/tests/SceneInvariants.h"

namespace
{

// The failure message of a periodic check carries the seed, so that run can be repeated alone.
// Both tests use each seed, which makes six runs.
constexpr uint32_t kSeeds[] = {20261222u, 7u, 424242u};
constexpr int kActionsPerSeed = 1500;
constexpr int kCheckEvery = 150;
constexpr int kMarginOutside = 40; // the cursor also leaves the view while a button is held

const int kPaletteButtons[] = {IDC_SELECTOBJECT, IDC_SELECTPOLYGON, IDC_SELECTVERTEX, IDC_CREATEBOX,
                               IDC_CREATESPHERE, IDC_EXTRUDE,       IDC_MOVE,         IDC_ROTATE,
                               IDC_SCALE,        IDC_CREATELIGHT,   IDC_DELETE};
const UINT kShadingCommands[] = {ID_VIEW_WIREFRAME, ID_VIEW_FLATSHADED, ID_VIEW_SMOOTHSHADED};
const UINT kButtonDowns[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};

// Whatever is neither left nor right is taken for the middle button, so pass only the values in
// kButtonDowns.
UINT UpFor(UINT down)
{
    return down == WM_LBUTTONDOWN ? WM_LBUTTONUP
                                  : (down == WM_RBUTTONDOWN ? WM_RBUTTONUP : WM_MBUTTONUP);
}

// Draws every choice from one generator seeded in the constructor, so adding, dropping or
// reordering a draw changes the actions after it for the same seed. It keeps a reference to the
// driver, which must outlive it.
class CRandomUser
{
public:
    // With `historyKeys`, some of the idle moments become Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z.
    CRandomUser(CProgramDriver& program, uint32_t seed, bool historyKeys = false)
        : m_Program(program), m_Random(seed), m_HistoryKeys(historyKeys)
    {
    }

    void Act()
    {
        // One draw from 0 to 99 picks the action by bands: 30 in 100 are free moves, 15 aimed
        // ones, 12 presses, 12 releases, and so on down the chain. A draw of 93 is an undo with
        // the history keys; without them it falls through to "frame", which only logs.
        const int choice = Uniform(0, 99);
        if (choice < 30)
            MovePointer(false);
        else if (choice < 45)
            MovePointer(true);
        else if (choice < 57)
            Press();
        else if (choice < 69)
            Release();
        else if (choice < 72)
            Wheel();
        else if (choice < 76)
            Say("Delete key"), m_Program.PressKey(VK_DELETE);
        else if (choice < 90)
            PaletteButton();
        else if (choice < 91)
            Shading();
        else if (m_HistoryKeys && choice < 96)
            Undo();
        else if (m_HistoryKeys && choice < 99)
            Redo();
        else
            Say("frame");
        // Three times in ten no frame follows, so the next action meets a view that has not had an
        // idle pass since this one.
        if (Uniform(0, 99) < 70)
            m_Program.Idle();
    }

    // The last actions, for a failure message.
    std::string History() const
    {
        std::ostringstream text;
        for (const std::string& line : m_History)
            text << "  " << line << "\n";
        return text.str();
    }

    // How many of the Ctrl+Z presses took a step back.
    int Undone() const { return m_Undone; }

    // Sends the release that belongs to m_Down, if there is one, and lets go of Alt before the
    // closing checks.
    void ReleaseAll()
    {
        if (m_Down != 0)
            m_Program.Release(UpFor(m_Down));
        m_Down = 0;
        m_Program.HoldAlt(false);
    }

private:
    int Uniform(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(m_Random);
    }

    // Callers log before they send the press, move or key, so the newest line names the action in
    // progress. Only the last 25 lines stay, fewer than the 150 actions between two checks.
    void Say(const std::string& action)
    {
        m_History.push_back(action);
        if (m_History.size() > 25)
            m_History.pop_front();
    }

    void MovePointer(bool aimed)
    {
        POINT to = aimed ? Aim() : RandomPixel();
        std::ostringstream what;
        what << (aimed ? "aimed move " : "move ") << to.x << "," << to.y;
        Say(what.str());
        m_Program.PointAt(to);
        if (Uniform(0, 1) == 0)
            m_Program.Idle(); // a frame before the message sees the cursor there
        // In the other half of the cases this message arrives before any frame has run with the
        // cursor at its new place.
        m_Program.SendMouseMove();
    }

    POINT RandomPixel()
    {
        const CGLView& view = m_Program.View();
        // The braces fix the order of the two draws, x before y, which plain function arguments
        // would not promise; the same seed therefore keeps giving the same pixel.
        return {Uniform(-kMarginOutside, view.m_ClientWidth + kMarginOutside),
                Uniform(-kMarginOutside, view.m_ClientHeight + kMarginOutside)};
    }

    // Near something worth hitting: the selection's handles, a vertex of an object, a light.
    POINT Aim()
    {
        CGLView& view = m_Program.View();
        Vector3 target = {0.0f, 0.0f, 0.0f};
        Matrix4 frame = Matrix4::Identity();
        // When the drawn kind has nothing to aim at, the chain drops to the lights: kind 0 with no
        // selection fails the first two tests and takes the third. With no lights either, the
        // target stays the world origin.
        const int kind = Uniform(0, 2);
        if (kind == 0 && view.m_Selected != nullptr && view.m_Selected->kind != PickLight)
        {
            CMesh& owner = *view.m_Selected->owner;
            frame = owner.m_Transform;
            // SelectionJourney finds the arrowhead of a move handle 1.15 from its centre, so a
            // reach of 1.2 aims close to one.
            const float reach = Uniform(0, 1) == 0 ? 1.2f : 3.0f;
            const int axis = Uniform(0, 2);
            target = {axis == 0 ? reach : 0.0f, axis == 1 ? reach : 0.0f, axis == 2 ? reach : 0.0f};
            // For a vertex the reach is measured from the vertex itself, so its position is added
            // to the offset.
            if (view.m_Selected->kind == PickVertex)
                target = target + owner.m_Vertices->items[view.m_Selected->index].pos;
        }
        else if (kind == 1 && view.m_Meshes->count > 0)
        {
            CMesh& mesh = *(*view.m_Meshes)[Uniform(0, view.m_Meshes->count - 1)];
            frame = mesh.m_Transform;
            if (mesh.m_Vertices->count > 0)
                target = mesh.m_Vertices->items[Uniform(0, mesh.m_Vertices->count - 1)].pos;
        }
        else if (view.m_Lights->count > 0)
        {
            // The cast holds only while m_Lights contains nothing but CLight. The frame is still
            // the identity here, so the position counts as world coordinates.
            auto& light =
                static_cast<CLight&>(*(*view.m_Lights)[Uniform(0, view.m_Lights->count - 1)]);
            target = {light.m_Position.x, light.m_Position.y, light.m_Position.z};
        }
        const POINT centre = m_Program.Project(target, frame);
        // Up to 6 pixels of scatter each way give near misses as well as hits.
        return {centre.x + Uniform(-6, 6), centre.y + Uniform(-6, 6)};
    }

    void Press()
    {
        // Left comes up 7 times in 10; the other 3 are split evenly between right and middle.
        const UINT down = kButtonDowns[Uniform(0, 9) < 7 ? 0 : Uniform(1, 2)];
        const bool alt = Uniform(0, 9) < 3;
        Say(std::string("press ") + std::to_string(down) + (alt ? " with Alt" : ""));
        m_Program.HoldAlt(alt);
        m_Program.Press(down);
        m_Down = down;
    }

    void Release()
    {
        // A remembered button gets its own release at least 8 times in 10. Otherwise any of the
        // three may come up, so the view also sees releases that match no press.
        const UINT up =
            m_Down != 0 && Uniform(0, 9) < 8 ? UpFor(m_Down) : UpFor(kButtonDowns[Uniform(0, 2)]);
        // Alt may change between press and release; in the other 7 cases of 10 it stays as it was.
        if (Uniform(0, 9) < 3)
            m_Program.HoldAlt(!(Uniform(0, 1) == 0));
        Say("release " + std::to_string(up));
        m_Program.Release(up);
        m_Down = 0;
    }

    void Wheel()
    {
        const int notches = Uniform(-3, 3);
        Say("wheel " + std::to_string(notches));
        m_Program.Wheel(notches * WHEEL_DELTA);
    }

    void PaletteButton()
    {
        const int id =
            kPaletteButtons[Uniform(0, static_cast<int>(std::size(kPaletteButtons)) - 1)];
        Say("palette " + std::to_string(id));
        m_Program.Palette(id);
    }

    void Undo()
    {
        Say("Ctrl+Z");
        const int32_t before = m_Program.View().m_History.UndoCount();
        m_Program.TypeKeys({VK_CONTROL, 'Z'});
        // The keys can have no effect, for instance while a button is held, so only a drop in the
        // count is taken as a step undone.
        if (m_Program.View().m_History.UndoCount() < before)
            ++m_Undone;
    }

    void Redo()
    {
        if (Uniform(0, 1) == 0)
            Say("Ctrl+Y"), m_Program.TypeKeys({VK_CONTROL, 'Y'});
        else
            Say("Ctrl+Shift+Z"), m_Program.TypeKeys({VK_CONTROL, VK_SHIFT, 'Z'});
    }

    void Shading()
    {
        const UINT command = kShadingCommands[Uniform(0, 2)];
        Say("menu " + std::to_string(command));
        m_Program.Menu(command);
    }

    CProgramDriver& m_Program;
    std::mt19937 m_Random;
    std::deque<std::string> m_History;
    // The button pressed last, or 0 after a release, whichever button that release was for.
    UINT m_Down = 0;
    bool m_HistoryKeys;
    int m_Undone = 0;
};

std::string Join(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "  " + line + "\n";
    return text;
}

class SoakTest : public ::testing::TestWithParam<uint32_t>
{
};

TEST_P(SoakTest, RandomInputLeavesTheSceneIntact)
{
    CProgramDriver program;
    CGLView& view = program.View();
    AddBox(view, -1.0f, -1.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    AddBox(view, 3.0f, 2.0f, 0.0f, 1.0f, 3.0f, 1.5f);
    CRandomUser user(program, GetParam());
    for (int step = 1; step <= kActionsPerSeed; ++step)
    {
        user.Act();
        if (step % kCheckEvery == 0 || step == kActionsPerSeed)
        {
            const std::vector<std::string> broken = BrokenSceneInvariants(view);
            // Ends the test at once, since further steps on a broken scene would only bury the
            // first cause.
            ASSERT_TRUE(broken.empty()) << "seed " << GetParam() << ", step " << step << ":\n"
                                        << Join(broken) << "last actions:\n"
                                        << user.History();
        }
    }
    user.ReleaseAll();
    program.Idle(2);
    EXPECT_TRUE(BrokenSceneInvariants(view).empty());
    // The program is still whole: its window, its context and its palette answer.
    EXPECT_TRUE(view.HasRenderingContext());
    program.Palette(IDC_SELECTOBJECT);
    EXPECT_EQ(view.m_Tool, 0);
}

std::string SceneOf(CGLView& view)
{
    return DumpMeshes(*view.m_Meshes) + DumpLights(*view.m_Lights);
}

// Every step the history holds, undone one by one and redone, lands on the scene it started
// from, bit for bit.
void ExpectRoundTrip(CGLView& view, const std::string& where)
{
    const std::string now = SceneOf(view);
    // Read before undoing, since the count falls with each step. With 5 steps to undo and 2 to
    // redo, five go back and five come forward again; the 2 stay waiting and the scene is where it
    // was.
    const int32_t steps = view.m_History.UndoCount();
    for (int32_t i = 0; i < steps; ++i)
        view.Undo();
    // A failure here leaves only this helper: the redos are skipped and the calling test goes on.
    ASSERT_EQ(view.m_History.UndoCount(), 0) << where;
    for (const std::string& broken : BrokenSceneInvariants(view))
        ADD_FAILURE() << where << ", all undone: " << broken;
    for (int32_t i = 0; i < steps; ++i)
        view.Redo();
    // Comparing inside EXPECT_TRUE keeps two whole scene dumps out of the failure message.
    EXPECT_TRUE(SceneOf(view) == now) << where << ": " << steps << " steps back and forth";
}

TEST_P(SoakTest, RandomInputWithUndoAndRedoLeavesTheSceneIntact)
{
    CProgramDriver program;
    CGLView& view = program.View();
    AddBox(view, -1.0f, -1.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    AddBox(view, 3.0f, 2.0f, 0.0f, 1.0f, 3.0f, 1.5f);
    CRandomUser user(program, GetParam(), true);
    for (int step = 1; step <= kActionsPerSeed; ++step)
    {
        user.Act();
        if (step % kCheckEvery == 0 || step == kActionsPerSeed)
        {
            const std::string where =
                "seed " + std::to_string(GetParam()) + ", step " + std::to_string(step);
            const std::vector<std::string> broken = BrokenSceneInvariants(view);
            ASSERT_TRUE(broken.empty()) << where << ":\n"
                                        << Join(broken) << "last actions:\n"
                                        << user.History();
            // The keys do nothing while a button is held or a creation is under way.
            if (!view.m_ButtonDown && view.m_Phase == 0)
                ExpectRoundTrip(view, where);
        }
    }
    user.ReleaseAll();
    program.Idle(2);
    EXPECT_TRUE(BrokenSceneInvariants(view).empty());
    // Undoing moves a step from one count to the other, so the limit applies to their sum.
    EXPECT_LE(view.m_History.UndoCount() + view.m_History.RedoCount(), CHistory::kMaxSteps);
    // Without this the test would also pass if the undo keys never had any effect.
    EXPECT_GT(user.Undone(), 0) << "the keys took steps back";
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, ::testing::ValuesIn(kSeeds));

} // namespace
