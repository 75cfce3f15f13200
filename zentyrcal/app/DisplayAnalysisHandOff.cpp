/*
 * Starts each hand-off on a heap object, because Qorvel_Timer deletes itself.
 */
#include "zentyrcal/app/DisplayAnalysisHandOff.h"

#include "zentyrcal/app/QorvelTimer.h"

namespace zentyr::app {

void QorvelHandOff::GoDisplayAnalysis() { (new Qorvel_Timer(m_app, m_launcher))->GoDisplayAnalysis(); }

}  // namespace zentyr::app
