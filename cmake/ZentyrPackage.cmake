# The Debian package: `cpack -G DEB` in the build tree, after building zentyr_programs. It
# installs what `cmake --install` does, to /usr, with the autostart entry in /etc and the udev
# rule in udev's folder; its dependencies come from the binaries (dpkg-shlibdeps).
include_guard(GLOBAL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zentyr)
set(CPACK_PACKAGE_VENDOR Orvanta)
set(CPACK_PACKAGE_CONTACT "Orvanta <support@orvanta.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "display calibration suite with colorimeter drivers")
set(CPACK_PACKAGE_DESCRIPTION "Zentyr calibrates and profiles displays with a colorimeter.
It holds the calibration wizard ZentyrCal, the display-analysis program
ZentyrCalQorvel, the tray utility ZentyrTray, which keeps the calibration
loaded from login on, and the drivers of the ZentyrC, ZentyrD and ZentyrF
colorimeters, which the user at the seat may open without root.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.orvanta.example)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Our own libraries lie beside the programs, not where dpkg-shlibdeps looks.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${ZENTYR_BIN_DIR})
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# Debian ships binaries without their debugging symbols.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The autostart entry in /etc is the administrator's to change (dpkg keeps a changed one).
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/debian)
set(zentyr_conffiles ${CMAKE_BINARY_DIR}/debian/conffiles)
file(WRITE ${zentyr_conffiles} "/etc/xdg/autostart/zentyrtray.desktop\n")
# No maintainer scripts: CPack would write postinst and postrm calling ldconfig for any library
# one folder below /usr/lib, though ours in /usr/lib/zentyr are outside the linker's path (they
# are found through $ORIGIN). Naming the two, never made, in the extras keeps them out.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${zentyr_conffiles} ${CMAKE_BINARY_DIR}/debian/none/postinst
    ${CMAKE_BINARY_DIR}/debian/none/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The documents every Debian package carries; the changelog compressed as Debian wants it.
set(zentyr_changelog ${CMAKE_BINARY_DIR}/debian/changelog.gz)
execute_process(COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/debian/changelog OUTPUT_FILE ${zentyr_changelog})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${zentyr_changelog} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/zentyr)

include(CPack)
