# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by cpack on the package it has made. CPack's Debian generator gives
# the package's three members (debian-binary, control.tar.gz, data.tar.gz)
# the modes of the temporary files it packed, which the user's umask decides
# (0664 under Debian 13's 0002), so that the same sources gave other bytes
# for another user. Each member's mode is written as dpkg-deb writes it,
# 100644, in place; nothing else of the package changes.
file(WRITE "${CPACK_TOPLEVEL_DIRECTORY}/member-mode" "100644  ")
foreach(package ${CPACK_PACKAGE_FILES})
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    file(SIZE "${package}" size)
    # After the archive's magic "!<arch>\n", each member is a header of 60
    # characters (name 16, date 12, owner 6, group 6, mode 8, size 10, end 2)
    # and its data, padded to an even length.
    set(header 8)
    while(header LESS size)
        file(READ "${package}" fields OFFSET ${header} LIMIT 60)
        string(SUBSTRING "${fields}" 48 10 length)
        string(STRIP "${length}" length)
        if(NOT length MATCHES "^[0-9]+$")
            message(FATAL_ERROR "${package}: no archive member at byte ${header}")
        endif()
        math(EXPR mode "${header} + 40")
        execute_process(COMMAND dd "if=${CPACK_TOPLEVEL_DIRECTORY}/member-mode" "of=${package}"
                                bs=1 count=8 seek=${mode} conv=notrunc status=none
                        COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR header "${header} + 60 + ${length} + ${length} % 2")
    endwhile()
endforeach()
file(REMOVE "${CPACK_TOPLEVEL_DIRECTORY}/member-mode")
