# A bare-metal Arm build with the suite's ccfront as the compiler, which the command line names
# (-DCMAKE_C_COMPILER=.../bin/ccfront): ccfront links with its own start-up code and linker script.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER_ID GNU)
set(CMAKE_C_COMPILER_FORCED 1)
set(CMAKE_C_FLAGS_INIT "-mcpu=cortex-m3 -mthumb")
