/*
 * Builds the meshes of a scene from what the parser reports, with a stack of frames saying which
 * object or array is open. NewMesh puts a mesh in its list and pushes its frame; StartMeshArray
 * then opens its records, children or number lists, and FillMeshField stores finished numbers in
 * the mesh. StartRecord sets up the gathering of one record's numbers, and EndRecord hands them to
 * TakeRecord, which adds the record to the mesh. Corners can be checked only against a known
 * vertex count, so a face that comes before its mesh's vertices is noted in m_Pending for EndMesh.
 */
#include <string>
#include <type_traits>

#include "formats/scene/SceneReader.h"

// The scene reader's meshes: a mesh's own members, its vertex, triangle and quad records, and
// the check that every corner names one of its vertices.

namespace scene_file
{

namespace
{

// A face of n corners has 3n + 3 numbers: n corners, n texture pairs and a normal.
int CornersFor(int numbers)
{
    const int perCorner = 3; // an index and a texture pair
    const int fixed = 3;     // the normal
    // 12 numbers give (12 - 3) / 3 = 3 corners and 15 give 4. 13 give 0, as no whole number of
    // corners fits, and so do 3, a normal without corners.
    return numbers > fixed && (numbers - fixed) % perCorner == 0 ? (numbers - fixed) / perCorner
                                                                 : 0;
}

} // namespace

// --- Meshes --------------------------------------------------------------------------------

bool SceneReader::NewMesh(MeshList& list, const std::string& name, int depth, bool isLight,
                          uint32_t lightNumber)
{
    // Both limits are checked before the mesh is made. Depth 64 is still accepted and 65 is
    // refused.
    if (depth > kMaxSceneNesting)
        return Fail(name + " lies deeper among children than " + std::to_string(kMaxSceneNesting));
    if (m_Meshes >= kMaxSceneMeshes)
        return Fail("more than " + std::to_string(kMaxSceneMeshes) + " meshes and lights");
    ++m_Meshes;
    // Only a light's own object goes to the light maker; without a maker it is a plain mesh too.
    CMesh* mesh = isLight && m_MakeLight ? m_MakeLight(lightNumber) : new CMesh();
    list.Add(mesh);
    // The file gives only the index and kind of a pick name, so the owner is set here, and
    // FillMeshField leaves it alone.
    mesh->m_PickName.owner = mesh;
    Frame frame;
    frame.place = Place::Mesh;
    frame.mesh = mesh;
    frame.depth = depth;
    // Read after the mesh was added: the third mesh of a list finds a count of 3 and gets index 2.
    frame.index = list.count - 1;
    frame.isLight = isLight;
    frame.name = name;
    frame.at = m_Position.at;
    m_Stack.push_back(std::move(frame));
    return true;
}

bool SceneReader::EndMesh(Frame& frame)
{
    CMesh& mesh = *frame.mesh;
    for (const PendingFace& face : m_Pending)
        if (face.mesh == &mesh && !CheckCorners(mesh, frame.name, face.kind, face.index, face.at))
            return false;
    m_Pending.clear();
    return true;
}

// The member's key decides what the array is: records, children, or else a list of numbers for one
// field of the mesh. The first two push their own frame, and the last goes through StartNumbers.
bool SceneReader::StartMeshArray(Frame& top)
{
    if (top.key >= MeshRecordsKey() && top.key < MeshChildrenKey())
    {
        Frame frame;
        frame.place = Place::Records;
        frame.mesh = top.mesh;
        // Turns the key into a RecordKind, which relies on the three record members being
        // neighbours in the mesh's key list.
        frame.records = top.key - MeshRecordsKey();
        m_Stack.push_back(frame);
        return true;
    }
    if (top.key == MeshChildrenKey())
    {
        Frame frame;
        frame.place = Place::MeshList;
        frame.mesh = top.mesh;
        frame.list = top.mesh->m_Children.get();
        // The children's depth is counted here, and NewMesh checks it when a child begins, so an
        // empty list at any depth passes.
        frame.depth = top.depth + 1;
        frame.name = top.name;
        m_Stack.push_back(std::move(frame));
        return true;
    }
    const std::vector<Slot>* slots = nullptr;
    // The field's type picks the kinds and the number of values expected. The reference is removed
    // without decay, since decay would turn double[16] into a pointer and no branch would match.
    WithFilePart(*top.mesh, top.key,
                 [&](auto& field)
                 {
                     using Value = std::remove_reference_t<decltype(field)>;
                     if constexpr (std::is_same_v<Value, PickName>)
                         slots = &m_Ints2;
                     else if constexpr (std::is_same_v<Value, double[16]>)
                         slots = &m_Doubles16;
                     else if constexpr (std::is_same_v<Value, float[4]>)
                         slots = &m_Floats4;
                 });
    // The field takes no array: it is a single number, say.
    if (slots == nullptr)
        return Unexpected("array");
    return StartNumbers(slots, Fill::MeshField);
}

// Stores the values in the field that the mesh frame's key names. It serves both lists and single
// numbers, so the mesh's frame must be on top again by the time it is called.
bool SceneReader::FillMeshField(const NumberValue* values, int count)
{
    Frame& top = Top();
    // Stays false when the count is wrong for the field or when its type takes no numbers, and the
    // field is then left as it was.
    bool filled = false;
    WithFilePart(*top.mesh, top.key,
                 [&](auto& field)
                 {
                     using Value = std::remove_reference_t<decltype(field)>;
                     // The count says whether the value came as a list of the right length
                     // (the list's own length was checked) or as one number.
                     if constexpr (std::is_same_v<Value, PickName>)
                     {
                         filled = count == 2;
                         if (filled)
                         {
                             field.index = values[0].i;
                             field.kind = values[1].i;
                         }
                     }
                     else if constexpr (std::is_same_v<Value, double[16]>)
                     {
                         filled = count == 16;
                         for (int i = 0; filled && i < 16; ++i)
                             field[i] = values[i].d;
                     }
                     else if constexpr (std::is_same_v<Value, float[4]>)
                     {
                         filled = count == 4;
                         for (int i = 0; filled && i < 4; ++i)
                             field[i] = values[i].f;
                     }
                     else if constexpr (std::is_same_v<Value, float>)
                     {
                         filled = count == 1;
                         if (filled)
                             field = values[0].f;
                     }
                 });
    if (!filled)
        return Unexpected(count == 1 ? "number" : "array");
    // The member has its value, so messages no longer name it.
    top.key = -1;
    return CheckMeshPick(top);
}

// A mesh is picked by its place in the list that holds it, as an object or a light.
bool SceneReader::CheckMeshPick(const Frame& frame)
{
    const PickName& pick = frame.mesh->m_PickName;
    const PickKind kind = frame.isLight ? PickLight : PickObject;
    // The third object of a list must say index 2 and PickObject, and the third light index 2 and
    // PickLight.
    if (pick.index == frame.index && pick.kind == kind)
        return true;
    return Fail(frame.name + " is picked as " + std::to_string(pick.index) + " of kind " +
                std::to_string(pick.kind) + ", not as " + std::to_string(frame.index) +
                " of kind " + std::to_string(kind));
}

// --- Records -------------------------------------------------------------------------------

bool SceneReader::StartRecord(Frame& top)
{
    // The count runs over all meshes together, and is checked before the record takes memory.
    if (m_Records >= kMaxSceneRecords)
        return Fail("more than " + std::to_string(kMaxSceneRecords) +
                    " vertices, triangles and quads");
    ++m_Records;
    Frame frame;
    frame.place = Place::Record;
    frame.mesh = top.mesh;
    frame.records = top.records;
    // The index is the count before this record, so the first is 0; it is also the record's place
    // in the mesh's array.
    frame.index = top.count++;
    // From here numbers belong to this record: the slots tell the kind of each, and the count and
    // fault of the record before are cleared.
    m_Slots = &m_RecordSlots[top.records];
    m_Fill = Fill::Record;
    m_Got = 0;
    m_RecordFault.failed = false;
    m_Stack.push_back(frame);
    return true;
}

bool SceneReader::EndRecord(Frame& frame)
{
    CMesh& mesh = *frame.mesh;
    switch (frame.records)
    {
    case VertexRecords:
        return TakeRecord(frame, *mesh.m_Vertices, m_RecordSlots[VertexRecords]);
    case TriangleRecords:
        return TakeRecord(frame, *mesh.m_Triangles, m_RecordSlots[TriangleRecords]);
    default:
        return TakeRecord(frame, *mesh.m_Quads, m_RecordSlots[QuadRecords]);
    }
}

// Checks the gathered numbers, then copies them into a new record and adds it to the mesh. A
// face's corners are checked after that, because CheckCorners reads them from the array.
template <class Record>
bool SceneReader::TakeRecord(Frame& frame, RecordArray<Record>& records,
                             const std::vector<Slot>& slots)
{
    const char* kind = kRecordNames[frame.records];
    if (m_Got != int(slots.size()))
    {
        // A face with a whole number of corners too many or too few is described by corners: 15
        // numbers for a triangle read "has 4 corners: a triangle has 3". Other counts, and
        // vertices, are described by numbers.
        const int corners = frame.records != VertexRecords ? CornersFor(m_Got) : 0;
        if (corners != 0)
            return Fail(Where() + " has " + std::to_string(corners) + " corners: a " + kind +
                        " has " + std::to_string(CornersFor(int(slots.size()))));
        return Fail(Where() + " has " + std::to_string(m_Got) + " numbers, not " +
                    std::to_string(slots.size()));
    }
    // A number that did not convert is reported only after the count is found right. With one
    // number missing, the later ones land in the wrong slots, and a message about their kind would
    // mislead.
    if (m_RecordFault.failed)
        return Fail(m_RecordFault.error.message, m_RecordFault.error.line);
    Record record = {};
    int at = 0;
    // Takes the values in the order the fields are visited, which must be the order of the slots.
    auto take = [&](auto& field)
    {
        using Value = std::decay_t<decltype(field)>;
        // The pick name is made from the record's place, not read, so it uses up no value and `at`
        // stays.
        if constexpr (std::is_same_v<Value, PickName>)
            field = {frame.index, kRecordPicks[frame.records], frame.mesh, false, false};
        else if constexpr (std::is_same_v<Value, float>)
            field = m_Values[at++].f;
        else
            field = m_Values[at++].i;
    };
    if constexpr (std::is_same_v<Record, Vertex>)
        VertexFields(record, take);
    else
        FaceFields(record, take);
    records.Add(record);
    if constexpr (!std::is_same_v<Record, Vertex>)
    {
        // The mesh's vertices are all known once their array has ended.
        const Frame& meshFrame = m_Stack[m_Stack.size() - 3];
        // The frames are Mesh, Records, Record, so the record's frame must still be on the stack
        // here. The bit tells whether "vertices" came before this face.
        if ((meshFrame.seen & (1u << MeshRecordsKey())) != 0)
            return CheckCorners(*frame.mesh, meshFrame.name, frame.records, frame.index,
                                m_Position.at);
        // Keeps the place in the text, so that a later message gives the face's own line and not
        // the mesh's last.
        m_Pending.push_back({frame.mesh, frame.records, frame.index, m_Position.at});
    }
    return true;
}

// Looks at the face already stored at `index`. `at` is turned into a line only on failure, as
// finding it means counting from the start of the text.
bool SceneReader::CheckCorners(CMesh& mesh, const std::string& name, int kind, int32_t index,
                               const char* at)
{
    const int32_t vertexCount = mesh.m_Vertices->count;
    const int corners = kind == TriangleRecords ? 3 : 4;
    const int32_t* v =
        kind == TriangleRecords ? mesh.m_Triangles->items[index].v : mesh.m_Quads->items[index].v;
    for (int k = 0; k < corners; ++k)
    {
        // One corner at a time, so that the message can name the vertex at fault.
        if (!CornersInRange(&v[k], 1, vertexCount))
            return Fail(std::string(kRecordNames[kind]) + " " + std::to_string(index) + " of " +
                            name + " uses vertex " + std::to_string(v[k]) + " of " +
                            std::to_string(vertexCount),
                        m_Position.LineOf(at));
    }
    return true;
}

} // namespace scene_file
