# The Debian package's changelog (desktop/debian/changelog) must open with this release's entry:
# for the project's version, dated the release date. Checked each time the build is configured, so
# that a new version cannot be packaged with the last one's changelog.
set(changelog ${PROJECT_SOURCE_DIR}/desktop/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} heading LIMIT_COUNT 1)
if(NOT heading MATCHES "^qevx \\(([^)]+)\\) ")
    message(FATAL_ERROR "${changelog}: the first line is not an entry's heading \"qevx (VERSION) ...\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${changelog}: the newest entry is for ${CMAKE_MATCH_1}, not for the project's "
        "version ${PROJECT_VERSION}. Add an entry for ${PROJECT_VERSION} at its top, dated the release "
        "date beside the version in CMakeLists.txt, ${QEVX_RELEASE_DATE}.")
endif()
# The entry's trailer line: " -- NAME <MAIL>  Sun, 12 Oct 1997 12:00:00 +0000".
file(STRINGS ${changelog} trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "${changelog}: the entry for ${PROJECT_VERSION} has no trailer line with its date")
endif()
set(day ${CMAKE_MATCH_1})
set(month_name ${CMAKE_MATCH_2})
set(year ${CMAKE_MATCH_3})
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND month_names ${month_name} month)
math(EXPR month "${month} + 1")
string(REGEX REPLACE "^0*([0-9][0-9]+)$" "\\1" month 0${month})
string(REGEX REPLACE "^0*([0-9][0-9]+)$" "\\1" day_digits 0${day})
if(NOT "${year}-${month}-${day_digits}" STREQUAL QEVX_RELEASE_DATE)
    message(FATAL_ERROR "${changelog}: the entry for ${PROJECT_VERSION} is dated ${day} ${month_name} ${year}, "
        "the release date beside the version in CMakeLists.txt is ${QEVX_RELEASE_DATE}: make them the same day.")
endif()
