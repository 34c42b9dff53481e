# What `cmake --install` puts where: the one list the Debian package is made from too (CPack, run by
# scripts/package.sh). Under the prefix:
#   games/voltrex                                    the program (Debian keeps games in /usr/games)
#   share/applications/ID.desktop                    its desktop entry (Exec: the installed program)
#   share/icons/hicolor/NxN/apps/ID.png              the icon, painted by voltrex_icon at build time
#   share/metainfo/ID.metainfo.xml                   AppStream metainfo
#   share/man/man6/voltrex.6.gz                      the man page, made from --help (ManPage.cmake)
#   share/doc/voltrex/copyright, changelog.gz        the licence (machine-readable) and the releases
# The program needs nothing else from its place: pictures and sounds are made by its own code and
# the fonts come from the system (fonts-play, and fonts-dejavu-core as the fallback).
include(GNUInstallDirs)

set(VOLTREX_INSTALL_GAMESDIR "games" CACHE STRING "Where the program goes under the prefix")
# The project has no public address yet: both of these name the reserved example domain until it
# does. The homepage is where the web build (scripts/package.sh's zip) is published; the metainfo's
# screenshots point into that zip's screenshots/ folder.
set(VOLTREX_APP_ID "example.voltrex.Voltrex" CACHE STRING "The desktop and AppStream id (reverse domain name)")
set(VOLTREX_HOMEPAGE "https://voltrex.example/" CACHE STRING "The game's public address, ending in /")
set(VOLTREX_MAINTAINER "Voltrex maintainers <maintainers@users.noreply.c-seed-cadd85c7.example>"
  CACHE STRING "Name <address> of the package's maintainer")
set(VOLTREX_SUMMARY "side-scrolling action game with a cybernetic dinosaur")
# The package's long description and the man page's: lines for an 80-column terminal.
string(JOIN "\n" VOLTREX_DESCRIPTION
  "A cybernetic dinosaur walks to the right through twenty stages of robot"
  "armies and fights them with its bite, a punch, a gun, a speed attack and"
  "spells; a boss waits at the end of every fifth stage. Between the battles"
  "helmets, armour and weapons merge into better ones, scrap buys upgrades"
  "and boxes open with a key-timing minigame. In English and Russian.")
set(VOLTREX_ICON_SIZES 16 22 24 32 48 64 128 256 512)

# The release date as RFC 2822 wants it in the Debian changelog ("Sun, 03 Jan 2027 00:00:00 +0000"),
# the weekday by Zeller's congruence.
if(NOT VOLTREX_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
  message(FATAL_ERROR "VOLTREX_RELEASE_DATE must be YYYY-MM-DD, not '${VOLTREX_RELEASE_DATE}'")
endif()
set(_day_text "${CMAKE_MATCH_3}")
math(EXPR _year "${CMAKE_MATCH_1}")
math(EXPR _month "${CMAKE_MATCH_2}")
math(EXPR _day "${CMAKE_MATCH_3}")
set(_y ${_year})
set(_m ${_month})
if(_m LESS 3)
  math(EXPR _m "${_m} + 12")
  math(EXPR _y "${_y} - 1")
endif()
math(EXPR _weekday "(${_day} + (13 * (${_m} + 1)) / 5 + ${_y} + ${_y} / 4 - ${_y} / 100 + ${_y} / 400) % 7")
set(_weekdays Sat Sun Mon Tue Wed Thu Fri)
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
math(EXPR _month_index "${_month} - 1")
list(GET _weekdays ${_weekday} _weekday_name)
list(GET _months ${_month_index} _month_name)
set(VOLTREX_RELEASE_RFC2822 "${_weekday_name}, ${_day_text} ${_month_name} ${_year} 00:00:00 +0000")

# Everything made at build time goes to share/ in the build folder, as it is installed.
set(share "${CMAKE_BINARY_DIR}/share")
configure_file(packaging/voltrex.metainfo.xml.in "${share}/${VOLTREX_APP_ID}.metainfo.xml" @ONLY)
configure_file(packaging/copyright.in "${share}/copyright" @ONLY)
configure_file(packaging/changelog.in "${share}/changelog" @ONLY)

find_program(VOLTREX_GZIP gzip REQUIRED)
set(made "")
foreach(size ${VOLTREX_ICON_SIZES})
  set(png "${share}/icons/hicolor/${size}x${size}/apps/${VOLTREX_APP_ID}.png")
  add_custom_command(OUTPUT "${png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${share}/icons/hicolor/${size}x${size}/apps"
    COMMAND voltrex_icon ${size} "${png}"
    DEPENDS voltrex_icon VERBATIM)
  list(APPEND made "${png}")
endforeach()
string(REPLACE "\n" " " description_line "${VOLTREX_DESCRIPTION}")  # roff fills the lines itself
add_custom_command(OUTPUT "${share}/voltrex.6"
  COMMAND "${CMAKE_COMMAND}" "-DVOLTREX=$<TARGET_FILE:voltrex>" "-DOUT=${share}/voltrex.6"
    "-DDATE=${VOLTREX_RELEASE_DATE}" "-DSUMMARY=${VOLTREX_SUMMARY}" "-DDESCRIPTION=${description_line}"
    -P "${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake"
  DEPENDS voltrex cmake/ManPage.cmake VERBATIM)
# Compressed the way Debian's tools do it: best, without the name and time stamp.
foreach(file voltrex.6 changelog)
  add_custom_command(OUTPUT "${share}/${file}.gz"
    COMMAND "${VOLTREX_GZIP}" -9nfk "${share}/${file}"
    DEPENDS "${share}/${file}" VERBATIM)
  list(APPEND made "${share}/${file}.gz")
endforeach()
add_custom_target(voltrex_install_files ALL DEPENDS ${made})

install(TARGETS voltrex RUNTIME DESTINATION "${VOLTREX_INSTALL_GAMESDIR}")
# The desktop entry names the program where this install puts it (`--prefix` included).
install(CODE "
  file(READ \"${CMAKE_SOURCE_DIR}/packaging/voltrex.desktop.in\" entry)
  string(REPLACE \"@VOLTREX_APP_ID@\" \"${VOLTREX_APP_ID}\" entry \"\${entry}\")
  string(REPLACE \"@VOLTREX_EXEC@\" \"\${CMAKE_INSTALL_PREFIX}/${VOLTREX_INSTALL_GAMESDIR}/voltrex\" entry \"\${entry}\")
  file(WRITE \"${share}/${VOLTREX_APP_ID}.desktop\" \"\${entry}\")
")
install(FILES "${share}/${VOLTREX_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
foreach(size ${VOLTREX_ICON_SIZES})
  install(FILES "${share}/icons/hicolor/${size}x${size}/apps/${VOLTREX_APP_ID}.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
install(FILES "${share}/${VOLTREX_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${share}/voltrex.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${share}/copyright" "${share}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/voltrex")

# The Debian package (scripts/package.sh configures with the prefix /usr and runs cpack -G DEB).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME voltrex)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${VOLTREX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${VOLTREX_SUMMARY}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VOLTREX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack puts the summary before it as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${VOLTREX_DESCRIPTION}")
# The libraries' packages from dpkg-shlibdeps; by hand, the fonts the game finds at run time and the
# libraries it opens only when first needed (engine/LazyLibraries.cpp), which shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-play, fonts-dejavu-core, libsdl2-ttf-2.0-0, libsdl2-mixer-2.0-0, libsdl2-image-2.0-0, libcurl4")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
