# Build helpers shared by every layer, tool and plug-in folder.
#
# quenmark_layer(<name> [DEPS <targets>...] [TEST_DEPS <targets>...])
#   A static library quenmark_<name> from the *.cpp of the folder and of its
#   feature subfolders, plus one test program from every tests/*.cpp among them
#   and a benchmark program for each bench/*.cpp; both link TEST_DEPS besides
#   the library. Test data sits in tests/data; tests find it through
#   the QUENMARK_TEST_DATA definition. Files in data/ are installed in the
#   installation's bin/ folder.
# quenmark_program(<name> [DEPS <targets>...] [SOURCES <files>...])
#   A program placed in the installation's bin/ folder. A tool whose classes
#   want tests calls quenmark_layer(tool_<name>) in its folder too and gives
#   the program only its main.cpp.

set(QUENMARK_WARNINGS -Wall -Wextra)

# A layer's folder and its feature subfolders, at any depth: every folder below it except tests/,
# bench/, data/ and folders that are layers of their own (they hold a CMakeLists.txt).
function(quenmark_feature_folders dir out_var)
  set(result ${dir})
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${dir}/*)
  foreach(child IN LISTS children)
    get_filename_component(child_name ${child} NAME)
    if(IS_DIRECTORY ${child} AND NOT child_name MATCHES "^(tests|bench|data)$"
        AND NOT EXISTS ${child}/CMakeLists.txt)
      quenmark_feature_folders(${child} below)
      list(APPEND result ${below})
    endif()
  endforeach()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# The files matching each pattern (relative to a folder) in every folder of the list.
function(quenmark_glob_folders out_var folders)
  set(result)
  foreach(folder IN LISTS folders)
    foreach(pattern IN LISTS ARGN)
      file(GLOB found CONFIGURE_DEPENDS ${folder}/${pattern})
      list(APPEND result ${found})
    endforeach()
  endforeach()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# Test discovery hands its properties on flattened, so a list-valued ENVIRONMENT would keep only its
# first entry: each variable gets a property of its own (LeakSanitizer's options come from the test main).
function(quenmark_discover_tests test)
  gtest_discover_tests(${test} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen ENVIRONMENT_MODIFICATION LANG=set:C.UTF-8)
endfunction()

function(quenmark_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  quenmark_feature_folders(${CMAKE_CURRENT_SOURCE_DIR} folders)
  quenmark_glob_folders(sources "${folders}" *.cpp *.c)
  quenmark_glob_folders(headers "${folders}" *.h)
  # A tool folder's main.cpp belongs to its program, the rest of the folder to its library.
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(lib quenmark_${name})
  if(NOT sources)
    # A layer whose first sources have not landed yet still offers its dependencies.
    add_library(${lib} INTERFACE)
    target_include_directories(${lib} INTERFACE ${folders} ${PROJECT_SOURCE_DIR})
    target_link_libraries(${lib} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${lib} STATIC ${sources} ${headers})
  target_include_directories(${lib} PUBLIC ${folders} ${PROJECT_SOURCE_DIR})
  target_compile_options(${lib} PRIVATE ${QUENMARK_WARNINGS})
  target_link_libraries(${lib} PUBLIC ${ARG_DEPS})
  # Library objects carry no absolute paths, so ccache serves every checkout alike.
  target_compile_definitions(${lib} PUBLIC QT_NO_DEPRECATED_WARNINGS)

  # Installation files of the layer ("environment.xml" and the like) go beside the programs.
  quenmark_glob_folders(data_files "${folders}" data/*)
  foreach(data_file IN LISTS data_files)
    get_filename_component(data_name ${data_file} NAME)
    configure_file(${data_file} ${QUENMARK_BIN_DIR}/${data_name} COPYONLY)
  endforeach()

  quenmark_glob_folders(test_sources "${folders}" tests/*.cpp)
  if(test_sources)
    set(test quenmark_${name}_tests)
    add_executable(${test} ${test_sources})
    # Fixtures of one feature folder's tests serve the others' too.
    set(test_folders)
    foreach(folder IN LISTS folders)
      if(IS_DIRECTORY ${folder}/tests)
        list(APPEND test_folders ${folder}/tests)
      endif()
    endforeach()
    target_include_directories(${test} PRIVATE ${test_folders})
    target_compile_options(${test} PRIVATE ${QUENMARK_WARNINGS})
    target_link_libraries(${test} PRIVATE ${lib} ${ARG_TEST_DEPS} quenmark_testmain GTest::gmock)
    target_compile_definitions(${test} PRIVATE
      QUENMARK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      QUENMARK_INSTALL_DIR="${QUENMARK_INSTALL_DIR}"
      QUENMARK_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
      QUENMARK_TEST_BIN="${CMAKE_CURRENT_BINARY_DIR}")
    set_target_properties(${test} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    quenmark_discover_tests(${test})
  endif()

  # One program per benchmark file; a file without its own main gets the library's.
  quenmark_glob_folders(bench_sources "${folders}" bench/*.cpp)
  foreach(bench_source IN LISTS bench_sources)
    get_filename_component(bench_name ${bench_source} NAME_WE)
    set(bench quenmark_${name}_${bench_name})
    add_executable(${bench} ${bench_source})
    target_compile_options(${bench} PRIVATE ${QUENMARK_WARNINGS})
    target_link_libraries(${bench} PRIVATE ${lib} ${ARG_TEST_DEPS} benchmark::benchmark_main)
    target_compile_definitions(${bench} PRIVATE QUENMARK_TEST_BIN="${CMAKE_CURRENT_BINARY_DIR}"
      QUENMARK_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QUENMARK_INSTALL_DIR="${QUENMARK_INSTALL_DIR}")
    set_target_properties(${bench} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  endforeach()
endfunction()

function(quenmark_program name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QUENMARK_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUENMARK_BIN_DIR})
endfunction()

# quenmark_quick_start(<program>): a program that starts often (a compiler driver, a dump) names the
# C++ and C libraries and ICU before its other libraries. The dynamic loader looks each symbol of every
# library up in the order the program names them, and most of those are the C++ library's and ICU's
# references to themselves: named first, they are found at once instead of after QtCore and the rest.
# Only the order of the libraries changes, not which are loaded.
function(quenmark_quick_start name)
  find_library(QUENMARK_ICU_UC icuuc)
  find_library(QUENMARK_ICU_I18N icui18n)
  set(first -lstdc++ -l:libc.so.6)
  foreach(library IN ITEMS ${QUENMARK_ICU_UC} ${QUENMARK_ICU_I18N})
    if(library)
      list(APPEND first ${library})
    endif()
  endforeach()
  target_link_options(${name} PRIVATE LINKER:--push-state,--no-as-needed ${first} -l:libm.so.6 LINKER:--pop-state)
endfunction()

# quenmark_sc_provider(<name> <sources>...): a source-control provider plug-in with the host suffix
# in the installation's bin/ folder, where "scproviders.xml" names it, over the provider frame
# (plugins/scframe, defined after the plug-in folders that use it). Its tests, in its tests/ folder,
# run it through the IDE's own helpers and the real tool.
function(quenmark_sc_provider name)
  add_library(${name} MODULE ${ARGN})
  target_compile_options(${name} PRIVATE ${QUENMARK_WARNINGS})
  target_link_libraries(${name} PRIVATE quenmark_sc_frame ${CMAKE_DL_LIBS})
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so_x64"
    LIBRARY_OUTPUT_DIRECTORY ${QUENMARK_BIN_DIR} CXX_VISIBILITY_PRESET hidden)
  # The IDE's window tests drive it over the real tool.
  if(TARGET quenmark_ide_window_tests)
    add_dependencies(quenmark_ide_window_tests ${name})
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(tests)
    set(test quenmark_${name}_tests)
    add_executable(${test} ${tests})
    target_include_directories(${test} PRIVATE ${PROJECT_SOURCE_DIR}/plugins/scframe/tests ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_options(${test} PRIVATE ${QUENMARK_WARNINGS})
    target_link_libraries(${test} PRIVATE quenmark_ide quenmark_testmain GTest::gmock)
    target_compile_definitions(${test} PRIVATE QUENMARK_INSTALL_DIR="${QUENMARK_INSTALL_DIR}")
    set_target_properties(${test} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_dependencies(${test} ${name})
    quenmark_discover_tests(${test})
  endif()
endfunction()

include(GoogleTest)

# quenmark_symbol_archive(): the installation's "bin/symbols.sym" as part of every build, called once
# every program and plug-in is defined. Each of those in bin/ has its symbol file written as soon
# as it is linked, in parallel with the rest of the build, and a build redoes only those of what
# it relinked; the archive then files them all.
function(quenmark_symbol_archive)
  quenmark_collect_targets(targets ${PROJECT_SOURCE_DIR})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/symbols)
  set(symbol_files)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      get_target_property(directory ${target} RUNTIME_OUTPUT_DIRECTORY)
    elseif(type STREQUAL "MODULE_LIBRARY" OR type STREQUAL "SHARED_LIBRARY")
      get_target_property(directory ${target} LIBRARY_OUTPUT_DIRECTORY)
    else()
      continue()
    endif()
    if(NOT directory STREQUAL QUENMARK_BIN_DIR)
      continue()
    endif()
    set(symbol_file ${CMAKE_BINARY_DIR}/symbols/${target}.sym)
    add_custom_command(OUTPUT ${symbol_file}
      COMMAND symbolmake -module ${symbol_file} $<TARGET_FILE:${target}>
      DEPENDS ${target} symbolmake
      COMMENT "Writing the symbols of ${target}" VERBATIM)
    list(APPEND symbol_files ${symbol_file})
  endforeach()
  add_custom_command(OUTPUT ${QUENMARK_BIN_DIR}/symbols.sym
    COMMAND symbolmake ${QUENMARK_BIN_DIR}/symbols.sym ${symbol_files}
    DEPENDS ${symbol_files} symbolmake
    COMMENT "Writing ${QUENMARK_BIN_DIR}/symbols.sym" VERBATIM)
  add_custom_target(symbol-archive ALL DEPENDS ${QUENMARK_BIN_DIR}/symbols.sym)
endfunction()

# Every target defined in the directory and below it, into the variable named by result.
function(quenmark_collect_targets result directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    quenmark_collect_targets(below ${subdirectory})
    list(APPEND targets ${below})
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()

# quenmark_window_tests(<name>)
#   Widget tests that need a GUI application, from the folder's tests/window/*.cpp and every
#   <feature>/tests/window/*.cpp, in a program of their own (quenmark_<name>_window_tests) beside
#   the layer's tests.
function(quenmark_window_tests name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/window/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/*/tests/window/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(test quenmark_${name}_window_tests)
  add_executable(${test} ${sources})
  target_compile_options(${test} PRIVATE ${QUENMARK_WARNINGS})
  target_link_libraries(${test} PRIVATE quenmark_${name} Qt5::Test quenmark_testmain quenmark_testmain_widgets
    GTest::gmock)
  target_compile_definitions(${test} PRIVATE QUENMARK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUENMARK_INSTALL_DIR="${QUENMARK_INSTALL_DIR}")
  set_target_properties(${test} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  quenmark_discover_tests(${test})
endfunction()

# quenmark_plugin_module(<name> <frame> <sources>...): a plug-in library over its frame, with the
# host suffix, in the installation's bin/ folder; only its entry points are exported.
function(quenmark_plugin_module name frame)
  add_library(${name} MODULE ${ARGN})
  target_compile_options(${name} PRIVATE ${QUENMARK_WARNINGS})
  target_link_libraries(${name} PRIVATE ${frame})
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so_x64"
    LIBRARY_OUTPUT_DIRECTORY ${QUENMARK_BIN_DIR} CXX_VISIBILITY_PRESET hidden)
