#pragma once

// The Properties window under Wine with a user's hands: a box in the scene, the window shown,
// key strokes and clicks sent through the system's input (SendInput).

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

#include "app/PropertiesDialog.h"
#include "app/resource.h"
#include "framework/tests/TestFolder.h"
#include "formats/scene/SceneFile.h"
#include "geometry/tests/SceneDump.h"
#include "render/tests/LightDump.h"
#include "view/tests/ProgramDriver.h"
#include "view/tests/SceneFixtures.h"

inline std::string Contents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The box around a mesh's vertices in the world, as a scene file gives them (top level).
struct FileBox
{
    double low[3] = {1e300, 1e300, 1e300};
    double high[3] = {-1e300, -1e300, -1e300};
};

inline FileBox WorldBoxInFile(const std::string& path, int mesh)
{
    SceneContent scene;
    SceneFileError error;
    EXPECT_TRUE(ReadSceneText(Contents(path), scene, error)) << error.Text();
    FileBox box;
    if (scene.meshes->count <= mesh)
        return box;
    const CMesh& read = *(*scene.meshes)[mesh];
    for (int32_t i = 0; i < read.m_Vertices->count; ++i)
    {
        const Vector3& p = read.m_Vertices->items[i].pos;
        const double local[3] = {p.x, p.y, p.z};
        double world[3];
        read.m_Transform.TransformPoint(local, world);
        for (int axis = 0; axis < 3; ++axis)
        {
            box.low[axis] = std::min(box.low[axis], world[axis]);
            box.high[axis] = std::max(box.high[axis], world[axis]);
        }
    }
    return box;
}

class PropertiesJourney : public ::testing::Test
{
protected:
    PropertiesJourney()
    {
        // Off the grid's axis lines, which are drawn in the handles' colours.
        box = AddBox(view, 0.5f, 0.75f, 0.0f, 1.5f, 2.0f, 1.25f);
        program.Menu(ID_WINDOW_PROPERTIES);
        program.Idle();
        SetFocus(program.ViewWindow());
    }

    HWND Window() { return view.m_PropertiesDialog->m_hWnd; }
    HWND Box(int id) { return GetDlgItem(Window(), id); }
    std::string Text(int id)
    {
        char text[256] = "";
        GetWindowTextA(Box(id), text, sizeof text);
        return text;
    }
    bool ReadOnly(int id) { return (GetWindowLongA(Box(id), GWL_STYLE) & ES_READONLY) != 0; }

    void SelectBox()
    {
        program.Palette(IDC_SELECTOBJECT);
        program.Idle();
        const Vector3 top = {0.75f, 1.0f, 1.25f};
        ASSERT_TRUE(program.FindHovered(program.Project(top, box->m_Transform), &box->m_PickName));
        program.Press();
        program.Release();
        ASSERT_EQ(view.m_Selected, &box->m_PickName);
        program.Idle();
    }

    // Puts the keyboard in the box with its text selected, as a click and a double click do.
    void Into(int id)
    {
        SetFocus(Box(id));
        // Activating the window may move the caret; the selection comes after.
        program.Idle();
        SendMessageA(Box(id), EM_SETSEL, 0, -1);
        program.Idle();
    }

    // Types the text into the box that has the focus, one key stroke a character.
    void Type(const std::string& text)
    {
        for (char c : text)
        {
            if (std::isdigit(static_cast<unsigned char>(c)) || std::isupper(c))
                program.TypeKeys({WORD(c)});
            else if (std::islower(static_cast<unsigned char>(c)))
                program.TypeKeys({WORD(std::toupper(c))});
            else if (c == '.')
                program.TypeKeys({VK_OEM_PERIOD});
            else if (c == '-')
                program.TypeKeys({VK_SUBTRACT});
            else if (c == '+')
                program.TypeKeys({VK_ADD});
            else if (c == '*')
                program.TypeKeys({VK_MULTIPLY});
            else if (c == '/')
                program.TypeKeys({VK_DIVIDE});
            else
                ADD_FAILURE() << "no key for " << c;
        }
    }

    void TypeInto(int id, const std::string& text, WORD endKey = VK_RETURN)
    {
        Into(id);
        Type(text);
        program.TypeKeys({endKey});
        program.Idle();
    }

    // A real click into the box (SendInput), taken as the loop takes it.
    void ClickBox(int id)
    {
        RECT rect = {};
        GetWindowRect(Box(id), &rect);
        SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        INPUT clicks[2] = {};
        clicks[0].type = INPUT_MOUSE;
        clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        clicks[1] = clicks[0];
        clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, clicks, sizeof(INPUT));
        for (int wait = 0; wait < 1000 && (GetFocus() != Box(id) || GetCapture() != nullptr);
             ++wait)
        {
            program.Idle();
            Sleep(1);
        }
        program.Idle();
    }

    std::string Dump()
    {
        SceneDumpNames names(true);
        return DumpMeshes(*view.m_Meshes, &names) + DumpLights(*view.m_Lights, &names);
    }

    void Save(const std::string& path)
    {
        ASSERT_TRUE(program.Frame().m_Document.SaveFile(program.Frame().m_hWnd, path));
    }

    void ExpectRow(int firstId, const std::string& x, const std::string& y, const std::string& z)
    {
        EXPECT_EQ(Text(firstId), x);
        EXPECT_EQ(Text(firstId + 1), y);
        EXPECT_EQ(Text(firstId + 2), z);
    }

    void UndoInView(int times)
    {
        SetFocus(program.ViewWindow());
        for (int i = 0; i < times; ++i)
            program.TypeKeys({VK_CONTROL, 'Z'});
        program.Idle();
    }

    CProgramDriver program;
    CGLView& view = program.View();
    CBox* box = nullptr;
    CTestFolder folder{"modeller-properties-"};
};
