#pragma once
// The end-to-end tests need Xorg with the dummy driver and a bus: in CI the install script
// provides both, so there a missing one fails the test; elsewhere it skips with the reason.
#include "tests/e2e/E2eSession.h"

#include <gtest/gtest.h>

#define ZENTYR_REQUIRE_SESSION(session)                                                                                \
    do {                                                                                                               \
        if (!(session).available()) {                                                                                  \
            if (!qEnvironmentVariableIsEmpty("CI") && qgetenv("CI") != "false")                                        \
                FAIL() << "no end-to-end session in CI: " << (session).problem().toStdString();                        \
            GTEST_SKIP() << "no end-to-end session: " << (session).problem().toStdString();                            \
        }                                                                                                              \
    } while (false)