endfunction()

# quenmark_probe_plugin(<name> <sources>...): a probe plug-in library with the host suffix in the
# installation's bin/ folder, where the plug-in targets' "$(CorvelDir)/bin/<name>$(HostDLL)" leads.
function(quenmark_probe_plugin name)
  # The frame (plugins/probeframe) is defined after the plug-in folders that use it.
  quenmark_plugin_module(${name} quenmark_probe_frame ${ARGN})
  if(TARGET quenmark_target_tests)
    add_dependencies(quenmark_target_tests ${name})
  endif()
endfunction()

# quenmark_import_plugin(<name> <sources>...): a project-import plug-in in the installation's bin/
# folder, where the host's "$(CorvelDir)/bin/<name>$(HostDLL)" leads. Its tests (tests/*.cpp) load
# the installed plug-in over the host's helper object and build what it imported.
function(quenmark_import_plugin name)
  # The frame (plugins/importframe) is defined after the plug-in folders that use it.
  quenmark_plugin_module(${name} quenmark_import_frame ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT test_sources)
    return()
  endif()
  set(test quenmark_${name}_tests)
  add_executable(${test} ${test_sources})
  target_include_directories(${test} PRIVATE ${PROJECT_SOURCE_DIR}/plugins/importframe/tests)
  target_compile_options(${test} PRIVATE ${QUENMARK_WARNINGS})
  target_link_libraries(${test} PRIVATE quenmark_import_plugin_testhost quenmark_testmain GTest::gmock)
  target_compile_definitions(${test} PRIVATE QUENMARK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUENMARK_INSTALL_DIR="${QUENMARK_INSTALL_DIR}" QUENMARK_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  set_target_properties(${test} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # The build of what was imported runs these besides tembrel.
  add_dependencies(${test} ${name} tembrel ulbrac simmemory ldmake fileremove)
  quenmark_discover_tests(${test})
endfunction()
