#pragma once

#include <string>

// Paths as text, the way the program and its files name them: either separator, '\' or '/',
// and "C:" for a drive. Nothing here touches the disk or asks the system: the program makes a
// path full first where it needs one.

// The folder of `path` with its last separator ("C:\models\" for "C:\models\ship.obj"); empty
// when the path names no folder.
std::string FolderOf(const std::string& path);

// The name of a file without its folder ("ship.obj" for "C:\models\ship.obj").
std::string FileNameOf(const std::string& path);

// "C:..." or "\..." or "/...": a path that no file's folder is put in front of.
bool IsAbsolutePath(const std::string& path);

// The path that `stored`, read from the file at `file`, names: as it stands when it is empty
// or absolute, else taken from the file's folder.
std::string ResolvedRelativeTo(const std::string& file, const std::string& stored);

// The part of `target` below `folder` (a folder with its last separator, as FolderOf gives it),
// with '/' between its names: what a file in `folder` stores for a target in that folder or
// below. Empty when the target lies elsewhere. `sameText` says whether two equally long texts
// name the same folder (the program compares them as the system does, ignoring case).
std::string StoredRelativeTo(const std::string& folder, const std::string& target,
                             bool (*sameText)(const std::string& a, const std::string& b));

// `path` with every '/' turned to '\'.
std::string WithBackslashes(std::string path);
