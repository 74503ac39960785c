# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cmake --build build --target package` (or cpack in the
# build folder) writes spotsieve_<version>_<arch>.deb with what the install
# rules put under /usr.
set(SPOTSIEVE_PACKAGE_MAINTAINER "Spotsieve developers <spotsieve@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spotsieve)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${SPOTSIEVE_PACKAGE_MAINTAINER})
# CPack puts the summary above the long text as the description's first line.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "DX-cluster spot filter for the members of a radio club")
set(CPACK_PACKAGE_DESCRIPTION
    "Spotsieve polls two DX-cluster web sites at a fixed period, picks the spot
lines out of their pages and keeps the spots of stations listed in the
club's member file. New hits are listed newest first and announced with
beeps or a WAV sound. The window speaks Czech, English or German.")
# The build type may carry debug information; an installed program does not
# need it.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SPOTSIEVE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps reads the libraries the program links (Qt 6, libcurl, SDL2,
# cpp-httplib, ...) and writes the Depends field from their packages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
