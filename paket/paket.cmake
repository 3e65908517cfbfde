# Installation as a desktop program and its Debian package:
#   cmake --build <build folder> --target package
# The program goes to libexec; /usr/bin holds the launcher that gives it a working folder of its
# own. Tests, benchmarks and fuzz targets are never installed.
include(GNUInstallDirs)

set(GRAFIK_PAKET_ADI grafik-ve-tablo-paneli)
set(GRAFIK_UYGULAMA_KIMLIGI org.example.GrafikVeTabloPaneli)
set(paket_kaynagi ${CMAKE_CURRENT_LIST_DIR})
set(paket_derlemesi ${CMAKE_BINARY_DIR}/paket)
set(paket_belgeleri ${CMAKE_INSTALL_DATADIR}/doc/${GRAFIK_PAKET_ADI})
set(program_klasoru ${CMAKE_INSTALL_LIBEXECDIR}/${GRAFIK_PAKET_ADI})
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

find_program(RSVG_CONVERT rsvg-convert)
find_program(GZIP gzip)
if(NOT RSVG_CONVERT OR NOT GZIP)
  message(FATAL_ERROR "rsvg-convert and gzip are needed for the icon and the package: install librsvg2-bin and gzip")
endif()

# The launcher finds the program relative to its own place, so an unpacked package works too.
file(RELATIVE_PATH GRAFIK_PROGRAM_YOLU /${CMAKE_INSTALL_BINDIR} /${program_klasoru}/grafik_paneli)
configure_file(${paket_kaynagi}/grafik-ve-tablo-paneli.in ${paket_derlemesi}/${GRAFIK_PAKET_ADI} @ONLY)

# The icon's PNG sizes are rendered from the one SVG.
set(simge_svg ${paket_kaynagi}/${GRAFIK_UYGULAMA_KIMLIGI}.svg)
set(paket_uretilenleri)
foreach(boyut 48 256)
  set(png ${paket_derlemesi}/simge/${boyut}x${boyut}/${GRAFIK_UYGULAMA_KIMLIGI}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${paket_derlemesi}/simge/${boyut}x${boyut}
    COMMAND ${RSVG_CONVERT} --width=${boyut} --height=${boyut} --output=${png} ${simge_svg}
    DEPENDS ${simge_svg} VERBATIM)
  list(APPEND paket_uretilenleri ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${boyut}x${boyut}/apps)
endforeach()

# Debian wants the changelog and the manual pages compressed with gzip -9n (no name, no time).
foreach(kaynak changelog grafik-ve-tablo-paneli.1 tr/grafik-ve-tablo-paneli.1)
  set(kopya ${paket_derlemesi}/gz/${kaynak})
  add_custom_command(OUTPUT ${kopya}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${paket_kaynagi}/${kaynak} ${kopya}
    COMMAND ${GZIP} -9nf ${kopya}
    DEPENDS ${paket_kaynagi}/${kaynak} VERBATIM)
  list(APPEND paket_uretilenleri ${kopya}.gz)
endforeach()
add_custom_target(grafik_paket_dosyalari ALL DEPENDS ${paket_uretilenleri})

install(TARGETS grafik_paneli RUNTIME DESTINATION ${program_klasoru})
install(PROGRAMS ${paket_derlemesi}/${GRAFIK_PAKET_ADI} DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${paket_kaynagi}/${GRAFIK_UYGULAMA_KIMLIGI}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${paket_kaynagi}/${GRAFIK_UYGULAMA_KIMLIGI}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${simge_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${paket_kaynagi}/copyright ${paket_derlemesi}/gz/changelog.gz DESTINATION ${paket_belgeleri})
install(FILES ${paket_derlemesi}/gz/grafik-ve-tablo-paneli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${paket_derlemesi}/gz/tr/grafik-ve-tablo-paneli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/tr/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${GRAFIK_PAKET_ADI})
set(CPACK_PACKAGE_VENDOR www.example.org)
if(PROJECT_VERSION_PATCH STREQUAL "")
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0)
else()
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
endif()
set(CPACK_PACKAGE_CONTACT "Seed 9d56d5c1 maintainers <maintainers@users.noreply.c-seed-9d56d5c1.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "print-quality charts and tables for primary-school teachers")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${paket_kaynagi}/aciklama.txt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.example.org)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from the binary; what it loads at run time without linking comes from here:
# the X11 platform plugin, Qt's Turkish dialog texts, the colour emoji of the buttons and the
# tool that names the documents folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-noto-color-emoji, xdg-user-dirs, xdg-utils")
include(CPack)
