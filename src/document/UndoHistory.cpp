/*
 * Keeps whole sheet snapshots in a deque, with one index for the snapshot shown and one for the
 * snapshot last saved. Record cuts off the redo steps, appends the new one, and trims the oldest
 * past the limit, shifting both indices; Undo and Redo only move the index.
 */
#include "document/UndoHistory.h"

void UndoHistory::Reset(const Sheet& current) {
    m_states.clear();
    m_states.push_back(State{current, {}});
    m_current = 0;
    m_saved = 0;
}

bool UndoHistory::Record(const Sheet& current, std::string label) {
    if (current == m_states[m_current].data) {
        return false;
    }
    m_states.erase(m_states.begin() + static_cast<long>(m_current) + 1, m_states.end());
    if (m_saved > static_cast<long>(m_current)) {
        // The saved snapshot was one of the steps undone: no state reachable now is in the file.
        m_saved = -1;
    }
    m_states.push_back(State{current, std::move(label)});
    ++m_current;
    // With a limit of 2, states 0..2, current 2 and saved 0, a new step makes four states; the
    // first is dropped, current stays 2 and saved falls to -1.
    while (m_states.size() > m_maxSteps + 1) {
        m_states.pop_front();
        --m_current;
        m_saved = m_saved > 0 ? m_saved - 1 : -1;
    }
    return true;
}

std::string UndoHistory::UndoLabel() const {
    return CanUndo() ? m_states[m_current].label : std::string();
}

std::string UndoHistory::RedoLabel() const {
    return CanRedo() ? m_states[m_current + 1].label : std::string();
}

// Past the first snapshot this does nothing and returns the same sheet, so a stray call is
// harmless.
const Sheet& UndoHistory::Undo() {
    if (CanUndo()) {
        --m_current;
    }
    return Current();
}

const Sheet& UndoHistory::Redo() {
    if (CanRedo()) {
        ++m_current;
    }
    return Current();
}
