// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace stellhof {

// Level texts are UTF-8, but hand-made ones may hold stray bytes (Latin-1,
// say); each byte that belongs to no valid sequence counts as one character.

// Length (1 to 4) of the valid UTF-8 sequence starting at text[i], or 0
// when the byte there starts none.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

// The text with every letter that Unicode pairs with another case folded
// to one case, character for character ("Ü" and "ü", "Ω" and "ω" alike:
// Unicode's simple case folding); other characters and stray bytes stay
// as they are.
std::string FoldCase(std::string_view text);

} // namespace stellhof
