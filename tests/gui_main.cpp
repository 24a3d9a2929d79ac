// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QtGlobal>

#include <algorithm>
#include <cstdio>

#include "gui_testing.h"
#include "vcl/core/application.h"
#include "vcl/platform/qt_faults.h"

// The GUI suites run against Qt's offscreen platform unless told otherwise,
// and draw with the tests' own font configuration, never the system's; the
// error box records instead of blocking. Run with Qt's faults left as they
// are, to show which a Qt still has, a suite has nothing to show where the
// Qt running was never seen with any of them: it says so and is skipped.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("FONTCONFIG_FILE", PRIMZAHLSUCHE_TEST_FONTCONFIG);
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as CTest does before it runs them) needs no Qt.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    const std::vector<vcl::QtFault> asIs = vcl::QtFaultsLeftAsIs();
    if (!asIs.empty() && std::none_of(asIs.begin(), asIs.end(), vcl::QtVersionHas)) {
        std::printf("[  SKIPPED ] Qt %s was not seen with the faults left as they are\n",
                    qVersion());
        return 77;
    }
    vcl::Application->Initialize();
    vcl::Application->OnException = [](const std::string& message) {
        gui_testing::ErrorBoxMessages().push_back(message);
    };
    const int status = RUN_ALL_TESTS();
    vcl::Application->Shutdown();
    return status;
}
