# Shared build rules: every folder of our own code is one library made of the .cpp files in it.

# GCC 12 at -O3 reports standard string and algorithm code falsely (GCC bugs 105329, 106199).
set(ZENDRA_WARNINGS -Wall -Wextra -Wpedantic -Werror "$<$<CXX_COMPILER_ID:GNU>:-Wno-restrict;-Wno-stringop-overread;-Wno-stringop-overflow>")

# zendra_module(NAME DEPS lib...): library zendra_NAME from ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp.
function(zendra_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(zendra_${name} STATIC ${sources})
    target_include_directories(zendra_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(zendra_${name} PRIVATE ${ZENDRA_WARNINGS})
    target_link_libraries(zendra_${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(zendra_${name} INTERFACE)
    target_include_directories(zendra_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(zendra_${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
