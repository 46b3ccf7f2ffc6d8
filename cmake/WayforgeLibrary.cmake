# The layers that hold type registrations run by static initialisation: every link to them
# keeps all their objects (a link must use the same feature everywhere, so it is wrapped here).
set(WAYFORGE_WHOLE_LAYERS game mflect)

function(wayforge_wrap_layers out)
  set(result)
  foreach(lib IN LISTS ARGN)
    if(lib IN_LIST WAYFORGE_WHOLE_LAYERS)
      list(APPEND result "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    else()
      list(APPEND result ${lib})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# wayforge_layer(<name> <folder> [INCLUDE_ROOT <folder>] [EXCLUDE <regex>...] [DEPS <targets>...])
# One static library per layer, made of every source below <folder>, so that adding a file
# needs no edit here. Its headers are included by their path below the include root (the
# project root unless given); scripts/check-layers makes sure that a layer includes only its
# own headers and those of the layers it depends on.
function(wayforge_layer name folder)
  cmake_parse_arguments(ARG "" "INCLUDE_ROOT" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.c)
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    # An empty layer still exists so that the layers above can link it.
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty_layer.cpp)
  endif()
  if(NOT ARG_INCLUDE_ROOT)
    set(ARG_INCLUDE_ROOT ${PROJECT_SOURCE_DIR})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${ARG_INCLUDE_ROOT})
  wayforge_wrap_layers(deps ${ARG_DEPS})
  target_link_libraries(${name} PUBLIC wayforge_flags ${deps})
endfunction()

# Links the given layers (and, through them, every layer below) into an executable.
function(wayforge_link_layers target)
  wayforge_wrap_layers(libs ${ARGN})
  target_link_libraries(${target} PRIVATE ${libs})
endfunction()
