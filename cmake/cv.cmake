# Shared build settings and helpers for every folder.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

set(CV_WARNINGS -Wall -Wextra)

if(CV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzzing (clang only): every file is built with libFuzzer's coverage and the
# sanitizers, so that the fuzz targets of fuzz/ see the code they reach.
option(CV_FUZZ "Build the libFuzzer targets of fuzz/ (clang)" OFF)
if(CV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES Clang)
    message(FATAL_ERROR "CV_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                      -fsanitize-ignorelist=${CMAKE_SOURCE_DIR}/fuzz/sanitizer-ignorelist.txt)
  add_link_options(-fsanitize=address,undefined)
endif()

# cv_library(<target> [DEPS <targets...>] [SOURCES <extra sources...>])
# A static library of every .cpp/.c file of the calling folder (not recursive).
function(cv_library target)
  cmake_parse_arguments(CV "" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  add_library(${target} STATIC ${srcs} ${CV_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${CV_WARNINGS}>)
  target_compile_definitions(${target} PUBLIC CV_RESOURCE_DIR="${CV_RESOURCE_DIR}")
  if(CV_DEPS)
    target_link_libraries(${target} PUBLIC ${CV_DEPS})
  endif()
endfunction()

# cv_test(<target> LIBS <targets...> [SOURCES <extra sources...>] [TIMEOUT <seconds>])
# A GoogleTest binary of every .cpp file of the calling folder, registered with ctest.
function(cv_test target)
  cmake_parse_arguments(CV "" "TIMEOUT" "LIBS;SOURCES" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${srcs} ${CV_SOURCES})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${CV_WARNINGS})
  target_compile_definitions(${target} PRIVATE CV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
                                               CV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_libraries(${target} PRIVATE ${CV_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  # Each test's limit (120 s unless the folder says otherwise); sanitized
  # debug builds run the whole-app tests many times slower.
  set(test_timeout 120)
  if(CV_TIMEOUT)
    set(test_timeout ${CV_TIMEOUT})
  endif()
  if(CV_SANITIZE)
    math(EXPR test_timeout "${test_timeout} * 5")
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${test_timeout})
endfunction()
