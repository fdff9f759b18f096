/*
 * Numbers records by their place in a list: the first one pushed gets 1 and is found at index 0.
 */
#include "render/PickNames.h"

GLuint CPickNames::Name(PickName* record)
{
    if (record == nullptr)
        return 0;
    m_Records.push_back(record);
    return GLuint(m_Records.size());
}

PickName* CPickNames::Record(GLuint name) const
{
    if (name == 0 || name > m_Records.size())
        return nullptr;
    return m_Records[name - 1];
}

void CPickNames::Load(PickName* record)
{
    glLoadName(Name(record));
}
