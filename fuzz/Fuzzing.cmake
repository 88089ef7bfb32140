# Builds the fuzz targets with clang beside the main build and runs each
# for a short while as a test (label "fuzz"); any finding fails the test.
option(ARMTOUR_FUZZ "Build the fuzz targets with clang and run them as tests" ON)
if(NOT ARMTOUR_FUZZ)
  return()
endif()

find_program(ARMTOUR_FUZZ_CXX NAMES clang++-14 clang++)
if(ARMTOUR_FUZZ_CXX)
  execute_process(COMMAND ${ARMTOUR_FUZZ_CXX} -print-resource-dir OUTPUT_VARIABLE clang_resources
    OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
if(NOT ARMTOUR_FUZZ_CXX OR NOT EXISTS ${clang_resources}/lib/linux/libclang_rt.fuzzer-${CMAKE_SYSTEM_PROCESSOR}.a)
  message(FATAL_ERROR "The fuzz targets need clang and its libFuzzer (Debian packages clang and "
    "libclang-rt-14-dev, listed in packages.txt); or configure with -DARMTOUR_FUZZ=OFF")
endif()

include(ExternalProject)
set(fuzz_cache_args
  -DCMAKE_CXX_COMPILER:FILEPATH=${ARMTOUR_FUZZ_CXX}
  -DCMAKE_BUILD_TYPE:STRING=RelWithDebInfo
  -DARMTOUR_CORE_ALL_SOURCES:STRING=${ARMTOUR_CORE_ALL_SOURCES})
if(CMAKE_CXX_COMPILER_LAUNCHER)
  list(APPEND fuzz_cache_args -DCMAKE_CXX_COMPILER_LAUNCHER:STRING=${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
set(ARMTOUR_FUZZ_BINARY_DIR ${PROJECT_BINARY_DIR}/fuzz)
set(ARMTOUR_FUZZERS table_fuzzer picture_fuzzer tile_fuzzer midi_fuzzer)
list(TRANSFORM ARMTOUR_FUZZERS PREPEND ${ARMTOUR_FUZZ_BINARY_DIR}/ OUTPUT_VARIABLE fuzz_byproducts)
ExternalProject_Add(fuzzers
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/fuzz
  BINARY_DIR ${ARMTOUR_FUZZ_BINARY_DIR}
  CMAKE_GENERATOR Ninja
  CMAKE_CACHE_ARGS ${fuzz_cache_args}
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${fuzz_byproducts}
  INSTALL_COMMAND "")

# ARMTOUR_FUZZ_SECONDS in the environment lengthens the runs (default 20 s).
foreach(fuzzer IN LISTS ARMTOUR_FUZZERS)
  string(REGEX REPLACE "_fuzzer$" "" name ${fuzzer})
  add_test(NAME fuzz_${name} COMMAND bash ${PROJECT_SOURCE_DIR}/fuzz/run-fuzzer ${ARMTOUR_FUZZ_BINARY_DIR}/${fuzzer}
    ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name} ${PROJECT_BINARY_DIR}/fuzz-runs/${name})
  set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz)
endforeach()
