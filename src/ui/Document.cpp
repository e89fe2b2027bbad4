#include "ui/Document.h"

#include <QSignalBlocker>

#include <utility>
#include <vector>

#include "document/QuantityLinks.h"
#include "platform/qt/QtText.h"

namespace {

// Heap bytes of a string beyond its small-string buffer.
std::size_t HeapBytes(const std::string& text) {
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

std::size_t BytesOf(const Line& line) {
    std::size_t bytes = sizeof(Line) + HeapBytes(line.name);
    for (const Choice& choice : line.choices) {
        bytes += HeapBytes(choice.name);
    }
    return bytes;
}

// The issuer's texts beyond the sheet's own size.
std::size_t HeapBytesOf(const Issuer& issuer) {
    std::size_t bytes = 0;
    for (const Issuer::Setting& setting : Issuer::kSettings) {
        if (setting.text != nullptr) {
            bytes += HeapBytes(issuer.*setting.text);
        }
    }
    return bytes;
}

// Address steps of one visit of the field merge into one.
constexpr int kAddressCommand = 1;

// What a step changed, on one side of it: the sheet's settings (its lines left empty) and the
// lines that differ from the other side, by index.
struct SheetPart {
    Sheet settings;
    std::vector<std::pair<int, Line>> lines;

    std::size_t Bytes() const {
        std::size_t bytes = sizeof(SheetPart) + HeapBytes(settings.mailAddress) +
                            HeapBytes(settings.baseFeeName) + HeapBytesOf(settings.issuer);
        for (const auto& [index, line] : lines) {
            bytes += BytesOf(line);
        }
        return bytes;
    }
    // Puts this side of the step into sheet, in place: the lines it did not change stay.
    void ApplyTo(Sheet& sheet) const {
        auto kept = std::move(sheet.lines);
        sheet = settings;
        sheet.lines = std::move(kept);
        for (const auto& [index, line] : lines) {
            sheet.lines[index] = line;
        }
    }
    const Line* Find(int index) const {
        for (const auto& [i, line] : lines) {
            if (i == index) {
                return &line;
            }
        }
        return nullptr;
    }
};

// The sheet without its lines, which are left in place rather than copied.
Sheet SettingsOf(Sheet& sheet) {
    auto lines = std::move(sheet.lines);
    sheet.lines = {};
    Sheet settings = sheet;
    sheet.lines = std::move(lines);
    return settings;
}

}  // namespace

// One step of the history: the sheet before and after it, as far as it changed. Undo and redo
// show one side or the other.
class StepCommand : public QUndoCommand {
  public:
    using Part = std::shared_ptr<const SheetPart>;

    StepCommand(Document& document, Part before, Part after, std::string label, int visit)
        : m_document(document),
          m_before(std::move(before)),
          m_after(std::move(after)),
          m_label(std::move(label)),
          m_visit(visit),
          m_bytes(m_before->Bytes() + m_after->Bytes()) {
        setText(FromSjis(m_label));
    }
    static StepCommand* Between(Document& document, Sheet& before, Sheet& after, std::string label,
                                int visit) {
        auto from = std::make_shared<SheetPart>();
        auto to = std::make_shared<SheetPart>();
        from->settings = SettingsOf(before);
        to->settings = SettingsOf(after);
        for (int i = 0; i < kMaxLines; ++i) {
            if (before.lines[i] != after.lines[i]) {
                from->lines.emplace_back(i, before.lines[i]);
                to->lines.emplace_back(i, after.lines[i]);
            }
        }
        return new StepCommand(document, std::move(from), std::move(to), std::move(label), visit);
    }

    void undo() override { Show(*m_before); }
    void redo() override { Show(*m_after); }
    int id() const override { return m_visit >= 0 ? kAddressCommand : -1; }
    // Typed and erased again is still a step: the field was edited.
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const StepCommand*>(other);
        if (next->m_visit != m_visit) {
            return false;
        }
        // Before: this step's side, and the next's for lines only it changed. After: the next
        // step's side, and this one's for lines only it changed.
        auto from = std::make_shared<SheetPart>(*m_before);
        auto to = std::make_shared<SheetPart>(*next->m_after);
        for (const auto& [index, line] : next->m_before->lines) {
            if (m_before->Find(index) == nullptr) {
                from->lines.emplace_back(index, line);
            }
        }
        for (const auto& [index, line] : m_after->lines) {
            if (next->m_after->Find(index) == nullptr) {
                to->lines.emplace_back(index, line);
            }
        }
        m_before = std::move(from);
        m_after = std::move(to);
        m_bytes = m_before->Bytes() + m_after->Bytes();
        return true;
    }

    StepCommand* Copy() const {
        return new StepCommand(m_document, m_before, m_after, m_label, m_visit);
    }
    const std::string& Label() const { return m_label; }
    std::size_t Bytes() const { return m_bytes; }

  private:
    void Show(const SheetPart& side) {
        // A step pushed by the document is its sheet already, and so are the steps kept pushed
        // again when the history is rebuilt.
        if (!m_document.m_pushingApplied) {
            side.ApplyTo(m_document.m_sheet);
            m_document.Replaced();
        }
    }

