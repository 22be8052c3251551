# The package's own documents in /usr/share/doc/vorkel: the copyright file in the
# machine-readable format, under the licence the about box names (cmake/ProductInfo.cmake),
# and the changelog, dated with the release date. Included by cmake/install.cmake.

# DD.MM.YYYY of the release as a changelog date, its day of the week by Zeller's rule.
string(REGEX MATCH "^([0-9][0-9])\\.([0-9][0-9])\\.([0-9][0-9][0-9][0-9])$" _date
       "${VORKEL_RELEASE_DATE}")
if(NOT _date)
  message(FATAL_ERROR "VORKEL_RELEASE_DATE must be DD.MM.YYYY, not '${VORKEL_RELEASE_DATE}'")
endif()
math(EXPR _day "${CMAKE_MATCH_1} + 0")
math(EXPR _month "${CMAKE_MATCH_2} + 0")
set(_year ${CMAKE_MATCH_3})
set(VORKEL_COPYRIGHT_YEAR ${_year})
set(_m ${_month})
set(_y ${_year})
if(_m LESS 3)
  math(EXPR _m "${_m} + 12")
  math(EXPR _y "${_y} - 1")
endif()
math(EXPR _weekday "(${_day} + (13 * (${_m} + 1)) / 5 + ${_y} + ${_y} / 4 - ${_y} / 100 + ${_y} / 400) % 7")
set(_weekdays Sat Sun Mon Tue Wed Thu Fri)
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET _weekdays ${_weekday} _wd)
math(EXPR _mi "${_month} - 1")
list(GET _months ${_mi} _mn)
set(VORKEL_CHANGELOG_DATE "${_wd}, ${CMAKE_MATCH_1} ${_mn} ${_year} 12:00:00 +0000")

set(_docs ${CMAKE_BINARY_DIR}/packagedocs)
configure_file(${CMAKE_SOURCE_DIR}/debian/copyright.in ${_docs}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/debian/changelog.in ${_docs}/changelog @ONLY)
# Compressed as the distribution keeps changelogs: gzip -9n, so the package is reproducible.
if(VORKEL_GZIP)
  add_custom_command(OUTPUT ${_docs}/changelog.gz
    COMMAND ${VORKEL_GZIP} -9nc ${_docs}/changelog > ${_docs}/changelog.gz
    DEPENDS ${_docs}/changelog VERBATIM)
  set(_changelog ${_docs}/changelog.gz)
else()
  set(_changelog ${_docs}/changelog)
endif()
add_custom_target(vorkel-docs ALL DEPENDS ${_changelog})
install(FILES ${_docs}/copyright ${_changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vorkel)
