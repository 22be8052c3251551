# The product settings a build bakes in: the about box, the web page and the support
# mailbox; the version is project(VERSION), in app/version.h. Every one is a cache
# variable, so a build for a real site sets them with -D.
set(VORKEL_PLATFORM "Linux" CACHE STRING "Platform named in the about box")
set(VORKEL_EDITION "Standard Edition" CACHE STRING "Edition named in the about box")
set(VORKEL_RELEASE_DATE "10.11.2019" CACHE STRING "Release date in the about box, DD.MM.YYYY")
set(VORKEL_LICENCE "Freeware" CACHE STRING "Licence kind named in the about box")
set(VORKEL_MAKER "Vorkel" CACHE STRING "The maker named in the contact block")
set(VORKEL_WEB_PAGE "https://www.example.org/vorkel/" CACHE STRING "The program's web page")
set(VORKEL_MAILBOX "vorkel@example.org" CACHE STRING "The support mailbox")
set(VORKEL_CONTACT_BLOCK "" CACHE STRING
    "Contact lines of the about box, separated by ';'; empty for maker, mailbox and web page")

if(VORKEL_CONTACT_BLOCK STREQUAL "")
  set(_contact "Разработчик: ${VORKEL_MAKER}" "E-mail: ${VORKEL_MAILBOX}" "Сайт: ${VORKEL_WEB_PAGE}")
else()
  set(_contact ${VORKEL_CONTACT_BLOCK})
endif()

# Values become C++ string literals: backslashes and quotes are escaped.
function(vorkel_cxx_literal out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

foreach(_name PLATFORM EDITION RELEASE_DATE LICENCE WEB_PAGE MAILBOX)
  vorkel_cxx_literal(VORKEL_LITERAL_${_name} "${VORKEL_${_name}}")
endforeach()
set(VORKEL_LITERAL_CONTACT_LINES "")
foreach(_line IN LISTS _contact)
  vorkel_cxx_literal(_lit "${_line}")
  string(APPEND VORKEL_LITERAL_CONTACT_LINES "    ${_lit},\n")
endforeach()

configure_file(${CMAKE_SOURCE_DIR}/cmake/productvalues.h.in
               ${CMAKE_BINARY_DIR}/generated/app/productvalues.h @ONLY)
# The help page lies beside the program (cmake/install.cmake installs it there too).
configure_file(${CMAKE_SOURCE_DIR}/docs/help.html ${CMAKE_BINARY_DIR}/help.html COPYONLY)
