# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Where dpkg-buildflags exists, the program is built with Debian's hardening
# flags (fortified functions, stack protector, immediate binding, read-only
# relocations), as a distribution's own build of it would be. Flags the
# builder gave (CXXFLAGS when the build was first configured, as
# dpkg-buildpackage gives them) are the builder's choice and win; a sanitizer
# or debug build has its own.
#
# AUTO decides anew at every configure, so that a build configured before
# dpkg-dev was installed takes the flags once it is; ON or OFF is the user's
# word and stays.
set(PRIMZAHLSUCHE_HARDENING AUTO CACHE STRING
    "Build with Debian's hardening flags (dpkg-buildflags): AUTO, ON or OFF")
set_property(CACHE PRIMZAHLSUCHE_HARDENING PROPERTY STRINGS AUTO ON OFF)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
set(harden ${PRIMZAHLSUCHE_HARDENING})
if(harden STREQUAL "AUTO")
    set(harden OFF)
    if(DPKG_BUILDFLAGS AND CMAKE_CXX_FLAGS STREQUAL "" AND NOT PRIMZAHLSUCHE_SANITIZE
       AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
        set(harden ON)
    endif()
endif()

if(harden)
    if(NOT DPKG_BUILDFLAGS)
        message(FATAL_ERROR "PRIMZAHLSUCHE_HARDENING needs dpkg-buildflags (dpkg-dev)")
    endif()
    # The hardening flags only: optimisation and debug information are the
    # build type's.
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    ${DPKG_BUILDFLAGS} --get ${kind}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        list(FILTER flags EXCLUDE REGEX "^-(g|O[0-9s]?)$")
        if(kind STREQUAL "LDFLAGS")
            add_link_options(${flags})
        else()
            add_compile_options(${flags})
        endif()
    endforeach()
endif()
