# Run by `cmake --install`: the desktop entry names the program where it was
# installed, then the desktop's caches learn the entry and the file type
# (skipped when staging into DESTDIR or when the tools are missing).
set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(BG_INSTALLED_PROGRAM "${CMAKE_INSTALL_PREFIX}/bin/vostrelle-backgammon")
configure_file("${BG_DESKTOP_TEMPLATE}" "${prefix}/share/applications/vostrelle-backgammon.desktop" @ONLY)
message(STATUS "Installing: ${prefix}/share/applications/vostrelle-backgammon.desktop")
if("$ENV{DESTDIR}" STREQUAL "")
  find_program(update_mime update-mime-database)
  find_program(update_desktop update-desktop-database)
  if(update_mime)
    execute_process(COMMAND ${update_mime} "${prefix}/share/mime" RESULT_VARIABLE ignored OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(update_desktop)
    execute_process(COMMAND ${update_desktop} "${prefix}/share/applications" RESULT_VARIABLE ignored OUTPUT_QUIET
                    ERROR_QUIET)
  endif()
endif()
