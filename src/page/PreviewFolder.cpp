#include "page/PreviewFolder.h"

#include <unistd.h>

#include "platform/PathText.h"
#include "platform/Platform.h"
#include "platform/PrivateFile.h"

std::optional<std::string> PreviewFolder(Folders& folders) {
    if (auto runtime = folders.RuntimeFolder(); runtime && !runtime->empty()) {
        const std::string folder = WithSlash(*runtime);
        if (IsPrivateFolder(folder)) {
            return folder;
        }
    }
    // The shared temporary folder is open to everyone: the page goes into a folder of ours in
    // it, named after the user so that every user has a folder of their own.
    if (auto temp = folders.TempFolder(); temp && !temp->empty()) {
        const std::string folder = WithSlash(*temp) + "qmaker-" + std::to_string(::geteuid()) + '/';
        if (MakePrivateFolder(folder)) {
            return folder;
        }
    }
    return std::nullopt;
}
