# SPDX-License-Identifier: MIT
# A Debian package of everything cmake/Install.cmake installs, made by `cpack -G DEB`
# (scripts/package). Fields follow Debian policy, chapter 5.6.

set(QUORVANTA_PACKAGE_MAINTAINER "The Quorvanta developers <maintainers@quorvanta.invalid>"
  CACHE STRING "Maintainer field of the Debian package: a name and an e-mail address")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvanta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quorvanta developers")
set(CPACK_PACKAGE_CONTACT "${QUORVANTA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "graphing calculator for functions in a compact notation")
# The long description: paragraphs of the Description field (policy 5.6.13).
set(CPACK_PACKAGE_DESCRIPTION
"Quorvanta plots up to four functions typed in a compact calculator notation
(2x^2+3x-1, 2pisin(x), log(x)): rectangular, polar or parametric, each in its
own colour, width and style. Zoom and pan with the mouse.
.
Numerical tools work on the graph: slopes, tangents and normals, zeros,
minima, maxima, intersections, definite integrals, unsigned and polar areas,
arc lengths, and the curves of the derivative and of the running integral.
.
The package also holds quorvanta-calc, which evaluates the same notation on
the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUORVANTA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/quorvanta/quorvanta)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the programs link come from dpkg-shlibdeps; the fonts the window draws with are
# looked up by name at run time, so no tool finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation | fonts-liberation2")
# Qt draws the window's SVG icon through a plug-in it loads when asked; without it the window
# only lacks its icon (policy 7.2: Recommends).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libqt6svg6)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)

include(CPack)