    Document& m_document;
    Part m_before;
    Part m_after;
    std::string m_label;
    int m_visit;  // the visit of the address field; -1 for every other step
    std::size_t m_bytes;
};

Document::Document(QObject* parent, int maxSteps, std::size_t historyBudget)
    : QObject(parent), m_budget(historyBudget), m_sheet(NewSheet()) {
    m_history.setUndoLimit(maxSteps);
    connect(&m_history, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modificationChanged(!clean); });
}

Document::~Document() {
    // The stack clears itself when it goes and may report a change of its clean state; a
    // document half destroyed is to tell no one.
    const QSignalBlocker block(&m_history);
    m_history.clear();
}

std::string Document::Title() const {
    const auto slash = m_path.find_last_of('/');
    return slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

void Document::New() {
    Reset(NewSheet());
}

SheetLoad Document::Open(const std::string& path) {
    SheetLoad load = LoadSheet(path, Data());
    if (load.status == SheetLoad::Status::loaded) {
        Reset(load.sheet, path);
    }
    return load;
}

std::string Document::Save(const std::string& path) {
    std::string message = SaveSheet(path, Data());
    if (message.empty()) {
        SetPath(path);
        m_history.setClean();
    }
    return message;
}

void Document::Reset(Sheet sheet, std::string path) {
    m_history.clear();
    // clear() leaves an empty stack's clean state as it was.
    m_history.setClean();
    m_sheet = std::move(sheet);
    ++m_addressVisit;
    SetPath(std::move(path));
    emit sheetReplaced();
    emit sheetChanged();
    emit historyChanged();
}

void Document::SetPath(std::string path) {
    if (path != m_path) {
        m_path = std::move(path);
        emit pathChanged();
    }
}

bool Document::Change(Sheet next, const std::string& label) {
    if (next == Data()) {
        return false;
    }
    Push(std::move(next), label, -1);
    return true;
}

void Document::RepairQuantityLinks() {
    Sheet repaired = Data();
    NormalizeQuantityLinks(repaired);
    if (repaired != Data()) {
        m_sheet = std::move(repaired);
        emit sheetChanged();
    }
}

void Document::ChangeAddress(const std::string& address) {
    if (address == Data().mailAddress) {
        return;
    }
    Sheet next = Data();
    next.mailAddress = address;
    Push(std::move(next), "送信先アドレスの編集", m_addressVisit);
}

void Document::EndAddressVisit() {
    ++m_addressVisit;
}

void Document::Push(Sheet next, const std::string& label, int visit) {
    m_pushingApplied = true;
    m_history.push(StepCommand::Between(*this, m_sheet, next, label, visit));
    m_pushingApplied = false;
    m_sheet = std::move(next);
    TrimHistory();
    emit sheetChanged();
    emit historyChanged();
}

void Document::Replaced() {
    emit sheetReplaced();
    emit sheetChanged();
}

void Document::Undo() {
    EndAddressVisit();
    if (CanUndo()) {
        m_history.undo();
        emit historyChanged();
    }
}

void Document::Redo() {
    EndAddressVisit();
    if (CanRedo()) {
        m_history.redo();
        emit historyChanged();
    }
}

std::string Document::UndoLabel() const {
    const int index = m_history.index();
    return index > 0 ? static_cast<const StepCommand*>(m_history.command(index - 1))->Label()
                     : std::string();
}

std::string Document::RedoLabel() const {
    const int index = m_history.index();
    return index < m_history.count()
               ? static_cast<const StepCommand*>(m_history.command(index))->Label()
               : std::string();
}

std::size_t Document::HistoryBytes() const {
    std::size_t bytes = 0;
    for (int i = 0; i < m_history.count(); ++i) {
        bytes += static_cast<const StepCommand*>(m_history.command(i))->Bytes();
    }
    return bytes;
}

void Document::TrimHistory() {
    const int count = m_history.count();
    if (count < 2) {
        return;
    }
    // The oldest steps to drop: as many as it takes to fit, keeping the newest.
    int drop = 0;
    std::size_t bytes = HistoryBytes();
    while (drop < count - 1 && bytes > m_budget) {
        bytes -= static_cast<const StepCommand*>(m_history.command(drop))->Bytes();
        ++drop;
    }
    if (drop == 0) {
        return;
    }
    std::vector<StepCommand*> kept;
    for (int i = drop; i < count; ++i) {
        kept.push_back(static_cast<const StepCommand*>(m_history.command(i))->Copy());
    }
    const int clean = m_history.cleanIndex();
    const bool wasModified = IsModified();
    {
        const QSignalBlocker block(&m_history);
        m_pushingApplied = true;
        m_history.clear();
        if (clean < drop) {
            m_history.resetClean();  // the saved state left the history
        }
        for (std::size_t j = 0; j < kept.size(); ++j) {
            m_history.push(kept[j]);
            if (clean - drop == static_cast<int>(j) + 1) {
                m_history.setClean();
            }
        }
        m_pushingApplied = false;
    }
    if (IsModified() != wasModified) {
        emit modificationChanged(IsModified());
    }
}
