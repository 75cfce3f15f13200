#pragma once
// The end-to-end tests need their X server and a bus: without them they skip with the reason,
// and fail under ZENTYR_REQUIRE_RIG=1, naming the tool and its package.
#include "tests/e2e/E2eSession.h"
#include "tests/support/RigTools.h"

#include <gtest/gtest.h>

#define ZENTYR_REQUIRE_SESSION(session)                                                                                \
    do {                                                                                                               \
        if (!(session).available())                                                                                    \
            ZENTYR_MISSING_TOOL((session).missingTool(),                                                               \
                                "no end-to-end session: " + (session).problem().toStdString());                        \
    } while (false)
