# SPDX-License-Identifier: GPL-3.0-or-later
# The package's papers: the copyright file, the changelog and the manual page,
# installed where Debian keeps them. Both compressed files are made with
# `gzip -9n` (no name, no time stamp) and the manual page carries the
# changelog's date, so that two builds of one version give the same files.
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)
find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog REQUIRED)

set(SPOTSIEVE_CHANGELOG ${PROJECT_SOURCE_DIR}/data/changelog)
# The changelog is read again when it changes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SPOTSIEVE_CHANGELOG})

# The version is project(VERSION)'s; the changelog's newest entry must be the
# one for it, or a package would ship the story of another release.
execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l ${SPOTSIEVE_CHANGELOG} -S Version
                OUTPUT_VARIABLE SPOTSIEVE_CHANGELOG_VERSION OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
if(NOT SPOTSIEVE_CHANGELOG_VERSION STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "data/changelog begins with version ${SPOTSIEVE_CHANGELOG_VERSION}, "
                      "the project's is ${PROJECT_VERSION}: add an entry for it")
endif()
execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l ${SPOTSIEVE_CHANGELOG} -S Timestamp
                OUTPUT_VARIABLE SPOTSIEVE_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

set(SPOTSIEVE_CHANGELOG_GZ ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${SPOTSIEVE_CHANGELOG_GZ}
  COMMAND ${CMAKE_COMMAND} -E copy ${SPOTSIEVE_CHANGELOG} ${CMAKE_CURRENT_BINARY_DIR}/changelog
  COMMAND ${GZIP} -9nf ${CMAKE_CURRENT_BINARY_DIR}/changelog
  DEPENDS ${SPOTSIEVE_CHANGELOG}
  COMMENT "Compressing the changelog"
  VERBATIM)

# help2man reads `spotsieve --help` and `--version` (through
# scripts/help2man-program, which shows it the synopsis); both answer before
# any window or display is opened, so the page is made without a display, as
# on a build server. The page's date is the release's, from the changelog,
# rather than the day of the build.
set(SPOTSIEVE_MAN_INCLUDE ${PROJECT_SOURCE_DIR}/data/spotsieve.h2m)
set(SPOTSIEVE_MAN_PROGRAM ${PROJECT_SOURCE_DIR}/scripts/help2man-program)
set(SPOTSIEVE_MAN_PAGE ${PROJECT_BINARY_DIR}/spotsieve.1)
add_custom_command(OUTPUT ${SPOTSIEVE_MAN_PAGE} ${SPOTSIEVE_MAN_PAGE}.gz
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
          SPOTSIEVE=$<TARGET_FILE:spotsieve> SOURCE_DATE_EPOCH=${SPOTSIEVE_RELEASE_TIME}
          ${HELP2MAN} --no-info --include ${SPOTSIEVE_MAN_INCLUDE} --output ${SPOTSIEVE_MAN_PAGE}
          ${SPOTSIEVE_MAN_PROGRAM}
  COMMAND ${GZIP} -9nkf ${SPOTSIEVE_MAN_PAGE}
  DEPENDS spotsieve ${SPOTSIEVE_MAN_INCLUDE} ${SPOTSIEVE_MAN_PROGRAM}
  COMMENT "Writing the manual page spotsieve.1"
  VERBATIM)

add_custom_target(spotsieve_papers ALL DEPENDS ${SPOTSIEVE_CHANGELOG_GZ} ${SPOTSIEVE_MAN_PAGE}.gz)

install(FILES ${PROJECT_SOURCE_DIR}/data/copyright ${SPOTSIEVE_CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${SPOTSIEVE_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# spotsieve-desktop, which runs the window and --tune for spotsieve, is the
# same program to its user: its page is spotsieve's.
file(CREATE_LINK spotsieve.1.gz ${PROJECT_BINARY_DIR}/spotsieve-desktop.1.gz SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/spotsieve-desktop.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
