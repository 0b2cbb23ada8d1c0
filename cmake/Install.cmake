# Install layout: the program in bin, its resources (help pages included) where the resource
# finder looks from there (../share/zendra/resources), and the desktop's icon, entry and the
# scene file's MIME type. CPack makes a Debian package of the same tree.
include(GNUInstallDirs)

install(TARGETS zendra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${ZENDRA_RESOURCES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zendra/resources
        PATTERN .stamp EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/zendra.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/zendra.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/zendra-scene.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME zendra.xml)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zendra)
# Debian wants the changelog and the manual page compressed, byte for byte the same on every build.
set(zendra_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
set(zendra_manpage ${CMAKE_BINARY_DIR}/packaging/zendra.1.gz)
foreach(pair "changelog;${zendra_changelog}" "zendra.1;${zendra_manpage}")
  list(GET pair 0 source)
  list(GET pair 1 packed)
  add_custom_command(OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/${source} > ${packed}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${source})
endforeach()
add_custom_target(zendra_packaging_texts ALL DEPENDS ${zendra_changelog} ${zendra_manpage})
install(FILES ${zendra_changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zendra)
install(FILES ${zendra_manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zendra)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_CONTACT "Zendra developers <dev@zendra.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "animation studio for blocky characters")
set(CPACK_PACKAGE_DESCRIPTION "Pose up to five blocky characters on a brick land, turn the poses into
key-frame clips, queue the clips per character with in-betweens, repeats and
curved paths, dress the characters, build the land, and record the scene as an
AVI or MP4 movie or as PNG frames, or export it as glTF. Runs as a desktop
program and headless from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened at run time (not linked), so dpkg-shlibdeps cannot see them: MP4 and sound, the sample
# download, and the openers of help pages and folders.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "libavformat59, libavcodec59, libswscale6, libswresample4, libcurl4, xdg-utils, zenity | kdialog")
