#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Files in a folder that only the current user can enter. A folder counts as private when it is
// a real directory (not a symbolic link), owned by the effective user and closed to group and
// others; a file in it is opened without following a link in its own name. This keeps another
// user from planting a link that would make the program overwrite someone's file.

// Creates folder (mode 0700) when it does not exist yet; true when it is then private.
bool MakePrivateFolder(const std::string& folder);

// True when folder exists and is private.
bool IsPrivateFolder(const std::string& folder);

// Creates or truncates the file path (mode 0600 when new) for writing, in binary mode. Nothing
// when its folder is not private, the name is a link, or the file cannot be opened.
std::FILE* OpenPrivateFile(const std::string& path);

// Writes bytes into the file path as OpenPrivateFile opens it. False when it cannot be opened or
// any write fails.
bool WritePrivateFile(const std::string& path, std::string_view bytes);
