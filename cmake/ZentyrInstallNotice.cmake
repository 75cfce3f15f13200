# Run by `cmake --install` after the autostart entry and the udev rule are in place (the
# variables below come from ZentyrInstall.cmake's install code): an install to a prefix other
# than /usr says where the two go, with commands that paste into a shell whatever the prefix
# holds (blanks, quotes, a dollar sign).

# text as one word of a POSIX shell: as it is when it holds nothing the shell would take apart,
# else in single quotes, each single quote of its own closed, escaped and reopened.
function(zentyr_shell_word out text)
  if(text MATCHES "^[A-Za-z0-9_./:=@%+,-]+$")
    set(${out} "${text}" PARENT_SCOPE)
  else()
    string(REPLACE "'" "'\\''" quoted "${text}")
    set(${out} "'${quoted}'" PARENT_SCOPE)
  endif()
endfunction()

if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  zentyr_shell_word(zentyr_rule_word "${udev_rules_dir}/${zentyr_udev_rule}")
  zentyr_shell_word(zentyr_entry_word "${autostart_dir}/zentyrtray.desktop")
  message(NOTICE "
Zentyr: udev does not read ${udev_rules_dir}. For the colorimeters to open without root, copy
the rule where it does, then plug the colorimeter in again:
    sudo cp ${zentyr_rule_word} /etc/udev/rules.d/
    sudo udevadm control --reload
The tray starts at login once ${zentyr_xdg_dir} is in XDG_CONFIG_DIRS, or after
    cp ${zentyr_entry_word} ~/.config/autostart/
")
endif()
