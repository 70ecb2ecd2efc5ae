# Adds every immediate subfolder of the current source dir that has a CMakeLists.txt.
function(bg_add_child_dirs)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# A static library from every .cpp in the current folder.
# bg_add_library(NAME <target> [LIBS <libs...>] [PUBLIC_INCLUDE <dir>])
function(bg_add_library)
  cmake_parse_arguments(ARG "" "NAME;PUBLIC_INCLUDE" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${ARG_NAME} STATIC ${srcs})
    set(scope PUBLIC)
  else()
    add_library(${ARG_NAME} INTERFACE)
    set(scope INTERFACE)
  endif()
  if(ARG_PUBLIC_INCLUDE)
    target_include_directories(${ARG_NAME} ${scope} ${ARG_PUBLIC_INCLUDE})
  else()
    target_include_directories(${ARG_NAME} ${scope} ${PROJECT_SOURCE_DIR})
  endif()
  if(ARG_LIBS)
    target_link_libraries(${ARG_NAME} ${scope} ${ARG_LIBS})
  endif()
endfunction()

# One GoogleTest executable from every .cpp in the current folder, registered with ctest.
# bg_add_test_suite(NAME <target> [QT] [SERIAL] [LIBS <libs...>])
# QT: main() creates a QApplication on the offscreen platform.
# SERIAL: its tests run alone, for tests that measure real time.
function(bg_add_test_suite)
  cmake_parse_arguments(ARG "QT;SERIAL" "NAME" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${ARG_NAME} ${srcs})
  set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(ARG_QT)
    target_link_libraries(${ARG_NAME} PRIVATE test_main_qt)
  else()
    target_link_libraries(${ARG_NAME} PRIVATE test_main)
  endif()
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_compile_definitions(${ARG_NAME} PRIVATE
    BG_SOURCE_DIR="${PROJECT_SOURCE_DIR}" BG_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(serial FALSE)
  if(ARG_SERIAL)
    set(serial TRUE)
  endif()
  gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy" RUN_SERIAL ${serial})
endfunction()

# One benchmark executable per bench_*.cpp in the current folder (built, not run by ctest).
function(bg_add_benchmarks)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(NOT BG_BUILD_BENCHMARKS)
    return()
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench_*.cpp)
  foreach(src ${srcs})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    target_compile_definitions(${name} PRIVATE BG_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  endforeach()
endfunction()

# One libFuzzer target, fuzz_<name>, from the given sources, and a ctest test of
# the same name (label "fuzz") that runs it for BG_FUZZ_SECONDS over its seeds.
# bg_add_fuzz_target(NAME <name> SOURCES <files...> [LIBS <libs...>]
#                    [SEED_FILES <files...>] [OPTIONS <libFuzzer flags...>])
# Seeds: every file in tests/fuzz/corpus/<name>/ (which must exist), and the
# SEED_FILES, copied at configure time. What a run adds goes to the build tree.
function(bg_add_fuzz_target)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS;SEED_FILES;OPTIONS" ${ARGN})
  set(target fuzz_${ARG_NAME})
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${ARG_NAME})
  if(NOT IS_DIRECTORY ${seeds})
    message(FATAL_ERROR "fuzz target ${ARG_NAME}: no seed folder ${seeds}")
  endif()
  add_executable(${target} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_link_libraries(${target} PRIVATE fuzz_support ${ARG_LIBS})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_targets ${target})

  set(work ${CMAKE_BINARY_DIR}/fuzz/${ARG_NAME})
  file(MAKE_DIRECTORY ${work}/corpus ${work}/seeds)
  foreach(seed ${ARG_SEED_FILES})
    file(COPY ${seed} DESTINATION ${work}/seeds)
  endforeach()
  # The target's own flags, for scripts/fuzz.sh.
  list(JOIN ARG_OPTIONS " " options)
  file(WRITE ${work}/options "${options}\n")
  add_test(NAME ${target}
    COMMAND ${target} -max_total_time=${BG_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
            -print_final_stats=1 -artifact_prefix=${work}/ ${ARG_OPTIONS}
            ${work}/corpus ${seeds} ${work}/seeds)
  math(EXPR limit "${BG_FUZZ_SECONDS} + 120")
  set_tests_properties(${target} PROPERTIES LABELS fuzz TIMEOUT ${limit})
endfunction()
