# Settings of the browser build (WebAssembly through emscripten), included before any target.
set(GH_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(GH_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(GH_SANITIZE OFF CACHE BOOL "" FORCE)

# The game reports a damaged scene file or save through exceptions it catches.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The web toolchain's standard library may lack <coroutine> (it has only the experimental one).
include(CheckIncludeFileCXX)
set(CMAKE_REQUIRED_FLAGS "-std=c++20")
check_include_file_cxx(coroutine GH_HAVE_COROUTINE_HEADER)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT GH_HAVE_COROUTINE_HEADER)
  include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/include)
endif()

# nlohmann/json is header-only: scripts/web.sh copies the headers into GH_WEB_JSON_INCLUDE, so
# that no folder of the build machine's own headers reaches the WebAssembly compiler.
if(NOT GH_WEB_JSON_INCLUDE)
  message(FATAL_ERROR "GH_WEB_JSON_INCLUDE: the folder holding nlohmann/json.hpp for the web build")
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${GH_WEB_JSON_INCLUDE})
