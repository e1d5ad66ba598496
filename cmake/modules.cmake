# One engine module = one folder of sources = one static library "gh_<name>".
# Each module's tests live in tests/engine/<name>/ and build into "test_<name>", so a
# module can be built and tested on its own. A module or test folder without sources is a
# configure error: a lost folder must not leave a module (or its tests) out of a green build.
#
# Dependencies are linked by name, so a module may name one declared after it; a name that is
# no target at all fails at link time instead of being dropped.
#
# LIBS are part of the module's interface (their include paths reach whoever uses the
# module); PRIVATE_LIBS are used only inside it: their headers cannot be included from
# outside, though a static module still brings them to the final link.
function(gh_module name)
  cmake_parse_arguments(M "" "" "DEPS;LIBS;PRIVATE_LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT srcs)
    message(FATAL_ERROR "engine module ${name}: no sources in ${CMAKE_CURRENT_SOURCE_DIR}/${name}")
  endif()
  string(REPLACE "/" "_" target ${name})
  add_library(gh_${target} STATIC ${srcs})
  target_include_directories(gh_${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(gh_${target} PUBLIC ${M_DEPS})
  target_link_libraries(gh_${target} PUBLIC ${M_LIBS})
  target_link_libraries(gh_${target} PRIVATE ${M_PRIVATE_LIBS})
endfunction()

# Tests of one module (or of the game): every .cpp of the folder in one executable.
function(gh_tests dir name)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    message(FATAL_ERROR "tests ${name}: no test sources in ${dir}")
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  # Where the tests find the repository's assets. Not taken from __FILE__: a compiler cache
  # with a base folder (shared between checkouts) makes that path relative.
  target_compile_definitions(test_${name} PRIVATE GH_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_BINARY_DIR} PROPERTIES TIMEOUT 300)
endfunction()
