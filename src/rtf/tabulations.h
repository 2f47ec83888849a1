#pragma once
// Where a paragraph's tab stops stand. A word processor counts them from
// the paragraph's left edge, where its left indent counts from too: its
// own stops (\tx), the left indent when the first line hangs in front of
// it (a negative first-line indent), then a default stop every \deftab
// twips after the last of these. A layout that counts them from where a
// line starts (Qt's) takes them from here.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rtf/document.h"

namespace korv::rtf {

// The widest paper a word processor lays out (22 inches), twips.
inline constexpr std::int32_t kEtendueTabulations = 31680;
// A paragraph keeps at most this many tab stops of its own.
inline constexpr std::size_t kTabulationsMax = 64;

// The stops of the paragraph's first line, each of its kind, in twips from
// where that line starts (its left indent plus its first-line indent), in
// order: those it can reach, then, where the line does not start on the
// default grid, the default stops up to the widest page, since a grid
// counted from the line's start would stand off the paragraph's. Past them (and when the line
// starts on the grid), stops every `pas` twips from the line's start.
//
// Further lines start at the left indent: the same list suits them exactly
// when the first-line indent is 0.
std::vector<Tabulation> ArretsPremiereLigne(const FormatParagraphe& f, std::int32_t pas);

}  // namespace korv::rtf
