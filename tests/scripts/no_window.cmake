# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs PROGRAM in an environment where it cannot open its window and checks
# what the user gets: one line on stderr that says what failed, and exit
# status 1, no abort. By default the line says there is no display.
#
#   cmake -DPROGRAM=... -DENVIRONMENT="--unset=DISPLAY|DISPLAY=:987|..." [-DEXPECT=regex]
#         -P no_window.cmake
if(NOT DEFINED EXPECT)
    set(EXPECT "kein Bildschirm erreichbar.*; starten Sie es auf einer Arbeitsfläche, ohne Bildschirm mit: xvfb-run ")
endif()
string(REPLACE "|" ";" environment "${ENVIRONMENT}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env ${environment} "${PROGRAM}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    TIMEOUT 60)
if(NOT status STREQUAL "1")
    message(FATAL_ERROR "exit status ${status} instead of 1; stderr:\n${errors}")
endif()
string(REGEX MATCHALL "\n" breaks "${errors}")
list(LENGTH breaks lines)
if(NOT lines EQUAL 1)
    message(FATAL_ERROR "${lines} lines on stderr instead of one:\n${errors}")
endif()
if(NOT errors MATCHES "${EXPECT}")
    message(FATAL_ERROR "not the line that says what failed (${EXPECT}):\n${errors}")
endif()
