#pragma once

#include <optional>
#include <string>

class Folders;

// The folder that holds the preview page, ending in '/': the user's runtime folder when there is
// a private one, else a private folder of the user's own under the temporary folder, created
// when missing. Nothing when neither is usable.
std::optional<std::string> PreviewFolder(Folders& folders);
