# What `cmake --install` lays out under the prefix (the GNU folders, for any prefix) and
# what `cpack -G DEB` packs of it (the same, given Debian's layout for a game by
# cmake/debian/layout.cmake: the programs in /usr/games, beside /usr/share as bin is).

install(TARGETS foundry recsheet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The PDF printer is started by recsheet only, never by a user: a program's own folder of
# helpers, where recsheet looks for it (../libexec/foundry from its own folder).
set(FOUNDRY_INSTALL_LIBEXECDIR ${CMAKE_INSTALL_LIBEXECDIR}/foundry)
install(TARGETS recsheet-pdf RUNTIME DESTINATION ${FOUNDRY_INSTALL_LIBEXECDIR})

set(FOUNDRY_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/foundry)
list(TRANSFORM FOUNDRY_DATA_FILES PREPEND ${PROJECT_SOURCE_DIR}/data/ OUTPUT_VARIABLE data_paths)
install(FILES ${data_paths} DESTINATION ${FOUNDRY_INSTALL_DATADIR})
list(TRANSFORM FOUNDRY_EXAMPLE_FILES PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE example_paths)
install(FILES ${example_paths} DESTINATION ${FOUNDRY_INSTALL_DATADIR}/examples)

# The programs look for their data in ../share/foundry beside their own folder; a layout
# that puts it elsewhere would install programs that cannot start. The package's
# /usr/games holds the same relation.
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_BINDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
           OUTPUT_VARIABLE installed_bin)
cmake_path(ABSOLUTE_PATH FOUNDRY_INSTALL_DATADIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
           OUTPUT_VARIABLE installed_data)
cmake_path(ABSOLUTE_PATH FOUNDRY_INSTALL_LIBEXECDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
           OUTPUT_VARIABLE installed_libexec)
cmake_path(RELATIVE_PATH installed_data BASE_DIRECTORY ${installed_bin})
cmake_path(RELATIVE_PATH installed_libexec BASE_DIRECTORY ${installed_bin})
if(NOT installed_data STREQUAL "../share/foundry" OR
   NOT installed_libexec STREQUAL "../libexec/foundry")
  message(FATAL_ERROR "The data or the PDF printer would be installed in ${installed_data} "
                      "and ${installed_libexec} relative to the programs, where they do not "
                      "look: keep CMAKE_INSTALL_BINDIR, CMAKE_INSTALL_LIBEXECDIR and "
                      "CMAKE_INSTALL_DATADIR side by side under the prefix (bin, libexec, share).")
endif()

# The README of the source tree is for its developers; a user of the installed programs
# gets one of their own.
install(FILES ${PROJECT_SOURCE_DIR}/doc/README.user DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME README)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual pages carry the project's version and are installed compressed, as Debian
# does: gzip -n leaves the name and time out, so the same page gives the same bytes.
find_program(GZIP gzip REQUIRED)
set(FOUNDRY_MAN_PAGES foundry.6 recsheet.6)
set(compressed_pages)
foreach(page IN LISTS FOUNDRY_MAN_PAGES)
  set(built ${PROJECT_BINARY_DIR}/man/${page})
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.in ${built} @ONLY)
  add_custom_command(OUTPUT ${built}.gz COMMAND ${GZIP} -9nkf ${built} DEPENDS ${built}
                     COMMENT "Compressing the manual page ${page}")
  list(APPEND compressed_pages ${built}.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${compressed_pages})
install(FILES ${compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package. No address of ours exists outside the project, so the maintainer is
# a role address under the reserved .invalid domain, which can never reach a stranger.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME foundry)
set(FOUNDRY_DEB_MAINTAINER "FOUNDRY maintainers <maintainers@foundry.invalid>")
set(CPACK_PACKAGE_CONTACT ${FOUNDRY_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${FOUNDRY_DEB_MAINTAINER})
# Packaged apart from the program's own releases: revision 1 of the upstream version.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(FOUNDRY_DEB_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design aid for walking war machines of a tabletop war game")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "FOUNDRY builds walking war machines (mechs) of a tabletop war game by its"
  "fixed construction rules, in a text-mode forms program on an 80 by 25"
  "terminal. It keeps the ton and critical-slot budgets, spreads the armor and"
  "computes combat value and construction cost, always up to date on the main"
  "screen. Designs are kept in plain text files."
  ""
  "RECSHEET, started by FOUNDRY, prints a design's one-page record sheet to a"
  "file, a printer device, a command such as lp, or a PDF.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies (ncurses, cairo, libpaper, the C library) as the programs' own links need
# them, and the font the PDF sheets are set in, which is found at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")

# The files only the package has, made at configure time; the layout script moves the
# programs to /usr/games and adds these.
set(debian_dir ${PROJECT_BINARY_DIR}/debian)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${debian_dir}/changelog @ONLY)
execute_process(COMMAND ${GZIP} -9nkf ${debian_dir}/changelog COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${debian_dir}/changelog.gz ${debian_dir}/changelog.Debian.gz)
# The copyright file in the machine-readable format, the licence text from LICENSE; Expat is
# that format's name for this MIT licence.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" holder "${licence}")
set(holder ${CMAKE_MATCH_1})
string(REGEX REPLACE "^MIT License\n+Copyright [^\n]*\n+" "" licence "${licence}")
string(STRIP "${licence}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " licence " ${licence}")
file(WRITE ${debian_dir}/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: foundry\n"
  "Upstream-Contact: ${FOUNDRY_DEB_MAINTAINER}\n\n"
  "Files: *\n"
  "Copyright: ${holder}\n"
  "License: Expat\n"
  "${licence}\n")
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/lintian-overrides
               ${debian_dir}/lintian-overrides COPYONLY)
set(CPACK_FOUNDRY_DEBIAN_DIR ${debian_dir})
set(CPACK_FOUNDRY_PROGRAMS foundry recsheet)
set(CPACK_FOUNDRY_HELPERS ${FOUNDRY_INSTALL_LIBEXECDIR}/recsheet-pdf)
set(CPACK_FOUNDRY_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian/layout.cmake)
include(CPack)
