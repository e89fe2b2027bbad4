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

std::size_t BytesOf(const Sheet& sheet) {
    std::size_t bytes = sizeof(Sheet) + HeapBytes(sheet.mailAddress);
    for (const Line& line : sheet.lines) {
        bytes += HeapBytes(line.name);
        for (const Choice& choice : line.choices) {
            bytes += HeapBytes(choice.name);
        }
    }
    return bytes;
}

// Address steps of one visit of the field merge into one.
constexpr int kAddressCommand = 1;

}  // namespace

// One step: the sheet before and after it. Undo and redo show one or the other.
class SnapshotCommand : public QUndoCommand {
  public:
    using State = std::shared_ptr<const Sheet>;

    SnapshotCommand(Document& document, State before, State after, std::string label, int visit)
        : m_document(document),
          m_before(std::move(before)),
          m_after(std::move(after)),
          m_label(std::move(label)),
          m_visit(visit),
          m_afterBytes(BytesOf(*m_after)) {
        setText(FromSjis(m_label));
    }

    void undo() override { m_document.Show(m_before); }
    void redo() override { m_document.Show(m_after); }
    int id() const override { return m_visit >= 0 ? kAddressCommand : -1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const SnapshotCommand*>(other);
        if (next->m_visit != m_visit) {
            return false;
        }
        // Typed and erased again is still a step: the field was edited.
        m_after = next->m_after;
        m_afterBytes = next->m_afterBytes;
        return true;
    }

    SnapshotCommand* Copy() const {
        return new SnapshotCommand(m_document, m_before, m_after, m_label, m_visit);
    }
    const State& Before() const { return m_before; }
    const std::string& Label() const { return m_label; }
    std::size_t AfterBytes() const { return m_afterBytes; }

  private:
    Document& m_document;
    State m_before;
    State m_after;
    std::string m_label;
    int m_visit;  // the visit of the address field; -1 for every other step
    std::size_t m_afterBytes;
};

Document::Document(QObject* parent, int maxSteps, std::size_t historyBudget)
    : QObject(parent), m_budget(historyBudget), m_state(std::make_shared<const Sheet>(NewSheet())) {
    m_history.setUndoLimit(maxSteps);
    connect(&m_history, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modificationChanged(!clean); });
}

Document::~Document() {
    // The commands call back into the document while the stack goes; none may run now.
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
    m_state = std::make_shared<const Sheet>(std::move(sheet));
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

bool Document::Change(const Sheet& next, const std::string& label) {
    if (next == Data()) {
        return false;
    }
    Push(std::make_shared<const Sheet>(next), label, -1);
    return true;
}

void Document::RepairQuantityLinks() {
    Sheet repaired = Data();
    NormalizeQuantityLinks(repaired);
    if (repaired != Data()) {
        m_state = std::make_shared<const Sheet>(std::move(repaired));
        emit sheetChanged();
    }
}

void Document::ChangeAddress(const std::string& address) {
    if (address == Data().mailAddress) {
        return;
    }
    Sheet next = Data();
    next.mailAddress = address;
    Push(std::make_shared<const Sheet>(std::move(next)), "送信先アドレスの編集", m_addressVisit);
}

void Document::EndAddressVisit() {
    ++m_addressVisit;
}

void Document::Push(State after, const std::string& label, int visit) {
    m_pushing = true;
    m_history.push(new SnapshotCommand(*this, m_state, std::move(after), label, visit));
    m_pushing = false;
    TrimHistory();
    emit sheetChanged();
    emit historyChanged();
}

void Document::Show(State state) {
    m_state = std::move(state);
    if (!m_pushing) {
        emit sheetReplaced();
        emit sheetChanged();
    }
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
    return index > 0 ? static_cast<const SnapshotCommand*>(m_history.command(index - 1))->Label()
                     : std::string();
}

std::string Document::RedoLabel() const {
    const int index = m_history.index();
    return index < m_history.count()
               ? static_cast<const SnapshotCommand*>(m_history.command(index))->Label()
               : std::string();
}

std::size_t Document::HistoryBytes() const {
    std::size_t bytes = 0;
    for (int i = 0; i < m_history.count(); ++i) {
        const auto* step = static_cast<const SnapshotCommand*>(m_history.command(i));
        if (i == 0) {
            bytes += BytesOf(*step->Before());
        }
        bytes += step->AfterBytes();
    }
    return bytes;
}

void Document::TrimHistory() {
    const int count = m_history.count();
    if (count < 2) {
        return;
    }
    // The oldest steps to drop: as many as it takes to fit, keeping the newest. A dropped
    // step takes its before state along; its after state is the first state now.
    int drop = 0;
    std::size_t bytes = HistoryBytes();
    while (drop < count - 1 && bytes > m_budget) {
        bytes -= BytesOf(*static_cast<const SnapshotCommand*>(m_history.command(drop))->Before());
        ++drop;
    }
    if (drop == 0) {
        return;
    }
    std::vector<SnapshotCommand*> kept;
    for (int i = drop; i < count; ++i) {
        kept.push_back(static_cast<const SnapshotCommand*>(m_history.command(i))->Copy());
    }
    const int clean = m_history.cleanIndex();
    const bool wasModified = IsModified();
    {
        const QSignalBlocker block(&m_history);
        m_pushing = true;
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
        m_pushing = false;
    }
    if (IsModified() != wasModified) {
        emit modificationChanged(IsModified());
    }
}
