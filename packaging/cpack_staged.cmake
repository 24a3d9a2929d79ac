# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by cpack on the staged files before it packs them: what dh_strip and
# dh_lintian do in a Debian build of the source, so that both give the same
# package. The program and its sound module lose their symbols and the
# sections no one reads at run time (the compilers' names, notes); lintian's
# overrides go where it looks.
file(GLOB_RECURSE modules "${CPACK_TEMPORARY_DIRECTORY}/*/lib/primzahlsuche/modules/*.so")
foreach(module ${modules})
    execute_process(COMMAND "${CPACK_STRIP}" --remove-section=.comment --remove-section=.note
                            --strip-unneeded "${module}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_DIRECTORY}/*/bin/primzahlsuche")
foreach(program ${programs})
    execute_process(COMMAND "${CPACK_STRIP}" --remove-section=.comment --remove-section=.note
                            --strip-unneeded "${program}" COMMAND_ERROR_IS_FATAL ANY)
    cmake_path(GET program PARENT_PATH bin)
    cmake_path(GET bin PARENT_PATH prefix)
    file(MAKE_DIRECTORY "${prefix}/share/lintian/overrides")
    # A package cpack makes has no Debian changelog of its own: the
    # paragraphs about one are left out.
    file(READ "${CPACK_LINTIAN_OVERRIDES}" overrides)
    string(REPLACE "\n\n" ";" overrides "${overrides}")
    list(FILTER overrides EXCLUDE REGEX "changelog\\.Debian")
    list(JOIN overrides "\n\n" overrides)
    string(STRIP "${overrides}" overrides)
    file(WRITE "${prefix}/share/lintian/overrides/primzahlsuche" "${overrides}\n")
    # Written here, not installed: their modes would be the umask's.
    file(CHMOD "${prefix}/share/lintian" "${prefix}/share/lintian/overrides"
         DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                               WORLD_READ WORLD_EXECUTE)
    file(CHMOD "${prefix}/share/lintian/overrides/primzahlsuche"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
