#include <string>
#include <type_traits>

#include "formats/scene/SceneMessageNames.h"
#include "formats/scene/SceneReader.h"

// The scene reader's values: numbers, alone or in lists, and the strings and booleans, each
// checked against the member it stands for.

namespace scene_file
{

// --- Numbers -------------------------------------------------------------------------------

bool SceneReader::Convert(Slot slot, std::string_view token, NumberValue& out)
{
    const std::string fault = ConvertNumber(slot, token, out);
    return fault.empty() || Fail(Where() + fault);
}

bool SceneReader::TakeNumber()
{
    const std::string_view token = m_Position.Number();
    if (!IsJsonNumber(token.data(), token.data() + token.size()))
    {
        // Read as it is, the parser took a part of it as a number and finds the rest.
        if (!m_Position.masking)
            return true;
        // The parser saw a whole number in its place; the text itself is not JSON.
        m_TextBroken = true;
        return Fail("the text is not JSON: " + std::string(token.substr(0, 64)) +
                    " is not a number");
    }
    if (m_Stack.empty())
        return Unexpected("number");
    Frame& top = Top();
    if (top.place == Place::Record)
    {
        // A record's count is judged first when it ends (a face of five corners is told so,
        // not that its sixth number is no index); the first number of the wrong kind after.
        if (m_Got < int(m_Slots->size()) && !m_RecordFault.failed)
        {
            m_Failed = false;
            if (!Convert((*m_Slots)[size_t(m_Got)], token, m_Values[m_Got]))
            {
                m_RecordFault.failed = true;
                m_RecordFault.error = m_Error;
                m_Failed = false;
            }
        }
        ++m_Got;
        return true;
    }
    if (top.place == Place::Numbers)
    {
        if (m_Got >= int(m_Slots->size()))
            return Fail(Where() + " has more than " + std::to_string(m_Slots->size()) + " numbers");
        if (!Convert((*m_Slots)[size_t(m_Got)], token, m_Values[m_Got]))
            return false;
        ++m_Got;
        return true;
    }
    const bool objectMember = top.place == Place::Root || top.place == Place::Camera ||
                              top.place == Place::Light || top.place == Place::Mesh;
    if (!objectMember || top.key < 0)
        return Unexpected("number");
    NumberValue value = {};
    if (!Convert(ScalarSlot(top), token, value))
        return false;
    return ScalarMember(value);
}

// The kind of number a member holds that is one number: the version, the light's number, the
// camera's field of view, a mesh's extent and shininess. Others get the float slot and are
// refused by ScalarMember.
Slot SceneReader::ScalarSlot(Frame& frame)
{
    bool whole = frame.place == Place::Root && frame.key == VersionKey;
    WithOwnPart(frame, [&](auto& part)
                { whole = std::is_same_v<std::remove_reference_t<decltype(part)>, uint32_t>; });
    return whole ? Slot::Int : Slot::Float;
}

bool SceneReader::ScalarMember(const NumberValue& value)
{
    Frame& top = Top();
    std::string fault;
    bool taken = false;
    auto take = [&](auto& part)
    {
        using Value = std::remove_reference_t<decltype(part)>;
        if constexpr (std::is_same_v<Value, float>) // the camera's field of view
        {
            taken = true;
            if (!(value.f >= kMinSceneFov && value.f <= kMaxSceneFov))
                fault =
                    " is " + FloatText(value.f) + ": a field of view runs from 1 to 120 degrees";
            else
                part = value.f;
        }
        else if constexpr (std::is_same_v<Value, uint32_t>) // a light's OpenGL number
        {
            taken = true;
            if (value.i < 0 || value.i >= 65536)
                fault = " is " + std::to_string(value.i) +
                        ": an OpenGL light number runs from 0 to 65535";
            else
                part = uint32_t(value.i);
        }
    };
    switch (top.place)
    {
    case Place::Root:
        if (top.key != VersionKey)
            break;
        if (value.i > kSceneFormatVersion)
            return Fail("the scene is of version " + std::to_string(value.i) +
                        ", newer than this program reads (" + std::to_string(kSceneFormatVersion) +
                        ")");
        if (value.i < 1)
            return Fail("not a Modeller scene: version " + std::to_string(value.i));
        top.key = -1;
        return true;
    case Place::Camera:
    case Place::Light:
        WithOwnPart(top, take);
        if (!taken)
            break;
        if (!fault.empty())
            return Fail(Where() + fault);
        top.key = -1;
        return true;
    case Place::Mesh:
    {
        NumberValue one[1] = {value};
        return FillMeshField(one, 1);
    }
    default:
        break;
    }
    return Unexpected("number");
}

bool SceneReader::StartNumbers(const std::vector<Slot>* slots, Fill fill)
{
    m_Slots = slots;
    m_Fill = fill;
    m_Got = 0;
    Frame frame;
    frame.place = Place::Numbers;
    m_Stack.push_back(frame);
    return true;
}

bool SceneReader::EndNumbers()
{
    if (m_Got != int(m_Slots->size()))
        return Fail(Where() + " has " + std::to_string(m_Got) + " numbers, not " +
                    std::to_string(m_Slots->size()));
    m_Stack.pop_back();
    switch (m_Fill)
    {
    case Fill::Floats:
        for (int i = 0; i < m_Got; ++i)
            *m_FloatTargets[i] = m_Values[i].f;
        break;
    case Fill::Doubles:
        for (int i = 0; i < m_Got; ++i)
            m_DoubleTarget[i] = m_Values[i].d;
        break;
    case Fill::MeshField:
        return FillMeshField(m_Values, m_Got);
    case Fill::Record:
        break;
    }
    Top().key = -1;
    return true;
}

// --- Scalars of other kinds ----------------------------------------------------------------

bool SceneReader::boolean(bool value)
{
    bool taken = false;
    if (!m_Stack.empty() && Top().place == Place::GLLight)
        WithOwnPart(Top(),
                    [&](auto& part)
                    {
                        if constexpr (std::is_same_v<std::remove_reference_t<decltype(part)>, bool>)
                        {
                            part = value;
                            taken = true;
                        }
                    });
    if (!taken)
        return Unexpected(value ? "true" : "false");
    Top().key = -1;
    return true;
}

bool SceneReader::string(Json::string_t& value)
{
    if (m_Stack.empty())
        return Unexpected("string");
    Frame& top = Top();
    if (top.place == Place::Root && top.key == FormatKey)
    {
        if (value != kSceneFormatName)
            return Fail("not a Modeller scene: its format is \"" + value.substr(0, 64) + "\"");
        top.key = -1;
        return true;
    }
    if (top.place == Place::Mesh && top.key >= 0 && top.key < MeshRecordsKey())
    {
        bool taken = false;
        WithFilePart(*top.mesh, top.key,
                     [&](auto& field)
                     {
                         if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>)
                         {
                             if (value.size() <= kMaxTexturePath)
                             {
                                 field = std::move(value);
                                 taken = true;
                             }
                         }
                     });
        if (taken)
        {
            top.key = -1;
            return true;
        }
    }
    return Unexpected("string");
}

} // namespace scene_file
