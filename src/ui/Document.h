#pragma once

#include <QObject>
#include <QUndoStack>

#include <cstddef>
#include <memory>
#include <string>

#include "document/Sheet.h"
#include "document/SheetFile.h"

// The open sheet: its content, the file it came from, its undo history and, from that history's
// clean state, whether it changed since it was opened or saved. Every change goes through
// Change or ChangeAddress, so that it is one step of the history; views learn of changes by
// signals.
//
// Each step of the history holds what it changed as snapshots: the sheet's settings before and
// after, and the lines that differ, whole. Snapshots are simpler to get right than reversible
// edits, and leaving out the lines a step did not touch keeps a step small even on a sheet of
// megabytes. The history is bounded by count and by memory: at most maxSteps steps
// (QUndoStack's undo limit), and when the steps pass historyBudget bytes the oldest go, though
// never the last one. QUndoStack cannot drop single old commands, so the steps kept are pushed
// again onto a cleared stack, the clean state carried over.
class Document : public QObject {
    Q_OBJECT
  public:
    static constexpr int kMaxSteps = 100;
    static constexpr std::size_t kHistoryBudget = std::size_t{64} << 20;

    explicit Document(QObject* parent = nullptr, int maxSteps = kMaxSteps,
                      std::size_t historyBudget = kHistoryBudget);
    ~Document() override;

    const Sheet& Data() const { return m_sheet; }
    // Full path of the sheet's file; empty for a new sheet.
    const std::string& Path() const { return m_path; }
    // The file name part of the path; empty for a new sheet (the caption shows its untitled
    // name then).
    std::string Title() const;
    bool IsModified() const { return !m_history.isClean(); }

    // File > New: an empty sheet at today's tax rate, no file, no history.
    void New();
    // Reads path; when it read, the sheet and path are taken over and the history starts anew.
    // Otherwise nothing changes; the result's message says why.
    SheetLoad Open(const std::string& path);
    // Writes the sheet to path; when written, path is the sheet's file and the sheet as it is now
    // counts as saved. The message when it was not written, else empty.
    std::string Save(const std::string& path);
    // Shows sheet as if just opened from path: no history, unmodified.
    void Reset(Sheet sheet, std::string path = {});

    // Records next as the result of the action named label (Shift_JIS, "項目3の編集"). Nothing
    // happens when the sheet did not change. Drops the steps that could have been redone.
    bool Change(Sheet next, const std::string& label);
    // Repairs the sheet's quantity links in place, as no step: a sheet as files and edits make
    // it has nothing to repair.
    void RepairQuantityLinks();
    // The address as typed: one step for all typed in one visit of the field.
    void ChangeAddress(const std::string& address);
    // The address field was left: the next address typed is a step of its own.
    void EndAddressVisit();

    bool CanUndo() const { return m_history.canUndo(); }
    bool CanRedo() const { return m_history.canRedo(); }
    // The name of the action an undo or a redo would take back or do again (Shift_JIS); empty
    // when none.
    std::string UndoLabel() const;
    std::string RedoLabel() const;
    void Undo();
    void Redo();

    const QUndoStack& History() const { return m_history; }
    QUndoStack& History() { return m_history; }
    // Bytes the history's steps hold.
    std::size_t HistoryBytes() const;

  signals:
    // The sheet was replaced other than by the view's own edit: undo, redo, New, Open, Reset.
    // Views show it again.
    void sheetReplaced();
    // Any change of the sheet, the view's edits included.
    void sheetChanged();
    void modificationChanged(bool modified);
    void pathChanged();
    // What undo and redo can do, or their names, may have changed.
    void historyChanged();

  private:
    friend class StepCommand;

    void Push(Sheet next, const std::string& label, int visit);
    // Called by the commands once undo or redo changed the sheet.
    void Replaced();
    void TrimHistory();
    void SetPath(std::string path);

    QUndoStack m_history;
    std::size_t m_budget;
    Sheet m_sheet;
    std::string m_path;
    int m_addressVisit = 0;
    // Steps pushed now are the sheet already (a new step, or the kept ones while the history is
    // rebuilt): pushing them leaves the sheet and the view as they are.
    bool m_pushingApplied = false;
};
