# Run by cpack between installing the files and packing them: turns the GNU layout that
# `cmake --install` makes into the one Debian gives a game. The programs move from
# /usr/bin to /usr/games, where ../share/foundry is still /usr/share/foundry; the licence
# becomes the machine-readable copyright file; the changelog and the lintian overrides are
# added; the compiler's notes are stripped as Debian's packaging tools strip them.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${root}/share/doc/${CPACK_PACKAGE_NAME})

file(MAKE_DIRECTORY ${root}/games)
foreach(program IN LISTS CPACK_FOUNDRY_PROGRAMS)
  file(RENAME ${root}/bin/${program} ${root}/games/${program})
  execute_process(COMMAND ${CPACK_FOUNDRY_STRIP} --remove-section=.comment
                          --remove-section=.note ${root}/games/${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(REMOVE_RECURSE ${root}/bin)
# The PDF printer stays in /usr/libexec/foundry, ../libexec/foundry from /usr/games too.
foreach(helper IN LISTS CPACK_FOUNDRY_HELPERS)
  execute_process(COMMAND ${CPACK_FOUNDRY_STRIP} --remove-section=.comment
                          --remove-section=.note ${root}/${helper}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()

file(REMOVE ${doc}/LICENSE)
file(COPY_FILE ${CPACK_FOUNDRY_DEBIAN_DIR}/copyright ${doc}/copyright)
file(COPY_FILE ${CPACK_FOUNDRY_DEBIAN_DIR}/changelog.Debian.gz ${doc}/changelog.Debian.gz)
file(MAKE_DIRECTORY ${root}/share/lintian/overrides)
file(COPY_FILE ${CPACK_FOUNDRY_DEBIAN_DIR}/lintian-overrides
     ${root}/share/lintian/overrides/${CPACK_PACKAGE_NAME})
