# hv_folder_sources(VAR folder...): every .cpp of the folders, found anew at
# each build so that adding a module needs no CMake edit.
function(hv_folder_sources out)
  set(result "")
  foreach(folder IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
    list(APPEND result ${found})
  endforeach()
  list(SORT result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# hv_add_library_if_sources(name folder... LIBS libs...): a static library of
# a folder's sources, made only once the folder holds any.
function(hv_add_folder_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;EXCLUDE;LIBS" ${ARGN})
  hv_folder_sources(srcs ${ARG_FOLDERS})
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${pattern}")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
endfunction()
