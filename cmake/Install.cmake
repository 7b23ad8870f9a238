# SPDX-License-Identifier: MIT
# What `cmake --install` puts where: the programs, their manual pages and shell completion, and
# the desktop integration (menu entry, icons, MIME type of projects, AppStream file).
# Folders come from GNUInstallDirs and the freedesktop specifications; the folder of the zsh
# completion can be changed for systems whose zsh reads another one.

include(${CMAKE_CURRENT_LIST_DIR}/ChangelogReleases.cmake)

set(QV_GENERATED ${PROJECT_BINARY_DIR}/generated)
set(QUORVANTA_ZSH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions"
  CACHE STRING "Folder for zsh completion functions, relative to the prefix")

# The newest release of the changelog must be the version being built, and gives the manual
# pages their date.
quorvanta_changelog_releases(${PROJECT_SOURCE_DIR}/CHANGELOG.md QV_METAINFO_RELEASES QV_NEWEST_RELEASE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
if(NOT QV_NEWEST_RELEASE STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md: the newest release is \"${QV_NEWEST_RELEASE}\", the project "
    "version is \"${PROJECT_VERSION}\"; add a \"## [${PROJECT_VERSION}] - YYYY-MM-DD\" entry")
endif()
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md QV_RELEASE_DATE
  REGEX "^## \\[${PROJECT_VERSION}\\] - " LIMIT_COUNT 1)
string(REGEX REPLACE ".* - " "" QV_RELEASE_DATE "${QV_RELEASE_DATE}")

set(QV_PROGRAMS quorvanta-calc)
if(TARGET quorvanta)
  list(APPEND QV_PROGRAMS quorvanta)
endif()
install(TARGETS ${QV_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages, compressed as Debian policy (12.1) asks; man reads them either way.
find_program(QV_GZIP gzip REQUIRED)
set(QV_MAN_PAGES)
foreach(program IN LISTS QV_PROGRAMS)
  set(page ${QV_GENERATED}/man/${program}.1)
  configure_file(${PROJECT_SOURCE_DIR}/man/${program}.1.in ${page} @ONLY)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${QV_GZIP} -9 -n -f -k ${page}
    DEPENDS ${page}
    COMMENT "Compressing the manual page of ${program}")
  list(APPEND QV_MAN_PAGES ${page}.gz)
endforeach()
add_custom_target(quorvanta_man_pages ALL DEPENDS ${QV_MAN_PAGES})
install(FILES ${QV_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Shell completion: bash-completion loads a command's file by the command's name.
foreach(program IN LISTS QV_PROGRAMS)
  install(FILES ${PROJECT_SOURCE_DIR}/completions/${program}.bash
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${program})
  install(FILES ${PROJECT_SOURCE_DIR}/completions/_${program} DESTINATION ${QUORVANTA_ZSH_COMPLETION_DIR})
endforeach()

# Licence and history, where Debian policy (12.5, 12.7) puts them.
set(QV_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quorvanta)
add_custom_command(OUTPUT ${QV_GENERATED}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${QV_GENERATED}/changelog
  COMMAND ${QV_GZIP} -9 -n -f ${QV_GENERATED}/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
add_custom_target(quorvanta_changelog ALL DEPENDS ${QV_GENERATED}/changelog.gz)
install(FILES ${QV_GENERATED}/changelog.gz ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${QV_DOC_DIR})
# The guides and pictures the README names, in the same places relative to it, so that its links
# and those between the guides work in the installed copy too.
file(GLOB QV_DOC_PAGES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
file(GLOB QV_DOC_PICTURES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/images/*.png)
install(FILES ${QV_DOC_PAGES} DESTINATION ${QV_DOC_DIR}/docs)
install(FILES ${QV_DOC_PICTURES} DESTINATION ${QV_DOC_DIR}/docs/images)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${QV_DOC_DIR} RENAME copyright)

if(NOT TARGET quorvanta)
  return()
endif()

# The menu entry and the AppStream file are named by the application's id; the MIME type lets a
# file manager open *.lvx projects in Quorvanta.
set(QV_APP_ID io.github.quorvanta.Quorvanta)
install(FILES ${PROJECT_SOURCE_DIR}/data/${QV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/data/${QV_APP_ID}.metainfo.xml.in ${QV_GENERATED}/${QV_APP_ID}.metainfo.xml @ONLY)
install(FILES ${QV_GENERATED}/${QV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/data/quorvanta-project.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME quorvanta.xml)

# Icons: the scalable one, and pictures made from it at the sizes of the hicolor theme that
# menus and docks ask for, so no theme has to scale the SVG down itself.
find_program(QV_RSVG_CONVERT rsvg-convert)
if(NOT QV_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert (Debian package librsvg2-bin) is needed to make the icons")
endif()
set(QV_ICON_SVG ${PROJECT_SOURCE_DIR}/data/quorvanta.svg)
install(FILES ${QV_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
set(QV_ICONS)
foreach(size 16 24 32 48 64 128 256)
  set(icon ${QV_GENERATED}/icons/${size}x${size}/quorvanta.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_GENERATED}/icons/${size}x${size}
    COMMAND ${QV_RSVG_CONVERT} --width=${size} --height=${size} --output=${icon} ${QV_ICON_SVG}
    DEPENDS ${QV_ICON_SVG}
    COMMENT "Making the ${size}x${size} icon")
  list(APPEND QV_ICONS ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(quorvanta_icon_pictures ALL DEPENDS ${QV_ICONS})
