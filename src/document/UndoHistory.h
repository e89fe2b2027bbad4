#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "document/SheetDocument.h"

// The sheet's undo and redo: a whole snapshot of the estimate after every user action. A sheet
// is a few kilobytes, so snapshots are cheaper to get right than reversible commands. The
// history also remembers which snapshot was last saved, so that the modified flag can say the
// truth after an undo.
class UndoHistory {
  public:
    explicit UndoHistory(std::size_t maxSteps = 100) : m_maxSteps(maxSteps) {}

    // Forgets every step; current is the sheet as opened or created, and counts as saved.
    void Reset(const Sheet& current);
    // Records current as the result of the action named label (Shift_JIS, "項目3の編集").
    // Nothing is recorded when the sheet did not change. Returns whether a step was recorded.
    // A new step drops the steps that could have been redone.
    bool Record(const Sheet& current, std::string label);

    bool CanUndo() const { return m_current > 0; }
    bool CanRedo() const { return m_current + 1 < m_states.size(); }
    // The name of the action an undo or a redo would take back or do again; empty when none.
    std::string UndoLabel() const;
    std::string RedoLabel() const;
    // Steps back or forward; the sheet to show. Call only when CanUndo / CanRedo.
    const Sheet& Undo();
    const Sheet& Redo();
    // The sheet as the history has it now.
    const Sheet& Current() const { return m_states[m_current].data; }

    // The current snapshot is the one in the file now.
    void MarkSaved() { m_saved = static_cast<long>(m_current); }
    // Whether the current snapshot is the one last saved (or opened, or created).
    bool AtSaved() const { return m_saved == static_cast<long>(m_current); }

    std::size_t StepCount() const { return m_states.size() - 1; }

  private:
    struct State {
        Sheet data;
        std::string label;  // the action that led here; empty for the first state
    };
    std::size_t m_maxSteps;
    std::deque<State> m_states{State{}};
    std::size_t m_current = 0;
    long m_saved = 0;  // index of the saved snapshot; -1 when it left the history
};
