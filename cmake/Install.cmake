# What `cmake --install` puts where (GNUInstallDirs), and the files a desktop expects: the launcher
# entry, the icon in the hicolor sizes, the AppStream metainfo and a manual page made from --help.

install(TARGETS zintaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The game finds this folder from its own place: <prefix>/bin/../share/zintaro.
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zintaro)
install(FILES dist/com.zintaro.Zintaro.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/com.zintaro.Zintaro.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon is drawn by the game's own painter at build time.
add_executable(zintaro_icons tools/icons/make_icons.cpp)
target_compile_options(zintaro_icons PRIVATE ${ZINTARO_WARNINGS})
target_link_libraries(zintaro_icons PRIVATE zintaro_game)
set(ZINTARO_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
add_custom_command(OUTPUT ${ZINTARO_ICON_DIR}/hicolor/512x512/apps/zintaro.png
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy $<TARGET_FILE:zintaro_icons> ${ZINTARO_ICON_DIR}
    DEPENDS zintaro_icons
    COMMENT "Drawing the desktop icon")
set(ZINTARO_MAN_PAGE ${PROJECT_BINARY_DIR}/man/zintaro.6)
add_custom_command(OUTPUT ${ZINTARO_MAN_PAGE}
    COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:zintaro> -DOUT=${ZINTARO_MAN_PAGE}
            -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    DEPENDS zintaro ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    COMMENT "Writing the manual page from --help")
add_custom_target(zintaro_desktop_files ALL DEPENDS ${ZINTARO_ICON_DIR}/hicolor/512x512/apps/zintaro.png ${ZINTARO_MAN_PAGE})
install(DIRECTORY ${ZINTARO_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${ZINTARO_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# `cmake --build build --target uninstall` removes what the last install wrote.
add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt -P ${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake
    COMMENT "Removing the installed files")
