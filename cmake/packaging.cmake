# What `cmake --install` lays out under the prefix and what `cpack -G DEB` packs of it.

install(TARGETS foundry recsheet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(FOUNDRY_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/foundry)
list(TRANSFORM FOUNDRY_DATA_FILES PREPEND ${PROJECT_SOURCE_DIR}/data/ OUTPUT_VARIABLE data_paths)
install(FILES ${data_paths} DESTINATION ${FOUNDRY_INSTALL_DATADIR})

# The programs look for their data in ../share/foundry beside their own folder; a layout
# that puts it elsewhere would install programs that cannot start.
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_BINDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
           OUTPUT_VARIABLE installed_bin)
cmake_path(ABSOLUTE_PATH FOUNDRY_INSTALL_DATADIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
           OUTPUT_VARIABLE installed_data)
cmake_path(RELATIVE_PATH installed_data BASE_DIRECTORY ${installed_bin})
if(NOT installed_data STREQUAL "../share/foundry")
  message(FATAL_ERROR "The data would be installed in ${installed_data} relative to the "
                      "programs, where they do not look: keep CMAKE_INSTALL_BINDIR and "
                      "CMAKE_INSTALL_DATADIR side by side under the prefix (bin, share).")
endif()

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual pages carry the project's version.
set(FOUNDRY_MAN_PAGES foundry.6 recsheet.6)
foreach(page IN LISTS FOUNDRY_MAN_PAGES)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.in ${PROJECT_BINARY_DIR}/man/${page} @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME foundry)
set(CPACK_PACKAGE_CONTACT "The FOUNDRY developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design aid for walking war machines of a tabletop war game")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "FOUNDRY builds walking war machines (mechs) of a tabletop war game by its"
  "fixed construction rules, in a text-mode forms program on an 80 by 25"
  "terminal. It keeps the ton and critical-slot budgets, spreads the armor and"
  "computes combat value and construction cost, always up to date on the main"
  "screen. Designs are kept in plain text files."
  ""
  "RECSHEET, started by FOUNDRY, prints a design's one-page record sheet to a"
  "file, a printer device or a command such as lp.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies (ncurses, cairo, libpaper, the C library) as the programs' own links need
# them, and the font the PDF sheets are set in, which is found at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
