# The installation's toolchain folders: gcc/<target>/bin holds the GNU programs under their plain and
# prefixed names and the compiler proper (cc1, cc1plus, lto1); llvm/bin holds Clang, lld, the Clang
# tools and the LTO library. Both are links into Debian's cross toolchain and LLVM, made when CMake
# configures, so a fresh checkout's installation builds and runs like an installed one.
set(QUENMARK_GCC_TARGET arm-none-eabi CACHE STRING "Target triple of the cross GCC the installation links to")
set(QUENMARK_LLVM_DIR /usr/lib/llvm-14 CACHE PATH "LLVM installation the installation's llvm folder links to")

function(quenmark_link_tool target link)
  if(EXISTS ${target})
    file(CREATE_LINK ${target} ${link} SYMBOLIC)
  endif()
endfunction()

set(gcc_bin ${QUENMARK_INSTALL_DIR}/gcc/${QUENMARK_GCC_TARGET}/bin)
file(MAKE_DIRECTORY ${gcc_bin})
file(GLOB cross_programs /usr/bin/${QUENMARK_GCC_TARGET}-*)
foreach(program IN LISTS cross_programs)
  get_filename_component(name ${program} NAME)
  string(REPLACE "${QUENMARK_GCC_TARGET}-" "" plain ${name})
  quenmark_link_tool(${program} ${gcc_bin}/${name})
  quenmark_link_tool(${program} ${gcc_bin}/${plain})
endforeach()
find_program(QUENMARK_CROSS_GCC ${QUENMARK_GCC_TARGET}-gcc)
if(QUENMARK_CROSS_GCC)
  foreach(program cc1 cc1plus lto1 collect2 lto-wrapper)
    execute_process(COMMAND ${QUENMARK_CROSS_GCC} -print-prog-name=${program}
                    OUTPUT_VARIABLE location OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(IS_ABSOLUTE "${location}")
      quenmark_link_tool(${location} ${gcc_bin}/${program})
    endif()
  endforeach()
endif()

set(llvm_bin ${QUENMARK_INSTALL_DIR}/llvm/bin)
file(MAKE_DIRECTORY ${llvm_bin})
file(GLOB llvm_programs ${QUENMARK_LLVM_DIR}/bin/*)
foreach(program IN LISTS llvm_programs)
  get_filename_component(name ${program} NAME)
  quenmark_link_tool(${program} ${llvm_bin}/${name})
endforeach()
file(GLOB lto_libraries ${QUENMARK_LLVM_DIR}/lib/libLTO.so.*)
list(SORT lto_libraries)
if(lto_libraries)
  list(GET lto_libraries 0 lto_library)
  quenmark_link_tool(${lto_library} ${llvm_bin}/libLTO.so)
endif()

# The versions the programs report are those of the toolchain the installation links to.
if(QUENMARK_CROSS_GCC)
  execute_process(COMMAND ${QUENMARK_CROSS_GCC} -dumpfullversion OUTPUT_VARIABLE QUENMARK_GCC_VERSION
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
execute_process(COMMAND ${QUENMARK_LLVM_DIR}/bin/llvm-config --version OUTPUT_VARIABLE QUENMARK_LLVM_VERSION
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
