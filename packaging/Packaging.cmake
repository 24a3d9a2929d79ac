# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What the program installs besides itself, and its Debian package.

# Its section, relations, summary and description are those of
# packaging/debian/control, so that a package made here and one a
# distribution builds from that directory agree.
file(READ ${CMAKE_CURRENT_LIST_DIR}/debian/control control)
function(control_field name variable)
    if(NOT control MATCHES "\n${name}: ([^\n]*)")
        message(FATAL_ERROR "packaging/debian/control has no ${name} field")
    endif()
    # Substitution variables are dh's: cpack finds the libraries itself.
    string(REGEX REPLACE "\\$\\{[^}]*\\}, " "" value "${CMAKE_MATCH_1}")
    set(${variable} "${value}" PARENT_SCOPE)
endfunction()

# Folders an install or the package makes get the modes distributions ship,
# not those the user's umask would give (0775 under Debian 13's 0002).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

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
    # The window's digit picture as the application's icon (tools/make_icon.py).
    install(DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

    # Manual pages and the changelog, compressed as distributions ship them.
    # They are made when CMake runs, so that a package made right after a
    # change of its maintainer names the new one in its changelog too.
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
    find_program(GZIP gzip REQUIRED)
    foreach(file ${compressed})
        execute_process(COMMAND ${GZIP} -9nc ${PROJECT_BINARY_DIR}/${file}
                        OUTPUT_FILE ${PROJECT_BINARY_DIR}/${file}.gz COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    install(FILES ${PROJECT_BINARY_DIR}/man/primzahlsuche.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${PROJECT_BINARY_DIR}/man/de/primzahlsuche.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)

    # The user's README with its screenshot beside it, the licence and the
    # changelog. AppStream takes screenshots only as web addresses, and the
    # web home holds none yet: the metainfo names none.
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/README.md ${PROJECT_SOURCE_DIR}/docs/window-run.png
                  ${PROJECT_BINARY_DIR}/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/copyright
            DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME primzahlsuche)
set(CPACK_PACKAGE_VENDOR Primzahlsuche)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${PRIMZAHLSUCHE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped as dh_strip strips, with lintian's overrides beside it.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/cpack_staged.cmake)
# The archive's members get the modes dpkg-deb gives them, whatever the umask.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/cpack_packed.cmake)
set(CPACK_STRIP ${CMAKE_STRIP})
set(CPACK_LINTIAN_OVERRIDES ${CMAKE_CURRENT_LIST_DIR}/debian/primzahlsuche.lintian-overrides)
# The same sources give the same package: its files' times are the release
# day in NEWS unless SOURCE_DATE_EPOCH says otherwise.
execute_process(COMMAND date -u -d "${PRIMZAHLSUCHE_RELEASE_DATE}" +%s
                OUTPUT_VARIABLE PRIMZAHLSUCHE_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/cpack_options.cmake.in
               ${PROJECT_BINARY_DIR}/cpack_options.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack_options.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
control_field(Section CPACK_DEBIAN_PACKAGE_SECTION)
control_field(Depends CPACK_DEBIAN_PACKAGE_DEPENDS)
control_field(Recommends CPACK_DEBIAN_PACKAGE_RECOMMENDS)
control_field(Description CPACK_PACKAGE_DESCRIPTION_SUMMARY)
string(REGEX MATCH "\nDescription: [^\n]*\n(( [^\n]*\n?)*)" description "${control}")
string(REGEX REPLACE "(^|\n) " "\\1" description "${CMAKE_MATCH_1}")
string(STRIP "${description}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
