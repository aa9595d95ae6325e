# Installing the desktop game as a distribution expects it: the executable
# under bin/, its pictures and sounds under share/felbrook/ (found from the
# executable, so an unpacked package runs from any prefix), a menu entry,
# icons, AppStream metainfo and a manual page; and a Debian package of it all
# (`cpack` in the build folder; `./dev.sh package`).
if(EMSCRIPTEN OR FELBROOK_SHARED)
  return()
endif()
include(GNUInstallDirs)

set(FELBROOK_APP_ID org.felbrook.Felbrook)
set(FELBROOK_RELEASE_DATE 2026-12-23)
set(FELBROOK_HOMEPAGE "https://felbrook.example.org/" CACHE STRING "The game's home page, named in the metainfo and the package")
set(FELBROOK_SCREENSHOTS "${FELBROOK_HOMEPAGE}screenshots" CACHE STRING
  "Where docs/title.png and docs/game.png are published, for the metainfo")
set(FELBROOK_DATA_DIR ${CMAKE_INSTALL_DATADIR}/felbrook)
set(FELBROOK_MAN_ASSETS ${CMAKE_INSTALL_FULL_DATADIR}/felbrook/)

file(RELATIVE_PATH assets_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/felbrook)
target_compile_definitions(felbrook PRIVATE FELBROOK_ASSETS_FROM_BIN="${assets_from_bin}")
# The audio module, loaded after the first frame, under lib/felbrook/.
file(RELATIVE_PATH audio_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/felbrook/felbrook-audio.so)
target_compile_definitions(felbrook PRIVATE FELBROOK_AUDIO_FROM_BIN="${audio_from_bin}")

set(linux_dir ${CMAKE_CURRENT_LIST_DIR})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/icons)
configure_file(${linux_dir}/${FELBROOK_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/linux/${FELBROOK_APP_ID}.metainfo.xml @ONLY)
configure_file(${linux_dir}/felbrook.6.in ${CMAKE_BINARY_DIR}/linux/felbrook.6 @ONLY)

install(TARGETS felbrook RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS felbrook_audio LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/felbrook)
# The generator's two lists are for the tests, not the game. The atlas sets
# for 2 and 3 pixels per design unit (lossless WebP, 10 MB) go with the
# one-unit set, so the installed window is sharp at every scale.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${FELBROOK_DATA_DIR}
  PATTERN manifest.txt EXCLUDE PATTERN sounds.txt EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${linux_dir}/${FELBROOK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/linux/${FELBROOK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/linux/felbrook.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME felbrook)
set(CPACK_PACKAGE_VENDOR "The Felbrook developers")
set(CPACK_PACKAGE_CONTACT "The Felbrook developers <dev@felbrook.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game of coloured tips dragged across a board")
set(CPACK_PACKAGE_DESCRIPTION "Drag a tip across a 6 x 6 board: it exchanges places with every tip it\n\
passes. Groups of one colour clear, the tips above fall and new groups\n\
clear in chains. Stage quotas, obstruction tips, a prince and a queen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${FELBROOK_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
