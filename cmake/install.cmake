# Installation and the Debian package.
#
# The program directory of an installed Vorkel is ${VORKEL_INSTALL_PROGRAMDIR}: the program,
# the converter with the modules it loads from beside itself, and every file the program
# looks for beside itself (help.html).
# The bin folder holds links to the two programs; both find their folder through
# /proc/self/exe, so the links lead them to their real home.

include(GNUInstallDirs)

set(VORKEL_INSTALL_PROGRAMDIR "lib/vorkel" CACHE STRING
    "Folder of the installed program and the files beside it, relative to the prefix")
if(IS_ABSOLUTE "${VORKEL_INSTALL_PROGRAMDIR}")
  set(VORKEL_INSTALLED_PROGRAM_DIR "${VORKEL_INSTALL_PROGRAMDIR}")
else()
  set(VORKEL_INSTALLED_PROGRAM_DIR "${CMAKE_INSTALL_PREFIX}/${VORKEL_INSTALL_PROGRAMDIR}")
endif()
# An installed program keeps its settings in the user's folder even where it could write
# beside itself (run by root): files left among the installed ones would outlive the package.
target_compile_definitions(vorkel_app PRIVATE
  VORKEL_INSTALLED_PROGRAM_DIR="${VORKEL_INSTALLED_PROGRAM_DIR}")

install(TARGETS vorkel vorkel-convert RUNTIME DESTINATION ${VORKEL_INSTALL_PROGRAMDIR})
install(TARGETS vorkel-convert-rtf LIBRARY DESTINATION ${VORKEL_INSTALL_PROGRAMDIR})
install(FILES ${CMAKE_SOURCE_DIR}/docs/help.html DESTINATION ${VORKEL_INSTALL_PROGRAMDIR})
foreach(_program vorkel vorkel-convert)
  file(RELATIVE_PATH _target "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}"
       "${VORKEL_INSTALLED_PROGRAM_DIR}/${_program}")
  install(CODE "
    set(_link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${_program}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    message(STATUS \"Installing: \${_link} -> ${_target}\")
    file(CREATE_LINK \"${_target}\" \"\${_link}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${_link}\")")
endforeach()

set(_desktop ${CMAKE_SOURCE_DIR}/resources/desktop)
install(FILES ${_desktop}/vorkel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_desktop}/org.example.vorkel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_desktop}/vorkel.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(_size 16 32 48 64 128)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/vorkel-${_size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
          RENAME vorkel.png)
endforeach()

# Man pages go in compressed, as the distribution keeps them.
find_program(VORKEL_GZIP gzip)
foreach(_page vorkel.1 vorkel-convert.1)
  if(VORKEL_GZIP)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${_page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${VORKEL_GZIP} -9nc ${CMAKE_SOURCE_DIR}/docs/${_page} > ${CMAKE_BINARY_DIR}/man/${_page}.gz
      DEPENDS ${CMAKE_SOURCE_DIR}/docs/${_page} VERBATIM)
    list(APPEND _man_pages ${CMAKE_BINARY_DIR}/man/${_page}.gz)
  else()
    list(APPEND _man_pages ${CMAKE_SOURCE_DIR}/docs/${_page})
  endif()
endforeach()
add_custom_target(vorkel-man ALL DEPENDS ${_man_pages})
install(FILES ${_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# cpack -G DEB (scripts/package): dependencies computed from the installed binaries.
set(CPACK_PACKAGE_NAME vorkel)
set(CPACK_PACKAGE_VENDOR "Vorkel")
set(CPACK_PACKAGE_CONTACT "Vorkel <support@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "transliterate, recode and count Russian text")
set(CPACK_PACKAGE_DESCRIPTION
    "Vorkel turns Russian text from Cyrillic into Latin letters and back by the\n\
GOST 16876-71 table, the Anglo-American table or a table of your own, keeping\n\
the formatting of RTF documents. It also changes case, recodes text read in the\n\
wrong code page and counts characters. The interface is in Russian.\n\
The vorkel-convert command runs the same conversions over files and pipes.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
# Found at run time, not linked: the fonts the panes show
# "MS Sans Serif" with, and the Russian texts of Qt's own dialogs. Qt's private API (the
# documents' lists) holds only for the Qt release it was built with: Debian's Qt libraries
# add qt6-base-abi (= that release) to the computed dependencies themselves.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core | fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.example.org/vorkel/")
include(${CMAKE_SOURCE_DIR}/cmake/packagedocs.cmake)
include(CPack)

# The installed tree as a user's system gets it (validators from desktop-file-utils and
# appstream, man pages through man-db).
add_test(NAME install_check
         COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check-install.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(install_check PROPERTIES LABELS install TIMEOUT 300 ENVIRONMENT "LC_ALL=C.UTF-8")
