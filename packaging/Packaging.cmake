# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What the program installs besides itself, and its Debian package.

configure_file(${CMAKE_CURRENT_LIST_DIR}/primzahlsuche.desktop.in
               ${PROJECT_BINARY_DIR}/${PRIMZAHLSUCHE_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/primzahlsuche.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${PRIMZAHLSUCHE_APP_ID}.metainfo.xml @ONLY)

# Who the Debian package names as its maintainer: the packager says so.
set(PRIMZAHLSUCHE_PACKAGE_MAINTAINER "Primzahlsuche contributors" CACHE STRING
    "The Debian package's maintainer, \"Name <address>\"")

if(UNIX AND NOT APPLE)
    install(FILES ${PROJECT_BINARY_DIR}/${PRIMZAHLSUCHE_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PROJECT_BINARY_DIR}/${PRIMZAHLSUCHE_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    # Manual pages and the changelog, compressed as distributions ship them.
    find_program(GZIP gzip)
    set(compressed)
    foreach(page man/primzahlsuche.1 man/de/primzahlsuche.1)
        configure_file(${PROJECT_SOURCE_DIR}/${page}.in ${PROJECT_BINARY_DIR}/${page} @ONLY)
        list(APPEND compressed ${page})
    endforeach()
    # The changelog is NEWS in the form Debian reads a changelog in.
    file(READ ${PROJECT_SOURCE_DIR}/NEWS news)
    string(REGEX REPLACE "^[^\n]*Primzahlsuche [^\n]*\n\n" "" changes "${news}")
    string(REGEX REPLACE "\n\nPrimzahlsuche .*" "" changes "${changes}")
    string(REGEX REPLACE "(^|\n)- " "\\1  * " changes "${changes}")
    # CMake has no calendar: the day of the week comes from date(1).
    execute_process(COMMAND date -u -d "${PRIMZAHLSUCHE_RELEASE_DATE}" -R
                    OUTPUT_VARIABLE release_day OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(WRITE ${PROJECT_BINARY_DIR}/changelog
         "primzahlsuche (${PROJECT_VERSION}) unstable; urgency=medium\n\n${changes}\n"
         " -- ${PRIMZAHLSUCHE_PACKAGE_MAINTAINER}  ${release_day}\n")
    list(APPEND compressed changelog)
    set(gzipped)
    foreach(file ${compressed})
        add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${file}.gz
            COMMAND ${GZIP} -9nc ${PROJECT_BINARY_DIR}/${file} > ${PROJECT_BINARY_DIR}/${file}.gz
            DEPENDS ${PROJECT_BINARY_DIR}/${file} VERBATIM)
        list(APPEND gzipped ${PROJECT_BINARY_DIR}/${file}.gz)
    endforeach()
    add_custom_target(compressed_documents ALL DEPENDS ${gzipped})
    install(FILES ${PROJECT_BINARY_DIR}/man/primzahlsuche.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${PROJECT_BINARY_DIR}/man/de/primzahlsuche.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)

    # The user's README with its screenshot beside it, the licence and the
    # changelog. AppStream takes screenshots only as web addresses, and the
    # program has no web home: the metainfo names none.
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/README.md ${PROJECT_SOURCE_DIR}/docs/window-run.png
                  ${PROJECT_BINARY_DIR}/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/copyright
            DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME primzahlsuche)
set(CPACK_PACKAGE_VENDOR Primzahlsuche)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${PRIMZAHLSUCHE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package's summary and description, in English as distributions show them.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sieve of Eratosthenes, step by step, for the classroom")
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Primzahlsuche shows the sieve of Eratosthenes at work, one step at a time:"
    "a grid of 20 x 20 numbers changes colour as the multiples of each prime are"
    "marked, the list of the primes found so far grows beside it, and a legend"
    "and a status bar explain the colours and figures. The range (10 to 32767),"
    "the window of 400 numbers shown and the time per step (0.1 to 5 seconds)"
    "can be chosen; a run can be paused, resumed and repeated."
    "."
    "All texts are German. Screen readers read the window through the desktop's"
    "accessibility bus.")
# Beyond the libraries it links: the platform plugins it shows its window
# with and the faces it chooses. Qt's German texts and its Wayland plugin
# help, but the program has German texts of its own and runs on X11 alone.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
include(CPack)
