#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <tiny_obj_loader.h>

#include "formats/obj/ObjImport.h"

// The material files (MTL) an OBJ text names on its mtllib lines, read through the caller's
// source within ObjLimits. A line's words name one file each when every one of them is a file
// the source can read; otherwise the rest of the line is one name with its spaces in it
// ("mtllib my model.mtl"), as many programs write it. A blank after a backslash belongs to
// the name. All the files are read before the reader meets its first mtllib line, and their
// materials handed to it then.
class CMaterialReader : public tinyobj::MaterialReader
{
public:
    CMaterialReader(const std::string& objText, const MaterialFileSource& source);

    bool operator()(const std::string& name, std::vector<tinyobj::material_t>* materials,
                    std::map<std::string, int>* names, std::string* warn,
                    std::string* err) override;

    // The names of files that could not be read, in the order the text names them.
    const std::vector<std::string>& Missing() const { return m_Missing; }
    // Why the material files are refused (beyond a bound), or empty.
    const std::string& Fault() const { return m_Fault; }

private:
    // The files one mtllib line names, by the rule above.
    void TakeLine(const std::string& rest);
    // Whether the file could be read; its text kept for the reader.
    bool Read(const std::string& name);
    void Refuse(const std::string& why);

    const MaterialFileSource& m_Source;
    std::map<std::string, std::string> m_Texts; // read files by name
    std::set<std::string> m_Unreadable;
    std::vector<std::string> m_Files; // to load, in order
    std::vector<std::string> m_Missing;
    std::string m_Fault;
    uint64_t m_Bytes = 0;
    int64_t m_Materials = 0;
    bool m_Given = false; // the materials were handed to the reader
};
