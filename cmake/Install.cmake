# What `cmake --install` puts where, and the Debian package made of it.
include(GNUInstallDirs)

# The PNG sizes icon themes look for, rendered from the one SVG at build time.
set(ORVEL_ICON_SIZES 16 32 48 64 128)
set(ORVEL_ICON_SVG ${CMAKE_CURRENT_SOURCE_DIR}/resources/icons/orvelhtml.svg)
set(ORVEL_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/icons)

add_executable(orvel_render_icon tools/render_icon.cpp)
target_link_libraries(orvel_render_icon PRIVATE Qt6::Gui Qt6::Svg)
target_compile_options(orvel_render_icon PRIVATE -Wall -Wextra)

set(ORVEL_ICON_PNGS "")
foreach(size ${ORVEL_ICON_SIZES})
  list(APPEND ORVEL_ICON_PNGS ${ORVEL_ICON_DIR}/${size}x${size}.png)
endforeach()
add_custom_command(OUTPUT ${ORVEL_ICON_PNGS}
                   COMMAND orvel_render_icon ${ORVEL_ICON_SVG} ${ORVEL_ICON_DIR} ${ORVEL_ICON_SIZES}
                   DEPENDS orvel_render_icon ${ORVEL_ICON_SVG}
                   COMMENT "Rendering the program icon to PNG")
add_custom_target(orvel_icons ALL DEPENDS ${ORVEL_ICON_PNGS})

configure_file(resources/${ORVEL_APP_ID}.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/${ORVEL_APP_ID}.metainfo.xml @ONLY)

# The manual page, compressed as Debian installs manual pages.
configure_file(resources/orvelhtml.1.in ${CMAKE_CURRENT_BINARY_DIR}/orvelhtml.1 @ONLY)
find_program(ORVEL_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/orvelhtml.1.gz
                   COMMAND ${ORVEL_GZIP} -9nf -k ${CMAKE_CURRENT_BINARY_DIR}/orvelhtml.1
                   DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/orvelhtml.1
                   COMMENT "Compressing the manual page")
add_custom_target(orvel_manual ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/orvelhtml.1.gz)

# The copyright file and the changelog that a Debian package carries in its documentation folder.
execute_process(COMMAND date -u -R -d "${ORVEL_RELEASE_DATE} 12:00" OUTPUT_VARIABLE ORVEL_RELEASE_DATE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(resources/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/copyright @ONLY)
configure_file(resources/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
                   COMMAND ${ORVEL_GZIP} -9nf -k ${CMAKE_CURRENT_BINARY_DIR}/changelog
                   DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog
                   COMMENT "Compressing the changelog")
add_custom_target(orvel_changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
set(ORVEL_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/orvelhtml)

install(TARGETS orvelhtml RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${ORVEL_DOC_DIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/orvelhtml.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES resources/${ORVEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ORVEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ORVEL_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ORVEL_APP_ID}.svg)
foreach(size ${ORVEL_ICON_SIZES})
  install(FILES ${ORVEL_ICON_DIR}/${size}x${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${ORVEL_APP_ID}.png)
endforeach()

# cpack -G DEB in the build folder writes orvelhtml_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvelhtml)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${ORVEL_ORGANISATION})
set(CPACK_PACKAGE_CONTACT ${ORVEL_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor de Documentos em linguagem HTML")
# Lines of at most 80 characters, as the package's description field wants them.
set(CPACK_PACKAGE_DESCRIPTION
    "Orvel HTML is a desktop editor for writing HTML source by hand, with menus,\na toolbar, a tool panel and small dialogs that insert tags, links, images,\ncolours and entities.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ORVEL_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the SVG picture and icon plugins, the
# face the designed layout falls back to, and Qt's own Portuguese for the common dialogs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, fonts-liberation2, qt6-translations-l10n, hunspell-pt-br")
include(CPack)
