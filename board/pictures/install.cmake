# The program's icon where desktop environments look for it: the two images of the board's window
# icon, written at build time by a small tool from the same drawing, and a desktop entry that
# names them.
qt_add_executable(morvalistre_iconexport ${CMAKE_CURRENT_LIST_DIR}/export/iconexport.cpp)
target_link_libraries(morvalistre_iconexport PRIVATE morvalistre_lib)

set(morvalistre_icon_dir ${CMAKE_BINARY_DIR}/icons)
set(morvalistre_icon_sizes 16x16 32x32)
list(TRANSFORM morvalistre_icon_sizes APPEND /morvalistre.png OUTPUT_VARIABLE morvalistre_icon_files)
list(TRANSFORM morvalistre_icon_files PREPEND ${morvalistre_icon_dir}/)
add_custom_command(OUTPUT ${morvalistre_icon_files}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:morvalistre_iconexport> ${morvalistre_icon_dir}
  DEPENDS morvalistre_iconexport
  COMMENT "Writing the program's icon images"
  VERBATIM)
add_custom_target(morvalistre_icons ALL DEPENDS ${morvalistre_icon_files})

if(UNIX AND NOT APPLE)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/export/morvalistre.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size IN LISTS morvalistre_icon_sizes)
    install(FILES ${morvalistre_icon_dir}/${size}/morvalistre.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
  endforeach()
  add_test(NAME install_desktop_entry
           COMMAND ${CMAKE_COMMAND} -Dbuild=${CMAKE_BINARY_DIR} -Dprefix=${CMAKE_BINARY_DIR}/install-check
                   -P ${CMAKE_CURRENT_LIST_DIR}/export/checkinstall.cmake)
endif()
