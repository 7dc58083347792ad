# Installing Pelk: the two programs, the desktop entry with its icon, the AppStream metainfo and
# the manual pages; and the Debian package that `cpack -G DEB` makes of them, with its
# dependencies worked out by dpkg-shlibdeps.
include(GNUInstallDirs)

install(TARGETS pelk pelk-site RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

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
endif()

set(CPACK_PACKAGE_NAME pelk)
set(CPACK_PACKAGE_VENDOR "Pelk maintainers")
set(CPACK_PACKAGE_CONTACT "Pelk maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cheapest quotation for a PC built from parts")
set(CPACK_PACKAGE_DESCRIPTION
    "Pelk reads the product lists of a Korean price-comparison site for 14 part categories,
lets you pick one product per category and finds the vendors that sell every picked part
with their total price. It brings its own price site (pelk-site), so it works offline.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(PELK_WITH_QT)
  # Loaded at run time, so dpkg-shlibdeps cannot see them: the platform plugins that open
  # the window, and the font that lines up the product columns.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-nanum-coding")
endif()
include(CPack)
