# Runs the cross build with one job limit shared with the host build: the one asked for, else
# CMAKE_BUILD_PARALLEL_LEVEL as it stands when the build runs, else one job per core.
if(NOT JOBS)
  set(JOBS "$ENV{CMAKE_BUILD_PARALLEL_LEVEL}")
endif()
if(NOT JOBS)
  set(JOBS ${CORES})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} -j ${JOBS} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the target library's build failed")
endif()
