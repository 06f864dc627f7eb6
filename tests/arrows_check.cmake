# Builds each probe of the layer arrows and checks its outcome: a probe marked "fails" must stop
# because its header cannot be found, one marked "builds" must build.
#   cmake -D BUILD_DIR=... -D PROBES="target|header|fails,..." -P arrows_check.cmake
set(failures "")
string(REPLACE "," ";" probes "${PROBES}")
foreach(probe ${probes})
  string(REPLACE "|" ";" fields "${probe}")
  list(GET fields 0 target)
  list(GET fields 1 header)
  list(GET fields 2 expected)
  # The compiler's messages in English whatever the caller's locale: the check reads them.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "builds" AND NOT status EQUAL 0)
    list(APPEND failures "${target} (${header}) should build:\n${output}")
  elseif(expected STREQUAL "fails")
    string(FIND "${output}" "${header}: No such file or directory" missing)
    if(status EQUAL 0)
      list(APPEND failures "${target} (${header}) built, but its layer should not see that header")
    elseif(missing EQUAL -1)
      list(APPEND failures "${target} (${header}) failed for another reason:\n${output}")
    endif()
  endif()
endforeach()
if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${failures}")
endif()
