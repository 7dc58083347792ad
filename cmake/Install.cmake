# Installing Pelk: the two programs, the desktop entry with its icon, the AppStream metainfo,
# the manual pages, the copyright and the changelog; and the Debian package that
# `cpack -G DEB` makes of them, with its dependencies worked out by dpkg-shlibdeps.
include(GNUInstallDirs)

# Who answers for the package: its Maintainer, the changelog's author, the copyright's contact.
set(PELK_MAINTAINER "Pelk maintainers <maintainers@pelk.example>")

install(TARGETS pelk pelk-site RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (`cmake --install --strip`, the package) also drops the compiler's notes,
# which plain `strip` leaves in.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program pelk pelk-site)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

# The copyright file and the changelog, as Debian keeps them for a package of its own making.
configure_file(${PROJECT_SOURCE_DIR}/package/copyright.in ${PROJECT_BINARY_DIR}/package/copyright
               @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/package/changelog.in ${PROJECT_BINARY_DIR}/package/changelog
               @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/package/changelog.gz
                   COMMAND gzip -9nkf changelog
                   WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/package
                   DEPENDS ${PROJECT_BINARY_DIR}/package/changelog
                   VERBATIM)
add_custom_target(package_docs ALL DEPENDS ${PROJECT_BINARY_DIR}/package/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/package/copyright ${PROJECT_BINARY_DIR}/package/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pelk)

# The user units of "가격 알림": installed, never enabled (the window turns the timer on).
configure_file(${PROJECT_SOURCE_DIR}/package/pelk-watch.service.in
               ${PROJECT_BINARY_DIR}/package/pelk-watch.service @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/pelk-watch.service
              ${PROJECT_SOURCE_DIR}/package/pelk-watch.timer
        DESTINATION lib/systemd/user)

# The manual pages, with the version filled in and compressed as Debian keeps them.
foreach(page pelk.1 pelk-site.1)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.in ${PROJECT_BINARY_DIR}/man/${page} @ONLY)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/man/${page}.gz
                     COMMAND gzip -9nkf ${page}
                     WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/man
                     DEPENDS ${PROJECT_BINARY_DIR}/man/${page}
                     VERBATIM)
  list(APPEND man_pages ${PROJECT_BINARY_DIR}/man/${page}.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(PELK_WITH_QT)
  configure_file(${PROJECT_SOURCE_DIR}/desktop/pelk.desktop.in
                 ${PROJECT_BINARY_DIR}/desktop/${PELK_APP_ID}.desktop @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/desktop/pelk.metainfo.xml.in
                 ${PROJECT_BINARY_DIR}/desktop/${PELK_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/desktop/${PELK_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_BINARY_DIR}/desktop/${PELK_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${PROJECT_SOURCE_DIR}/res/art/icon_main.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME ${PELK_APP_ID}.svg)
  # The same icon drawn at the sizes a desktop looks up first (res/art/make_icons.sh).
  foreach(size 16 24 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/res/art/icons/pelk-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${PELK_APP_ID}.png)
  endforeach()
endif()

set(CPACK_PACKAGE_NAME pelk)
set(CPACK_PACKAGE_VENDOR "Pelk maintainers")
set(CPACK_PACKAGE_CONTACT "${PELK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cheapest quotation for a PC built from parts")
# Lines of at most 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Pelk reads the product lists of a Korean price-comparison site for 14 part
categories, lets you pick one product per category and finds the vendors that
sell every picked part with their total price. It brings its own price site
(pelk-site), so it works offline.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(PELK_WITH_QT)
  # Loaded at run time, so dpkg-shlibdeps cannot see them: the platform plugins that open
  # the window, Qt's Korean texts for its own dialogs and menus, and the font that lines up
  # the product columns.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-nanum-coding")
endif()
include(CPack)
