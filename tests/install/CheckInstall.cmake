# Installs the build under a fresh prefix, as a packager or a user would, and checks that the
# program, the simulated unit, the desktop entry and its icon land where a Linux desktop looks
# for them, and that desktop-file-validate accepts the entry.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<empty place> -P CheckInstall.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(entry "${PREFIX}/share/applications/zentrix.desktop")
foreach(path bin/zentrix bin/kelvra-sim share/applications/zentrix.desktop
        share/icons/hicolor/128x128/apps/zentrix.png)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "cmake --install did not put ${path} under the prefix")
  endif()
endforeach()

# The entry starts the installed program and names the installed icon.
file(STRINGS "${entry}" exec_line REGEX "^Exec=")
file(STRINGS "${entry}" icon_line REGEX "^Icon=")
if(NOT exec_line STREQUAL "Exec=zentrix" OR NOT icon_line STREQUAL "Icon=zentrix")
  message(FATAL_ERROR "the entry does not name the installed program and icon: "
                      "'${exec_line}', '${icon_line}'")
endif()

find_program(VALIDATE desktop-file-validate)
if(NOT VALIDATE)
  message(FATAL_ERROR "desktop-file-validate is missing: install desktop-file-utils "
                      "(scripts/setup.sh does)")
endif()
execute_process(COMMAND "${VALIDATE}" "${entry}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate does not accept the entry:\n${output}")
endif()
