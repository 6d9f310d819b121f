# Warnings for our own code; third-party headers come in as SYSTEM so they stay quiet.
add_library(brisel_warnings INTERFACE)
target_compile_options(brisel_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror)
# GCC 12 reports impossible overlapping copies inside std::string at -O2 and above (a known false
# positive of its -Wrestrict); it says nothing about our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(brisel_warnings INTERFACE -Wno-restrict)
endif()

add_library(brisel_sanitizers INTERFACE)
if(BRISEL_SANITIZE AND BRISEL_SANITIZE_THREAD)
  message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer; choose one")
endif()
if(BRISEL_SANITIZE_THREAD)
  target_compile_options(brisel_sanitizers INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(brisel_sanitizers INTERFACE -fsanitize=thread)
endif()
if(BRISEL_SANITIZE)
  target_compile_options(brisel_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(brisel_sanitizers INTERFACE -fsanitize=address,undefined)
endif()

# brisel_sources(<var> <dir>...): every .cpp under the given folders.
function(brisel_sources out)
  set(all "")
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()
