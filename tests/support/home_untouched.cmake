# Runs one test program through run_gtest.cmake with the home folder pointed at
# an empty folder (and no XDG folders named), and fails when anything appears
# in it: a test writes nothing outside its run folder.
#   cmake -DPROGRAM=<test program> -DNAME=<test name> -DTIMEOUT=<seconds> -DRUNNER=<run_gtest.cmake> -P home_untouched.cmake

foreach(var PROGRAM NAME TIMEOUT RUNNER)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "home_untouched.cmake: ${var} is not set")
  endif()
endforeach()

if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(base "$ENV{TMPDIR}")
else()
  set(base "/tmp")
endif()
string(RANDOM LENGTH 8 suffix)
set(home "${base}/tollvane-${NAME}-home-${suffix}")
file(MAKE_DIRECTORY "${home}")
set(ENV{HOME} "${home}")
foreach(var XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR)
  unset(ENV{${var}})
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" -DPROGRAM=${PROGRAM} -DNAME=${NAME} -DTIMEOUT=${TIMEOUT} -P "${RUNNER}"
                RESULT_VARIABLE rc)
file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE "${home}" "${home}/*")
file(REMOVE_RECURSE "${home}")

if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "${NAME}: the test program failed (${rc})")
endif()
if(left)
  message(FATAL_ERROR "${NAME}: the tests wrote into the home folder: ${left}")
endif()
