// Feeds arbitrary clipboard text to the paste of choices. Whatever it accepts must be a sheet the
// file keeps exactly (no name that breaks a line of the file), and the editor's copy of those
// rows must paste back to the very same rows.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "document/QmkReader.h"
#include "document/QmkWriter.h"
#include "platform/Platform.h"
#include "platform/TextCodec.h"
#include "ui/rules/ChoicePaste.h"
#include "ui/rules/LineRules.h"

namespace {

// The rules ask nothing of the user here: every question is answered Yes.
class SilentDialogs : public Dialogs {
  public:
    Button MessageBox(const std::string&, Buttons, Icon) override { return Button::Yes; }
    std::optional<std::string> FileDialog(const FileDialogRequest&) override { return {}; }
    int RunModal(QDialog&) override { return 0; }
    QAction* RunMenu(QMenu&, const QPoint&) override { return nullptr; }
    QPrinter* Printer() override { return nullptr; }
    void Beep() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    SilentDialogs dialogs;
    LineRules rules(dialogs);
    rules.m_group.name = "x";
    rules.PasteChoices(text);
    if (rules.m_group.choiceCount == 0) {
        return 0;
    }

    Sheet sheet;
    sheet.lineCount = 1;
    sheet.lines[0] = rules.m_group;
    const std::string written = WriteQmk(sheet);
    Sheet read;
    if (ReadQmk(written, read) != QmkReadResult::ok || WriteQmk(read) != written ||
        read.lines[0].choiceCount != rules.m_group.choiceCount) {
        std::abort();
    }

    LineRules copy(dialogs);
    copy.PasteChoices(textcodec::ToUtf8(rules.CopyChoices({})));
    if (copy.m_group.choiceCount != rules.m_group.choiceCount ||
        copy.m_group.choices != rules.m_group.choices) {
        std::abort();
    }
    return 0;
}
