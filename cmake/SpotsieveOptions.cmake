# SPDX-License-Identifier: GPL-3.0-or-later
# Warning and sanitizer settings as interface targets; every target of the
# project links them PRIVATE.
add_library(spotsieve_warnings INTERFACE)
target_compile_options(spotsieve_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                                                 # designated initializers may leave members at their defaults
                                                 -Wno-missing-field-initializers)
# GCC 12 at -O3 warns of overlaps and overflows inside libstdc++'s own
# string and vector code that cannot happen (GCC bug 105329 and its kin);
# the Release build keeps warnings as errors without them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(spotsieve_warnings INTERFACE $<$<CONFIG:Release>:-Wno-restrict -Wno-stringop-overflow>)
endif()
if(SPOTSIEVE_WERROR)
  target_compile_options(spotsieve_warnings INTERFACE -Werror)
endif()

add_library(spotsieve_sanitizers INTERFACE)
if(SPOTSIEVE_SANITIZE)
  # GCC 12's flow analysis under the sanitizers' instrumentation reports
  # libstdc++'s own std::regex and std::function state as maybe used
  # uninitialised; the normal build keeps the warning for our code.
  target_compile_options(spotsieve_sanitizers INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                                                        $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
  target_link_options(spotsieve_sanitizers INTERFACE -fsanitize=address,undefined)
endif()

add_library(spotsieve_options INTERFACE)
target_link_libraries(spotsieve_options INTERFACE spotsieve_warnings spotsieve_sanitizers)

# add_spotsieve_library(name SOURCES ... LIBS ...): a static library of the core
# whose headers are included as "folder/File.h" from src/.
function(add_spotsieve_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE spotsieve_options)
  set_property(GLOBAL APPEND PROPERTY SPOTSIEVE_LIBRARIES ${name})
endfunction()

# The libraries a library links, directly or through others (ours only).
function(spotsieve_linked_closure target out)
  get_property(ours GLOBAL PROPERTY SPOTSIEVE_LIBRARIES)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo current)
    get_target_property(links ${current} LINK_LIBRARIES)
    if(NOT links)
      continue()
    endif()
    foreach(link IN LISTS links)
      if(link IN_LIST ours AND NOT link IN_LIST seen)
        list(APPEND seen ${link})
        list(APPEND todo ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The layers as the link graph makes them: one line per folder of src/ that
# holds a library, "folder: the folders it may include from", the folders of
# every library its libraries link, its own included. scripts/check-layers
# reads it, so the links in the CMakeLists are the one description.
function(spotsieve_write_layers file)
  get_property(libraries GLOBAL PROPERTY SPOTSIEVE_LIBRARIES)
  set(folders "")
  foreach(library IN LISTS libraries)
    get_target_property(dir ${library} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${dir})
    list(APPEND folders ${folder})
    spotsieve_linked_closure(${library} linked)
    foreach(link IN LISTS linked)
      get_target_property(linkDir ${link} SOURCE_DIR)
      file(RELATIVE_PATH linkFolder ${PROJECT_SOURCE_DIR}/src ${linkDir})
      list(APPEND allowed_${folder} ${linkFolder})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  list(SORT folders)
  set(text "")
  foreach(folder IN LISTS folders)
    set(allowed ${folder} ${allowed_${folder}})
    list(REMOVE_DUPLICATES allowed)
    list(SORT allowed)
    list(JOIN allowed " " words)
    string(APPEND text "${folder}: ${words}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()
