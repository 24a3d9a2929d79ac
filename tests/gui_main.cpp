// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QtGlobal>

#include "gui_testing.h"
#include "vcl/core/application.h"

// The GUI suites run against Qt's offscreen platform unless told otherwise,
// and draw with the tests' own font configuration, never the system's; the
// error box records instead of blocking.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("FONTCONFIG_FILE", PRIMZAHLSUCHE_TEST_FONTCONFIG);
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as CTest does before it runs them) needs no Qt.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    vcl::Application->Initialize();
    vcl::Application->OnException = [](const std::string& message) {
        gui_testing::ErrorBoxMessages().push_back(message);
    };
    const int status = RUN_ALL_TESTS();
    vcl::Application->Shutdown();
    return status;
}
