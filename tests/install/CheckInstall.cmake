# Installs the build under a fresh prefix, as a packager or a user would, and checks that the
# program (with the window program it becomes), the simulated unit, the desktop entry and its
# icon land where a Linux desktop looks for them, that desktop-file-validate accepts the entry,
# that the service template of a run without a window starts the installed program, is
# hardened (systemd-analyze security rates it 3.0 or lower, where the tool is installed) and
# that the manual page it names is installed.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<empty place> -P CheckInstall.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(entry "${PREFIX}/share/applications/zentrix.desktop")
foreach(path bin/zentrix libexec/zentrix/zentrix-window bin/kelvra-sim
        share/applications/zentrix.desktop share/icons/hicolor/128x128/apps/zentrix.png
        lib/systemd/system/zentrix@.service lib/sysusers.d/zentrix.conf
        share/man/man1/zentrix.1.gz share/man/man1/kelvra-sim.1.gz)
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

# The installed program finds the window program it becomes: asked to plot a file that is not
# there (on Qt's offscreen platform, without a display), the window program says so.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY QT_QPA_PLATFORM=offscreen
                        "${PREFIX}/bin/zentrix" --plot "${PREFIX}/none.txt" --plot-picture
                        "${PREFIX}/none.png"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT output MATCHES "Cannot open [^\n]*none.txt" OR output MATCHES "cannot be started")
  message(FATAL_ERROR "the installed zentrix does not become its window program:\n${output}")
endif()

# The service template: the installed program without a window on the instance's port, its
# options from the port's file, stopped by SIGTERM with time for the files to close, as a
# user in the serial ports' group.
set(unit "${PREFIX}/lib/systemd/system/zentrix@.service")
file(READ "${unit}" unit_text)
# The program it starts is the one installed under this prefix, whatever prefix was chosen.
string(FIND "${unit_text}" "\nExecStart=${PREFIX}/bin/zentrix --no-window $ZENTRIX_OPTIONS /dev/%I\n"
  exec_start)
if(exec_start EQUAL -1)
  message(FATAL_ERROR "the service template does not start ${PREFIX}/bin/zentrix:\n${unit_text}")
endif()
foreach(line
    "EnvironmentFile=-/etc/zentrix/%i.conf\n" "SupplementaryGroups=dialout\n"
    "StateDirectory=zentrix/%i\n" "Restart=on-failure\n" "KillSignal=SIGTERM\n"
    "TimeoutStopSec=[0-9]+\n" "Documentation=man:zentrix\\(1\\)\n"
    "RestartPreventExitStatus=2\n" "DevicePolicy=closed\n" "DeviceAllow=/dev/%I rw\n"
    "CapabilityBoundingSet=\n" "UMask=0027\n" "SystemCallFilter=@system-service\n")
  if(NOT unit_text MATCHES "${line}")
    message(FATAL_ERROR "the service template lacks '${line}':\n${unit_text}")
  endif()
endforeach()
if(unit_text MATCHES "DynamicUser=yes")
  message(FATAL_ERROR "the service template runs as a dynamic user, who cannot have the port")
endif()

# The exposure systemd-analyze gives the template: 3.0 ("OK") at most. It reads the unit file
# offline, so no systemd needs to run; the score is printed for the record.
find_program(SYSTEMD_ANALYZE systemd-analyze)
if(SYSTEMD_ANALYZE)
  execute_process(COMMAND "${SYSTEMD_ANALYZE}" security --offline=yes --no-pager --threshold=30
                          "${unit}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX MATCH "Overall exposure level[^\n]*" score "${output}")
  message(STATUS "systemd-analyze security: ${score}")
  if(NOT result EQUAL 0 OR score STREQUAL "")
    message(FATAL_ERROR "systemd-analyze security rates the service template above 3.0:\n${output}")
  endif()
else()
  message(STATUS "systemd-analyze is not installed: the service template's exposure is not rated")
endif()
