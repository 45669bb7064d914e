#pragma once
// Board geometry: square index <-> design position. Pure functions, no state.

namespace tess::rules {

struct PointF {
    float x = 0.0f;
    float y = 0.0f;
    friend constexpr bool operator==(const PointF&, const PointF&) = default;
};

inline constexpr float kCellSize = 82.0f;
inline constexpr PointF kBoardOrigin{31.0f, 230.0f};

// Centre of square `index` in the board image's local space: (x * 82 + 41, y * 82 + 41).
PointF index2pos(PointF index) noexcept;
// The square under a screen point, as whole-number floats; outside 0..7 means off the board.
PointF pos2index(PointF position) noexcept;
// True when a whole-number index lies on the board.
bool isOnBoard(PointF index) noexcept;

} // namespace tess::rules
