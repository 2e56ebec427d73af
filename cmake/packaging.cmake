# What a distribution ships beside the program (qt/CMakeLists.txt installs
# the program, its desktop entry and icon), and the Debian package of it all:
# `cpack -G DEB` in a build folder, as scripts/release.sh does it.
if(NOT QUORINDALE_VIEW)
    return()
endif()
include(GNUInstallDirs)

set(QUORINDALE_PACKAGE_MAINTAINER "Quorindale developers <quorindale@users.noreply.github.com>"
    CACHE STRING "Maintainer of the Debian package")
# The game's makers build its package themselves, from the same tree: a
# native package, whose version is the game's.
set(QUORINDALE_PACKAGE_VERSION ${PROJECT_VERSION})
set(quorindale_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/quorindale)
set(packaging_dir ${CMAKE_BINARY_DIR}/packaging)

# The release's version and day, written into what carries them.
execute_process(COMMAND env LC_ALL=C date -u -R -d "${QUORINDALE_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE quorindale_release_time OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(metainfo ${packaging_dir}/io.github.quorindale.Quorindale.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/assets/io.github.quorindale.Quorindale.metainfo.xml.in ${metainfo} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/docs/quorindale.6 ${packaging_dir}/quorindale.6 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${packaging_dir}/changelog @ONLY)

# The machine-readable copyright file: the game's licence, and the font's in
# full, as Debian's common licences do not have it.
file(READ ${CMAKE_SOURCE_DIR}/assets/fonts/OFL.txt ofl_text)
string(REGEX REPLACE "^.*-------\n\n" "" ofl_text "${ofl_text}")
string(STRIP "${ofl_text}" ofl_text)
string(REPLACE "\n" "\n " ofl_text " ${ofl_text}")
string(REGEX REPLACE "\n \n" "\n .\n" ofl_text "${ofl_text}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${packaging_dir}/copyright @ONLY)
file(APPEND ${packaging_dir}/copyright "${ofl_text}\n")

# Compressed without a name or time in the header, so a rebuild gives the
# same bytes.
set(gzipped "")
foreach(file quorindale.6 changelog)
    add_custom_command(OUTPUT ${packaging_dir}/${file}.gz
                       COMMAND gzip -9 -n -c ${packaging_dir}/${file} > ${packaging_dir}/${file}.gz
                       DEPENDS ${packaging_dir}/${file} VERBATIM)
    list(APPEND gzipped ${packaging_dir}/${file}.gz)
endforeach()
add_custom_target(quorindale_packaging_files ALL DEPENDS ${gzipped})

install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging_dir}/quorindale.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${packaging_dir}/copyright ${packaging_dir}/changelog.gz DESTINATION ${quorindale_doc_dir})

# The home page is the game's own web site, named once in the code.
file(STRINGS ${CMAKE_SOURCE_DIR}/window/web_site.h web_site_line REGEX "webSite = u\"")
string(REGEX REPLACE ".*u\"([^\"]*)\".*" "\\1" quorindale_homepage "${web_site_line}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorindale)
set(CPACK_PACKAGE_VENDOR "Quorindale developers")
set(CPACK_PACKAGE_CONTACT "${QUORINDALE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-guessing game in Persian")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/COPYING)
# The debug symbols go into a package of their own (-dbgsym .ddeb), split off
# the program, which is stripped there.
set(CPACK_STRIP_FILES OFF)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
# CPack's strip keeps the compilers' notes (.comment), which nothing reads.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/package_prune.cmake)
# Directories made while installing do not follow the packager's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${quorindale_homepage})
# Below the summary line, as CPack indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pick one of nine categories and guess the hidden Persian word letter by
letter on the on-screen keyboard or by typing, with eight lives and a hint.
In two-player mode one player enters a word for the other to guess.")
# dpkg-shlibdeps finds the libraries the program links (Qt's xcb platform
# plugin is in libqt6gui6, the SVG support is linked).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Persian face: the system's own package, which start-up prefers to its
# embedded copy, or the only source of it when the program has none; Wayland
# without XWayland; the web pages the game links to; and Qt's own Persian
# words for the message box's button and the word box's menu.
set(quorindale_recommends "qt6-wayland, xdg-utils, qt6-translations-l10n")
if(QUORINDALE_EMBED_FONT)
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-core, ${quorindale_recommends}")
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core")
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${quorindale_recommends}")
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The source tarball is `git archive` of a tag, or the same files from an
# unpacked tarball (scripts/release.sh); CPack's source package is kept to
# the same files under the same prefix.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME quorindale-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/\\\\.git$" "/build[^/]*/" "/node_modules/" "\\\\.user$")

include(CPack)
