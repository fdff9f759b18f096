#pragma once

#include <string>

// Small operations on file paths as text, for either kind of separator ('/' or '\'), so that
// the same code serves the Windows program and the native tests.

// The folder part of `path` without its last separator; empty when the path names no folder.
std::string FolderOf(const std::string& path);

// The last component of `path` (after its last separator).
std::string FileNameOf(const std::string& path);

// True when `path` is absolute: it starts with a separator or with a drive ("C:").
bool IsAbsolutePath(const std::string& path);

// `path` taken from `folder` when it is relative; absolute paths and an empty folder leave it
// as it is.
std::string ResolvePath(const std::string& folder, const std::string& path);

// `path` relative to `folder` (with '/' between its components) when it lies in that folder or
// below it, else `path` unchanged. Letters are compared without case when the folder starts
// with a drive, as Windows names files.
std::string PathBelowFolder(const std::string& folder, const std::string& path);
