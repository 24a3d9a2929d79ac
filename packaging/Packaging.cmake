# What the program installs besides itself, and its Debian package.

configure_file(${CMAKE_CURRENT_LIST_DIR}/primzahlsuche.desktop.in
               ${PROJECT_BINARY_DIR}/${PRIMZAHLSUCHE_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/primzahlsuche.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${PRIMZAHLSUCHE_APP_ID}.metainfo.xml @ONLY)

if(UNIX AND NOT APPLE)
    install(FILES ${PROJECT_BINARY_DIR}/${PRIMZAHLSUCHE_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PROJECT_BINARY_DIR}/${PRIMZAHLSUCHE_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    # The README with its screenshot. AppStream takes screenshots only as web
    # addresses, and the program has no web home: the metainfo names none.
    install(FILES ${PROJECT_SOURCE_DIR}/docs/window-run.png ${PROJECT_SOURCE_DIR}/README.md
            DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME primzahlsuche)
set(CPACK_PACKAGE_VENDOR Primzahlsuche)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "Primzahlsuche <primzahlsuche@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries it links: the platform plugins it shows its window
# with, the faces it chooses and Qt's German texts it loads.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-wayland, fonts-liberation, qt6-translations-l10n")
include(CPack)
