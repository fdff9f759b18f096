#pragma once

#include <vector>

#include "geometry/PickName.h"
#include "render/GL.h"

// The selection names of one pick pass. A GL name is 32 bits wide, too narrow for a record's
// address, so each record named during a pass gets the next small number instead, and the
// pass maps the winning number back to its record. 0 always means "no record".
class CPickNames
{
public:
    // Forgets the names of the last pass; numbering starts again at 1.
    void Clear() { m_Records.clear(); }
    // The number that stands for `record` in this pass; 0 for null.
    GLuint Name(PickName* record);
    // The record a number stands for; null for 0 and for numbers this pass never gave out.
    PickName* Record(GLuint name) const;
    // glLoadName with the record's number.
    void Load(PickName* record);

private:
    std::vector<PickName*> m_Records; // number n names m_Records[n - 1]
};
