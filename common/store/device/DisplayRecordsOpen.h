#pragma once
// The display records as both programs open them at start: the shared record folder of the
// company's preferences folder, the vendor and product ids from the monitor list.
#include "common/store/records/DisplayFacts.h"
#include "common/store/records/DisplayInfo.h"
#include "platform/display/DisplayServices.h"

#include <memory>

namespace zentyr::store {

// displays: none leaves the id lookup unset.
std::unique_ptr<DisplayInfo> openDisplayRecords(DisplayFacts& facts, display::DisplayServices* displays,
                                                const QString& application);

}  // namespace zentyr::store
