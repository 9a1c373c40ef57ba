// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/utf8.h"

#include "levels/case_folding.h"

#include <algorithm>

namespace stellhof {
namespace {

// Checks UTF-8 sequences and folds letters to one case, so that names can be compared regardless
// of case. FoldCase steps through the text with Utf8SequenceLength; a valid sequence is decoded,
// looked up in the folding table and encoded again, while a stray byte is copied. Decode checks
// nothing itself, so its length must come from Utf8SequenceLength.
bool IsContinuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }

char32_t Decode(std::string_view text, std::size_t i, std::size_t length)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    // The mask keeps the payload bits of the lead byte: 0x1F for length 2, 0x0F for 3, 0x07 for 4.
    // "Ü" (C3 9C) gives 3 << 6 | 0x1C = 0xDC.
    char32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k)
        cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    return cp;
}

void Encode(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t Folded(char32_t cp)
{
    const auto* end = CaseFoldingTable + CaseFoldingSize;
    // The binary search needs the table sorted by From. It may stop at a larger entry or at the
    // end, hence the check for equality.
    const auto* at =
        std::lower_bound(CaseFoldingTable, end, cp, [](const CaseFoldingPair& p, char32_t c) { return p.From < c; });
    return at != end && at->From == cp ? at->To : cp;
}

} // namespace

std::size_t Utf8SequenceLength(std::string_view text, std::size_t i)
{
    const auto at = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80; // the allowed range of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After 0xF0 a second byte below 0x90 would be an overlong form; after 0xF4 one above 0x8F
        // would pass 0x10FFFF, the last code point.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is tested first, so a sequence cut off by the end of the text is rejected before
    // its second byte is read.
    if (i + length > text.size() || at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (!IsContinuation(at(i + k)))
            return 0;
    return length;
}

std::string FoldCase(std::string_view text)
{
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            folded += text[i++];
            continue;
        }
        Encode(folded, Folded(Decode(text, i, length)));
        i += length;
    }
    return folded;
}

} // namespace stellhof
