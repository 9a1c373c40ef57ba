# SPDX-License-Identifier: GPL-3.0-or-later
# Writes Unicode's simple case folding (the C and S lines of INPUT, the
# Unicode Character Database's CaseFolding.txt) into OUTPUT as a C++ table
# of code point pairs, ordered by the first.
file(STRINGS "${INPUT}" lines REGEX "^[0-9A-F]+; [CS]; [0-9A-F]+;")
set(pairs "")
set(count 0)
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([0-9A-F]+); [CS]; ([0-9A-F]+);" _ "${line}")
  string(APPEND pairs "{0x${CMAKE_MATCH_1}, 0x${CMAKE_MATCH_2}},\n")
  math(EXPR count "${count} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT}; do not edit.\n#pragma once\n#include <cstddef>\n"
  "namespace stellhof {\nstruct CaseFoldingPair {\n    char32_t From;\n    char32_t To;\n};\n"
  "inline constexpr CaseFoldingPair CaseFoldingTable[] = {\n${pairs}};\n"
  "inline constexpr std::size_t CaseFoldingSize = ${count};\n}\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
