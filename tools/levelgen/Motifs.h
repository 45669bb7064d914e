#pragma once
// Motifs: the library of hand-drawn board pictures the designer builds levels from, and the
// eight symmetries of the square used to mirror and turn them. Static data only.
//
// Picture cells: '.' empty, '#' coloured block, '*' feature (a stone, a tile or a block of a
// mission colour, by the level's mission), 'F' fixed block (later stages only).

#include <array>
#include <span>
#include <string_view>

namespace tess::levelgen {

struct Motif {
    std::string_view name;
    std::array<std::string_view, 8> rows; // y = 7 first, as the board is seen
};

using Picture = std::array<char, 64>; // flat index x * 8 + y

std::span<const Motif> motifLibrary() noexcept;

// The picture of a motif in board order.
Picture toPicture(const Motif& motif) noexcept;
// Symmetry s (0..7) of the square applied to a picture: s & 3 quarter turns, s & 4 a mirror.
Picture transformPicture(const Picture& picture, int symmetry) noexcept;
// The square symmetry s sends (x, y) to.
std::array<int, 2> transformSquare(int x, int y, int symmetry) noexcept;

} // namespace tess::levelgen
