/*
 * Holds the one state object of the run and keeps the return stack in a fixed array, with
 * m_returnTop as the newest index.
 */
#include "zentyrcal/wizard/WizardState.h"

#include <algorithm>

namespace zentyr::app {

WizardState& WizardState::shared()
{
    static WizardState state;
    return state;
}

void WizardState::reset()
{
    // Moved out first, as the assignment below replaces every member.
    auto listener = std::move(m_trackChanged);
    *this = WizardState();
    m_trackChanged = std::move(listener);
}

void WizardState::setTrack(int track)
{
    if (track == m_track)
        return;
    m_track = track;
    if (m_trackChanged)
        m_trackChanged();
}

void WizardState::push(int page)
{
    // At top 256 all entries shift down one, and the new page lands at 256 again.
    if (m_returnTop == kReturnEntries - 1) {
        std::move(m_returnStack.begin() + 1, m_returnStack.end(), m_returnStack.begin());
        --m_returnTop;
    }
    m_returnStack[static_cast<size_t>(++m_returnTop)] = page;
}

bool WizardState::pop(int& page)
{
    if (m_returnTop < 0)
        return false;
    page = m_returnStack[static_cast<size_t>(m_returnTop--)];
    return true;
}

void WizardState::rewindTwo() { m_returnTop = std::max(-1, m_returnTop - 2); }

}  // namespace zentyr::app
