# Warning and sanitizer settings as interface targets; every target of the
# project links them PRIVATE.
add_library(spotsieve_warnings INTERFACE)
target_compile_options(spotsieve_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                                                 # designated initializers may leave members at their defaults
                                                 -Wno-missing-field-initializers)
if(SPOTSIEVE_WERROR)
  target_compile_options(spotsieve_warnings INTERFACE -Werror)
endif()

add_library(spotsieve_sanitizers INTERFACE)
if(SPOTSIEVE_SANITIZE)
  target_compile_options(spotsieve_sanitizers INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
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
endfunction()
