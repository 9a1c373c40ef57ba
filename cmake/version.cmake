# SPDX-License-Identifier: GPL-3.0-or-later
# The one version of Stellhof and its date: the newest entry of
# debian/changelog. The programs, the AppStream data and the man pages take
# both from here, so a new changelog entry is a new version everywhere.
# Sources without debian/ (a packager outside Debian removes it) take both
# from the file VERSION, which a release writes with its changelog entry.
#
# STELLHOF_VERSION is the upstream version as dpkg-parsechangelog gives it,
# without the epoch ("1:") and the Debian revision ("-1"), "~", "+", "-" and
# ":" kept ("1.1~rc1", "1.0+nmu1", "1.0-beta" of "1.0-beta-1"); the programs
# say it. STELLHOF_NUMERIC_VERSION is the form CMake's project() takes: its
# leading dotted numbers, at most four ("1.2.3.4" of "1.2.3.4.5").
# In script mode, cmake -DCHANGELOG=FILE -P version.cmake prints the version
# read from FILE ("-" for none, which reads VERSION) and its date;
# -DFORM=project prints the form project() is given instead.
if(NOT DEFINED CHANGELOG)
  set(CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
endif()

if(EXISTS "${CHANGELOG}")
  file(STRINGS "${CHANGELOG}" stellhof_head LIMIT_COUNT 1)
  # Debian's version syntax: [epoch:]upstream[-revision]
  if(NOT stellhof_head MATCHES "^[a-z0-9][a-z0-9.+-]* \\(([0-9]+:)?([0-9][A-Za-z0-9.+~:-]*)\\)")
    message(FATAL_ERROR "${CHANGELOG}: no version in its first line: ${stellhof_head}")
  endif()
  set(STELLHOF_VERSION ${CMAKE_MATCH_2})
  # The revision is what follows the last hyphen.
  string(REGEX REPLACE "-[A-Za-z0-9.+~]*$" "" STELLHOF_VERSION "${STELLHOF_VERSION}")
  file(STRINGS "${CHANGELOG}" stellhof_trailer REGEX "^ -- " LIMIT_COUNT 1)
  if(NOT stellhof_trailer MATCHES
     ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):[0-9][0-9] ([+-])([0-9][0-9])([0-9][0-9])")
    message(FATAL_ERROR "${CHANGELOG}: no date in the newest entry: ${stellhof_trailer}")
  endif()
  math(EXPR stellhof_day "${CMAKE_MATCH_1}") # "1" and "01" alike
  set(stellhof_year ${CMAKE_MATCH_3})
  set(stellhof_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND stellhof_months ${CMAKE_MATCH_2} stellhof_month)
  math(EXPR stellhof_month "${stellhof_month} + 1")
  # The date in UTC, as the packaged files are dated: the entry's time of
  # day less its zone's offset may fall on the day before or after.
  math(EXPR stellhof_minute "${CMAKE_MATCH_4} * 60 + ${CMAKE_MATCH_5} - (${CMAKE_MATCH_6}1) * (${CMAKE_MATCH_7} * 60 + ${CMAKE_MATCH_8})")
  set(stellhof_month_days 31 28 31 30 31 30 31 31 30 31 30 31)
  macro(stellhof_days_of_month)
    math(EXPR stellhof_index "${stellhof_month} - 1")
    list(GET stellhof_month_days ${stellhof_index} stellhof_last_day)
    math(EXPR stellhof_by4 "${stellhof_year} % 4")
    math(EXPR stellhof_by100 "${stellhof_year} % 100")
    math(EXPR stellhof_by400 "${stellhof_year} % 400")
    if(stellhof_month EQUAL 2 AND stellhof_by4 EQUAL 0 AND (NOT stellhof_by100 EQUAL 0 OR stellhof_by400 EQUAL 0))
      set(stellhof_last_day 29)
    endif()
  endmacro()
  if(stellhof_minute LESS 0)
    math(EXPR stellhof_day "${stellhof_day} - 1")
    if(stellhof_day EQUAL 0)
      math(EXPR stellhof_month "${stellhof_month} - 1")
      if(stellhof_month EQUAL 0)
        set(stellhof_month 12)
        math(EXPR stellhof_year "${stellhof_year} - 1")
      endif()
      stellhof_days_of_month()
      set(stellhof_day ${stellhof_last_day})
    endif()
  elseif(stellhof_minute GREATER_EQUAL 1440)
    stellhof_days_of_month()
    math(EXPR stellhof_day "${stellhof_day} + 1")
    if(stellhof_day GREATER stellhof_last_day)
      set(stellhof_day 1)
      math(EXPR stellhof_month "${stellhof_month} + 1")
      if(stellhof_month EQUAL 13)
        set(stellhof_month 1)
        math(EXPR stellhof_year "${stellhof_year} + 1")
      endif()
    endif()
  endif()
  if(stellhof_month LESS 10)
    set(stellhof_month 0${stellhof_month})
  endif()
  if(stellhof_day LESS 10)
    set(stellhof_day 0${stellhof_day})
  endif()
  set(STELLHOF_RELEASE_DATE ${stellhof_year}-${stellhof_month}-${stellhof_day})
else()
  file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../VERSION stellhof_release LIMIT_COUNT 1)
  # Every upstream version the changelog's may be.
  if(NOT stellhof_release MATCHES "^([0-9][A-Za-z0-9.+~:-]*) ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
    message(FATAL_ERROR "VERSION: not a version and a date (1.0 2026-12-16): ${stellhof_release}")
  endif()
  set(STELLHOF_VERSION ${CMAKE_MATCH_1})
  set(STELLHOF_RELEASE_DATE ${CMAKE_MATCH_2})
endif()

string(REGEX MATCH "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?" STELLHOF_NUMERIC_VERSION "${STELLHOF_VERSION}")

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  # On standard output, as plain text: message() writes to standard error
  # and, under a make writing to a terminal (MAKE_TERMOUT), in colour codes.
  if(FORM STREQUAL "project")
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${STELLHOF_NUMERIC_VERSION}")
  else()
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${STELLHOF_VERSION} ${STELLHOF_RELEASE_DATE}")
  endif()
endif()
