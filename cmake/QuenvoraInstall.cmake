# What `cmake --install` lays out and what the Debian package holds:
#   bin/quenvora, bin/quenvora-cli
#   share/quenvora/{help,icons,language,seed,pictures}   the shipped data, found as ../share/quenvora
#   share/applications, share/metainfo, share/icons/hicolor, share/man/man1
include(GNUInstallDirs)

set(QV_APP_ID org.quenvora.Quenvora)
set(QV_ICON_NAME quenvora)
set(QV_ICON_SIZES 16 22 24 32 48 64 128 256)
set(QV_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/data/desktop)

install(TARGETS quenvora quenvora-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

foreach(folder help icons language seed pictures)
    if(IS_DIRECTORY ${QV_DATA_DIR}/${folder})
        install(DIRECTORY ${QV_DATA_DIR}/${folder} DESTINATION ${CMAKE_INSTALL_DATADIR}/quenvora)
    endif()
endforeach()

install(FILES ${QV_DESKTOP_DIR}/${QV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QV_DESKTOP_DIR}/${QV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon theme's sizes, rendered from the program's SVG icon at build time.
set(QV_ICON_OUT ${CMAKE_BINARY_DIR}/icons/hicolor)
set(QV_ICON_FILES ${QV_ICON_OUT}/scalable/apps/${QV_ICON_NAME}.svg)
foreach(size ${QV_ICON_SIZES})
    list(APPEND QV_ICON_FILES ${QV_ICON_OUT}/${size}x${size}/apps/${QV_ICON_NAME}.png)
endforeach()
add_custom_command(OUTPUT ${QV_ICON_FILES}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:qv_render_icon>
            ${QV_DATA_DIR}/icons/quenvora.svg ${QV_ICON_OUT} ${QV_ICON_NAME} ${QV_ICON_SIZES}
    DEPENDS qv_render_icon ${QV_DATA_DIR}/icons/quenvora.svg
    COMMENT "Rendering the program icon")
add_custom_target(qv_icons ALL DEPENDS ${QV_ICON_FILES})
install(DIRECTORY ${QV_ICON_OUT} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The manual page, compressed as Debian keeps them.
find_program(QV_GZIP gzip REQUIRED)
set(QV_MAN_PAGE ${CMAKE_BINARY_DIR}/man/quenvora-cli.1.gz)
add_custom_command(OUTPUT ${QV_MAN_PAGE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${QV_GZIP} -9n -c ${QV_DESKTOP_DIR}/quenvora-cli.1 > ${QV_MAN_PAGE}
    DEPENDS ${QV_DESKTOP_DIR}/quenvora-cli.1
    COMMENT "Compressing the manual page")
add_custom_target(qv_man_page ALL DEPENDS ${QV_MAN_PAGE})
install(FILES ${QV_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package (scripts/package.sh runs cpack in the build folder).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenvora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quenvora developers")
set(CPACK_PACKAGE_CONTACT "The Quenvora developers <quenvora@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "breeder's register for pedigree dogs")
# The summary is the package's first description line; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Keeps the animals of a kennel with their parents and pedigrees, computes inbreeding
figures, plans matings and litters, records health and show results, prints the
breeder's forms and keeps contacts and a small bookkeeping. Includes quenvora-cli
for setting up home folders and inbreeding figures without windows.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries the programs link are found by dpkg-shlibdeps; what Qt loads at run time is named here:
# the platform plugins (a window on the desktop), the SVG icon and image plugins, a font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, fonts-dejavu-core, hicolor-icon-theme")
# Qt's own translations make the standard dialogs' buttons follow the interface language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
