#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A fresh folder of a test's own in the temporary folder, named by `prefix` and the process,
// removed with the files left in it.
class CTestFolder
{
public:
    explicit CTestFolder(const char* prefix)
    {
        char base[MAX_PATH] = "";
        GetTempPathA(MAX_PATH, base);
        m_Path = std::string(base) + prefix + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(m_Path.c_str(), nullptr);
    }
    ~CTestFolder()
    {
        for (const std::string& name : Names())
            DeleteFileA(File(name.c_str()).c_str());
        RemoveDirectoryA(m_Path.c_str());
    }
    CTestFolder(const CTestFolder&) = delete;
    CTestFolder& operator=(const CTestFolder&) = delete;

    std::string File(const char* name) const { return m_Path + "\\" + name; }
    // The names of the files (and folders) in it, in the order the system lists them.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((m_Path + "\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do
        {
            const std::string name = found.cFileName;
            if (name != "." && name != "..")
                names.push_back(name);
        } while (FindNextFileA(search, &found));
        FindClose(search);
        return names;
    }

private:
    std::string m_Path;
};
