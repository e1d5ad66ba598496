# One engine module = one folder of sources = one static library "gh_<name>".
# Each module's tests live in tests/engine/<name>/ and build into "test_<name>", so a
# module can be built and tested on its own. A folder without sources yet is skipped.
#
# LIBS are part of the module's interface (their include paths reach whoever uses the
# module); PRIVATE_LIBS are used only inside it: their headers cannot be included from
# outside, though a static module still brings them to the final link.
function(gh_module name)
  cmake_parse_arguments(M "" "" "DEPS;LIBS;PRIVATE_LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" target ${name})
  add_library(gh_${target} STATIC ${srcs})
  target_include_directories(gh_${target} PUBLIC ${PROJECT_SOURCE_DIR})
  foreach(dep ${M_DEPS})
    if(TARGET ${dep})
      target_link_libraries(gh_${target} PUBLIC ${dep})
    endif()
  endforeach()
  target_link_libraries(gh_${target} PUBLIC ${M_LIBS})
  target_link_libraries(gh_${target} PRIVATE ${M_PRIVATE_LIBS})
endfunction()

# Tests of one module (or of the game): every .cpp of the folder in one executable.
function(gh_tests dir name)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  set(libs "")
  foreach(dep ${ARGN})
    if(TARGET ${dep})
      list(APPEND libs ${dep})
    endif()
  endforeach()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${libs} GTest::gtest GTest::gtest_main GTest::gmock)
  # Where the tests find the repository's assets. Not taken from __FILE__: a compiler cache
  # with a base folder (shared between checkouts) makes that path relative.
  target_compile_definitions(test_${name} PRIVATE GH_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_BINARY_DIR} PROPERTIES TIMEOUT 300)
endfunction()
