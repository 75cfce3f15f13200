#pragma once
// The display history writer bound to the program's globals: the current display object and
// sensor as they are at each record, the display records, names and the preferences folder.
#include "common/store/records/DisplayFacts.h"
#include "zentyrcal/tools/DisplayHistory.h"

namespace zentyr::app {

class Globals;

// The program's preferences folder, which holds the history folder; empty when it cannot be had.
QString historyBaseFolder();

// The globals must outlive the writer.
tools::HistorySources historySources(Globals& globals, store::DisplayFacts& facts, ui::DialogService* dialogs);

}  // namespace zentyr::app
