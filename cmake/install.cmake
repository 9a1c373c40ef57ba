# SPDX-License-Identifier: GPL-3.0-or-later
# What an installation holds besides the programs: the desktop entry, the
# icon (src/app adds its PNG sizes), the AppStream data and a man page for
# each program. The Debian package (debian/, make package) installs exactly
# this.
configure_file(data/${STELLHOF_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/data/${STELLHOF_ID}.metainfo.xml @ONLY)
foreach(page stellhof stellhof-levels)
  configure_file(data/man/${page}.6 ${CMAKE_BINARY_DIR}/data/man/${page}.6 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/data/man/${page}.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
install(FILES data/${STELLHOF_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${STELLHOF_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_BINARY_DIR}/data/${STELLHOF_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
