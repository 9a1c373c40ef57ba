# SPDX-License-Identifier: GPL-3.0-or-later
# The one version of Stellhof and its date: the newest entry of
# debian/changelog. The programs, the AppStream data and the man pages take
# both from here, so a new changelog entry is a new version everywhere.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog stellhof_head LIMIT_COUNT 1)
if(NOT stellhof_head MATCHES "^stellhof \\(([0-9]+(\\.[0-9]+)*)\\)")
  message(FATAL_ERROR "debian/changelog: no version in its first line: ${stellhof_head}")
endif()
set(STELLHOF_VERSION ${CMAKE_MATCH_1})
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog stellhof_trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT stellhof_trailer MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "debian/changelog: no date in the newest entry: ${stellhof_trailer}")
endif()
set(stellhof_day ${CMAKE_MATCH_1})
set(stellhof_year ${CMAKE_MATCH_3})
set(stellhof_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND stellhof_months ${CMAKE_MATCH_2} stellhof_month)
math(EXPR stellhof_month "${stellhof_month} + 1")
if(stellhof_month LESS 10)
  set(stellhof_month 0${stellhof_month})
endif()
math(EXPR stellhof_day "${stellhof_day}") # "1" and "01" alike
if(stellhof_day LESS 10)
  set(stellhof_day 0${stellhof_day})
endif()
set(STELLHOF_RELEASE_DATE ${stellhof_year}-${stellhof_month}-${stellhof_day})
