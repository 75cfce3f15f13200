# What `cmake --install` and the Debian package put where.
#
# The programs look for their libraries, plug-in modules, each other and their resources beside
# themselves (applicationDirPath), so installed they keep the build tree's bin/ as one folder,
# ${ZENTYR_INSTALL_APPDIR} (lib/zentyr): programs, libraries, Support/ with the analysis program,
# Data/, Pictures/, ... The runtime path $ORIGIN ties them together wherever the prefix lies.
# bin/ holds symbolic links to what a user starts; Qt takes a program's folder from
# /proc/self/exe, so a program started through its link still finds everything beside itself.
include_guard(GLOBAL)
include(GNUInstallDirs)

# The folders the install makes are 0755 whatever the installer's umask: another user must not
# be able to put a program into bin/ or an entry into the autostart folder.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(zentyr_desktop_dir ${PROJECT_SOURCE_DIR}/resources/Desktop)

get_property(zentyr_shared_libraries GLOBAL PROPERTY ZENTYR_SHARED_LIBRARIES)
install(TARGETS zentyrcal zentyrtray zentyrengage zentyr_sim_monitor photrix lutorix ${zentyr_shared_libraries}
        RUNTIME DESTINATION ${ZENTYR_INSTALL_APPDIR}
        LIBRARY DESTINATION ${ZENTYR_INSTALL_APPDIR} NAMELINK_SKIP)
install(TARGETS zentyrcalqorvel RUNTIME DESTINATION ${ZENTYR_INSTALL_APPDIR}/Support)
# The folders the programs read beside themselves; the desktop's own files go elsewhere.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION ${ZENTYR_INSTALL_APPDIR}
        PATTERN Desktop EXCLUDE)

# What a user types: links made in the build tree (dangling there) and installed as links.
# The simulated monitor's controls are a test aid: they stay in the program folder, where the
# start check and a developer start them, and out of the system's commands.
set(zentyr_commands zentyrcal zentyrtray)
file(RELATIVE_PATH zentyr_bin_to_app /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${ZENTYR_INSTALL_APPDIR})
set(zentyr_links_dir ${CMAKE_BINARY_DIR}/install-links)
file(MAKE_DIRECTORY ${zentyr_links_dir})
foreach(command IN LISTS zentyr_commands)
  file(CREATE_LINK ${zentyr_bin_to_app}/${command} ${zentyr_links_dir}/${command} SYMBOLIC)
  install(FILES ${zentyr_links_dir}/${command} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

# The desktop: menu entries, icons, the MIME package of the two file types the system's database
# lacks (the launcher offers no file types: the program opens no file handed to it).
install(FILES ${zentyr_desktop_dir}/zentyrcal.desktop ${zentyr_desktop_dir}/zentyrtray.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${zentyr_desktop_dir}/zentyrcal.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/zentyrtray/core/pictures/ZentyrCUtilityIcon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME zentyrtray.svg)
install(FILES ${zentyr_desktop_dir}/zentyrcal-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME zentyrcal.xml)

# The tray's autostart entry and the colorimeters' udev rule belong where the system reads them:
# /etc/xdg/autostart and udev's own folder. Which prefix is installed to is known only when the
# install runs (the Debian package installs to /usr from a tree configured for /usr/local), so
# the place is chosen then; a prefix other than /usr keeps both inside it and says where they go.
pkg_get_variable(ZENTYR_UDEV_DIR udev udevdir)
if(NOT ZENTYR_UDEV_DIR)
  set(ZENTYR_UDEV_DIR /lib/udev)
endif()
set(ZENTYR_UDEV_RULE 60-zentyr-colorimeters.rules)
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(autostart_dir /etc/xdg/autostart)
    set(udev_rules_dir ${ZENTYR_UDEV_DIR}/rules.d)
  else()
    set(autostart_dir \${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_SYSCONFDIR}/xdg/autostart)
    set(udev_rules_dir \${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/udev/rules.d)
  endif()
  file(INSTALL DESTINATION \${autostart_dir} TYPE FILE RENAME zentyrtray.desktop
       FILES \"${zentyr_desktop_dir}/zentyrtray-autostart.desktop\")
  file(INSTALL DESTINATION \${udev_rules_dir} TYPE FILE FILES \"${zentyr_desktop_dir}/${ZENTYR_UDEV_RULE}\")
  set(zentyr_udev_rule ${ZENTYR_UDEV_RULE})
  set(zentyr_xdg_dir \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_SYSCONFDIR}/xdg\")
")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ZentyrInstallNotice.cmake)

include(ZentyrPackage)
