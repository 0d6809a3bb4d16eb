# The Debian package of pivek, made by CPack from what `cmake --install`
# installs (packaging/CMakeLists.txt): `cpack -G DEB` in the build folder,
# or scripts/package.sh, which also builds and checks it.
set(CPACK_PACKAGE_NAME pivek)
set(CPACK_PACKAGE_VENDOR TREVOLD)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${PIVEK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "range and motor power of a pedelec")
set(CPACK_STRIP_FILES ON)
set(CPACK_SET_DESTDIR OFF)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Directories as Debian wants them, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_PACKAGE_NAME pivek)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${PIVEK_DEBIAN_REVISION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PIVEK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries: Qt's German texts (edit boxes' context menu, buttons),
# which the window loads at start.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)
# Qt's Wayland platform plugin: without it, the window runs through XWayland
# in a Wayland session and Qt warns about the missing plugin on every start.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The long description; CPack puts the summary above it as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pivek is a calculator for pedelecs, electrically assisted bicycles. From
ten quantities - battery capacity, rated motor power, total mass, friction
angle, total climb, mean speed, number of stops, drag coefficient, frontal
area and wind - it computes on every keystroke how far one battery charge
reaches and which motor power steady riding on the level needs, and shows
the energies, forces and powers behind both answers. The range and the
required power are marked green, yellow or red.

The window's interface is German. The package also holds pivek-calc, the
same calculation for scripts: one trip per input line, one line of results
per trip.")

set(CPACK_GENERATOR DEB)
include(CPack)
