# What a Debian system gets: the game, the level tool, the desktop entry, the
# icon, the AppStream data and a man page for each program; and how CPack
# makes the package (make package). The version is the project's.
set(STELLHOF_ID de.stellhof.Stellhof)
configure_file(data/${STELLHOF_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/data/${STELLHOF_ID}.metainfo.xml @ONLY)
foreach(page stellhof stellhof-levels)
  configure_file(data/man/${page}.6 ${CMAKE_BINARY_DIR}/data/man/${page}.6 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/data/man/${page}.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
install(FILES data/${STELLHOF_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${STELLHOF_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_BINARY_DIR}/data/${STELLHOF_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stellhof)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Stellhof developers <stellhof@stellhof.de>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sliding-block puzzle: get the red car out of the garage")
set(CPACK_PACKAGE_DESCRIPTION
    "Stellhof is a sliding-block puzzle with a German interface. A 6 x 6
parking garage holds up to 16 cars and trucks; drag them along their own axis
until the red car reaches the exit. 48 puzzles in five groups, undo, hints
and shortest solutions played back.

Das rote Auto soll zur Ausfahrt: ein Schiebepuzzle mit 48 Aufgaben in fünf
Spielstufen, mit Zugrücknahme, Zugvorschlag und vorgeführter kürzester Lösung.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://stellhof.de/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON) # Depends from the linked shared libraries
set(CPACK_STRIP_FILES ON)
find_program(DPKG dpkg)
if(DPKG)
  execute_process(COMMAND ${DPKG} --print-architecture OUTPUT_VARIABLE STELLHOF_DEB_ARCH
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(CPACK_DEBIAN_FILE_NAME "stellhof_${PROJECT_VERSION}_${STELLHOF_DEB_ARCH}.deb")
endif()
include(CPack)
