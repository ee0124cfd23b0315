#pragma once

#include <vector>

#include "play/LevelFile.h"
#include "ride/SimpleTransform.h"
#include "ride/TrackCurve.h"

// Turns the designer's pieces (a 90 degree turn of radius 20, a hill 40 long and 6 high, a
// loop) into the end poses of real track pieces, each relative to its own start, laid end
// to start from the origin facing +Z. Turns are split into pieces of at most 45 degrees and
// loops into quarters, so that every piece stays close to a circular arc; a banked turn
// leans in over its first half and back out over its second.
struct LaidPiece {
    int designPiece = 0;  // index of the designer's piece it is part of
    Velocor::Track::SimpleTransform end;
    float strength = 1.0f;  // start and end tangent strength of its curve
};

// Sideways shift of a loop's exit against its entry, so the two clear each other.
inline constexpr float kLoopExitShift = 3.0f;
// The tightest bend the cart rides safely.
inline constexpr float kMinimumBendRadius = 12.0f;

std::vector<LaidPiece> LayOutTrack(const std::vector<TrackPieceDesign>& designs);

// The curve a laid piece gets when it is built as a track piece.
Velocor::Track::TrackCurve CurveOf(const LaidPiece& piece);

// Radius of the tightest bend of a curve, measured on points about half a unit apart.
float TightestBendRadius(const Velocor::Track::TrackCurve& curve);
