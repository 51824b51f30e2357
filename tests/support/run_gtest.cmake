# Runs one test program for ctest:
#   cmake -DPROGRAM=<test program> -DNAME=<test name> -DTIMEOUT=<seconds> -P run_gtest.cmake
#
# A program that ends before GoogleTest has finished (a restart, a cancelled
# login or any other road through the program's exit routine, which ends the
# process with code 0) must not count as passed. GoogleTest's own protocol
# tells: it makes the file named by TEST_PREMATURE_EXIT_FILE when it starts and
# removes it when it is done; death-test children leave it alone. So the test
# passes only with exit code 0 and that file gone.
#
# Everything the program and its death-test children put in the temporary
# folder, the home folder and Qt's runtime folder goes under one folder of this
# run, removed at the end whatever happened.

foreach(var PROGRAM NAME TIMEOUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_gtest.cmake: ${var} is not set")
  endif()
endforeach()

if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(base "$ENV{TMPDIR}")
elseif(DEFINED ENV{TEMP} AND IS_DIRECTORY "$ENV{TEMP}")
  set(base "$ENV{TEMP}")
else()
  set(base "/tmp")
endif()
string(RANDOM LENGTH 8 suffix)
set(run "${base}/tollvane-${NAME}-${suffix}")
file(MAKE_DIRECTORY "${run}/tmp")
# Some tests drop to another user in a child: it must get through.
file(CHMOD "${run}" "${run}/tmp" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)

set(ENV{TMPDIR} "${run}/tmp")
set(ENV{TEMP} "${run}/tmp")
set(ENV{TMP} "${run}/tmp")
# A home of its own too: Qt's settings (the file dialog's QtProject.conf),
# caches and data go there and never into the real home. The runtime folder
# is private, as Qt wants it.
file(MAKE_DIRECTORY "${run}/home/.config" "${run}/home/.local/share" "${run}/home/.cache" "${run}/runtime")
file(CHMOD "${run}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{HOME} "${run}/home")
set(ENV{XDG_CONFIG_HOME} "${run}/home/.config")
set(ENV{XDG_DATA_HOME} "${run}/home/.local/share")
set(ENV{XDG_CACHE_HOME} "${run}/home/.cache")
set(ENV{XDG_RUNTIME_DIR} "${run}/runtime")
# Made here too, so a program that never reaches GoogleTest fails as well.
set(marker "${run}/premature-exit")
file(WRITE "${marker}" "")
set(ENV{TEST_PREMATURE_EXIT_FILE} "${marker}")

execute_process(COMMAND "${PROGRAM}" RESULT_VARIABLE rc TIMEOUT ${TIMEOUT})

if(EXISTS "${marker}")
  set(early TRUE)
else()
  set(early FALSE)
endif()
file(REMOVE_RECURSE "${run}")

if(early)
  message(FATAL_ERROR "${NAME} ended before GoogleTest finished (exit: ${rc}); "
                      "the last test started above is the one that ended it")
endif()
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "${NAME} failed (exit: ${rc})")
endif()
