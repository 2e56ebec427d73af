# What a distribution ships beside the program (qt/CMakeLists.txt installs
# the program, its desktop entry, metainfo and icon), and the Debian package
# of it all: `cpack -G DEB` in a build folder.
if(NOT QUORINDALE_VIEW)
    return()
endif()
include(GNUInstallDirs)

set(quorindale_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/quorindale)
install(FILES ${CMAKE_SOURCE_DIR}/COPYING DESTINATION ${quorindale_doc_dir})
install(FILES ${CMAKE_SOURCE_DIR}/assets/fonts/OFL.txt DESTINATION ${quorindale_doc_dir}
        RENAME NotoSansArabic-OFL.txt)
install(FILES ${CMAKE_SOURCE_DIR}/docs/quorindale.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The home page is the game's own web site, named once in the code.
file(STRINGS ${CMAKE_SOURCE_DIR}/window/web_site.h web_site_line REGEX "webSite = u\"")
string(REGEX REPLACE ".*u\"([^\"]*)\".*" "\\1" quorindale_homepage "${web_site_line}")

set(QUORINDALE_PACKAGE_MAINTAINER "Quorindale developers <quorindale@users.noreply.github.com>"
    CACHE STRING "Maintainer of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorindale)
set(CPACK_PACKAGE_VENDOR "Quorindale developers")
set(CPACK_PACKAGE_CONTACT "${QUORINDALE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-guessing game in Persian")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/COPYING)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${quorindale_homepage})
# Below the summary line, as CPack indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pick one of nine categories and guess the hidden Persian word letter by
letter on the on-screen keyboard or by typing, with eight lives and a hint.
In two-player mode one player enters a word for the other to guess.")
# dpkg-shlibdeps finds the libraries the program links; Qt loads the
# platform plugins and the SVG support at run time, so those are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
# Opens the web pages the game links to; and Qt's own Persian words for the
# message box's button and the word box's menu.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
