# The manual pages of the programs, installed by `cmake --install` and in the Debian package: the
# service template names zentrix(1) as its documentation.
include(GNUInstallDirs)
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)
set(ZENTRIX_MANUAL_PAGE_DIR ${CMAKE_CURRENT_LIST_DIR})

# A manual page made by help2man from the program's own --help, so that it always lists the
# options the program has; <program>.h2m gives the page's name line (the command, not the
# title --version shows) and the sections --help has no place for. The program is run by its
# bare name, as a user would, so that the usage line does not name the build folder; HOME is a
# literal ~ so that a folder the help names in the home reads as the reader's own rather than
# the builder's.
function(zentrix_manual_page program)
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${program}.1)
  set(extra ${ZENTRIX_MANUAL_PAGE_DIR}/${program}.h2m)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME --unset=XDG_CONFIG_HOME "HOME=~"
            "PATH=$<TARGET_FILE_DIR:${program}>:$ENV{PATH}"
            ${HELP2MAN} --no-info --include=${extra} ${ARGN} --output=${page} ${program}
    COMMAND ${GZIP} -9nf ${page}
    DEPENDS ${program} ${extra}
    COMMENT "Writing the manual page of ${program}"
    VERBATIM)
  add_custom_target(${program}-manual ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

zentrix_manual_page(zentrix)
# The simulated unit has no --version of its own: it is the program's.
zentrix_manual_page(kelvra-sim --version-string=${PROJECT_VERSION})
