# Install rules and the Debian package. The programs go to <prefix>/bin; the help, the default
# report templates and the icon to <prefix>/share. An installed program finds its share/kemsys
# beside bin/ and keeps settings and data under the user's XDG directories, never under the prefix.
include(GNUInstallDirs)

install(TARGETS kemsys kemsys-cli kem-recorder-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/resources/help/KEMSys.html DESTINATION ${CMAKE_INSTALL_DATADIR}/kemsys)
if(EXISTS ${CMAKE_SOURCE_DIR}/resources/reports)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/reports/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kemsys/Reports)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/kemsys.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/kemsys.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/kemsys-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME kemsys.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kemsys)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kemsys)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "KEMSys developers <kemsys@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Office workstation of a vehicle parameter registration system")
set(CPACK_PACKAGE_DESCRIPTION "Issues orders to vehicle recorders over a serial link, reads their \
carriers back, decodes fuel, speed and distance, finds refuels and drains, and keeps orders, \
statistics and reports in an embedded or shared Firebird database.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the library scan cannot see them: the Qt SQL driver for Firebird, the
# embedded engine, the platform plugins and the fonts a Cyrillic interface needs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-ibase, libfbclient2, firebird3.0-server-core, qt6-qpa-plugins, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "firebird3.0-utils, firebird3.0-server")
set(CPACK_STRIP_FILES ON)
include(CPack)
