# The version of project() is the one the release trail names: the newest release of NEWS.md and
# the newest entry of debian/changelog (its upstream part, before the Debian revision).
# Usage: cmake -DVERSION=... -DSOURCE_DIR=... -P versions_agree.cmake
file(STRINGS ${SOURCE_DIR}/NEWS.md news_release REGEX "^## " LIMIT_COUNT 1)
if(NOT news_release MATCHES "^## ([^ ]+) \\(")
  message(FATAL_ERROR "NEWS.md names no release: ${news_release}")
endif()
set(news_version ${CMAKE_MATCH_1})
file(STRINGS ${SOURCE_DIR}/debian/changelog changelog_entry LIMIT_COUNT 1)
if(NOT changelog_entry MATCHES "^tavrin-calculator \\(([^)-]+)-[^)]+\\) ")
  message(FATAL_ERROR "debian/changelog's first line is no entry: ${changelog_entry}")
endif()
set(debian_version ${CMAKE_MATCH_1})
if(NOT news_version STREQUAL VERSION OR NOT debian_version STREQUAL VERSION)
  message(FATAL_ERROR "project() says ${VERSION}, NEWS.md ${news_version}, "
                      "debian/changelog ${debian_version}")
endif()
