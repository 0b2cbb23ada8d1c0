# Shared build rules: every folder of our own code is one library made of the .cpp files in it.

# GCC 12 at -O3 reports standard string and algorithm code falsely (GCC bugs 105329, 106199).
set(ZENDRA_WARNINGS -Wall -Wextra -Wpedantic -Werror "$<$<CXX_COMPILER_ID:GNU>:-Wno-restrict;-Wno-stringop-overread;-Wno-stringop-overflow>")

# The layer order, lowest first (one folder a line, # comments).
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/layers.txt ZENDRA_LAYERS REGEX "^[a-z]")
# render/ sits beside the layers: it may use engine only, and only app/ may use it.
set(ZENDRA_LAYER_render 0.5)
set(ZENDRA_LAYER_RANK 0)
foreach(layer ${ZENDRA_LAYERS})
  set(ZENDRA_LAYER_${layer} ${ZENDRA_LAYER_RANK})
  math(EXPR ZENDRA_LAYER_RANK "${ZENDRA_LAYER_RANK} + 1")
endforeach()

# A library of ours may link only libraries of lower layers.
function(zendra_check_deps name)
  if(NOT DEFINED ZENDRA_LAYER_${name})
    message(FATAL_ERROR "zendra_${name}: folder '${name}' is not in cmake/layers.txt")
  endif()
  foreach(dep ${ARGN})
    if(dep MATCHES "^zendra_(.+)$")
      set(d ${CMAKE_MATCH_1})
      if(NOT DEFINED ZENDRA_LAYER_${d})
        message(FATAL_ERROR "zendra_${name} links ${dep}, which is no layer")
      endif()
      if(NOT ZENDRA_LAYER_${d} LESS ZENDRA_LAYER_${name})
        message(FATAL_ERROR "zendra_${name} links ${dep} against the layer order (cmake/layers.txt)")
      endif()
    endif()
  endforeach()
endfunction()

# zendra_module(NAME DEPS lib...): library zendra_NAME from ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp.
function(zendra_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  zendra_check_deps(${name} ${ARG_DEPS})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(x ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${x})
  endforeach()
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
