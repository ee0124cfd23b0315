#include "play/TrackLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/math/Rotation.h"
#include "ride/CurveType.h"

using Velocor::Track::SimpleTransform;
using Velocor::Track::TrackCurve;

namespace {

constexpr float kLargestTurnPerPiece = 45.0f;

// Tangent strength that makes a cubic Hermite curve closest to a circular arc turning by
// `degrees`: 4 tan(a/4) times the radius, over the chord of 2 sin(a/2) times the radius.
float ArcStrength(float degrees) {
    const float a = glm::radians(degrees);
    if (a < 1e-4f) return 1.0f;
    return 2.0f * std::tan(a / 4.0f) / std::sin(a / 2.0f);
}

// Lays pieces one after the other. Designer geometry is given in the level frame of the
// piece's start (heading kept, roll left out); the piece's own start may be banked.
class Layer {
public:
    explicit Layer(std::vector<LaidPiece>& out) : out_(out) {}

    // A laid piece, part of the designer's piece `designPiece`, ending at `endPosition` and
    // turned by `endTurn` in the level frame `frame`, leaning by `endRoll` degrees at its end.
    void Add(int designPiece, const SimpleTransform& frame, const glm::vec3& endPosition, const glm::quat& endTurn,
             float endRoll, float strength) {
        const SimpleTransform absoluteEnd(frame * endPosition,
                                          frame.rotation * endTurn * engine::math::Euler({0.0f, 0.0f, endRoll}));
        const glm::quat inverseStart = glm::inverse(start_.rotation);
        const SimpleTransform relative(inverseStart * (absoluteEnd.position - start_.position),
                                       glm::normalize(inverseStart * absoluteEnd.rotation));
        out_.push_back({designPiece, relative, strength});
        start_ = absoluteEnd;
    }

    // The level frame at the current end: its position and heading, without the roll.
    SimpleTransform Frame() const {
        const glm::vec3 ahead = start_.forward();
        return SimpleTransform(start_.position, engine::math::LookRotation(ahead));
    }

private:
    std::vector<LaidPiece>& out_;
    SimpleTransform start_;
};

void LayTurn(Layer& layer, int designPiece, const TrackPieceDesign& turn) {
    const int pieces =
        std::max(static_cast<int>(std::ceil(turn.angle / kLargestTurnPerPiece - 1e-4f)), turn.bank > 0.0f ? 2 : 1);
    const float step = turn.angle / static_cast<float>(pieces);
    const float sign = turn.side == TrackPieceDesign::Side::Right ? 1.0f : -1.0f;
    // Leaning into a right turn lowers the right rail: a negative roll.
    const float lean = -sign * turn.bank;
    const float a = glm::radians(step);
    const glm::vec3 end{sign * turn.radius * (1.0f - std::cos(a)), 0.0f, turn.radius * std::sin(a)};
    for (int i = 0; i < pieces; ++i) {
        const float endRoll = i + 1 < pieces ? lean : 0.0f;
        layer.Add(designPiece, layer.Frame(), end, engine::math::Euler({0.0f, sign * step, 0.0f}), endRoll, ArcStrength(step));
    }
}

void LayLoop(Layer& layer, int designPiece, const TrackPieceDesign& loop) {
    const SimpleTransform frame = layer.Frame();
    const float r = loop.radius;
    const float shift = loop.side == TrackPieceDesign::Side::Right ? kLoopExitShift : -kLoopExitShift;
    const glm::vec3 quarterEnds[4] = {
        {shift * 0.25f, r, r}, {shift * 0.5f, 2.0f * r, 0.0f}, {shift * 0.75f, r, -r}, {shift, 0.0f, 0.0f}};
    for (int q = 0; q < 4; ++q) {
        const float pitch = -90.0f * static_cast<float>(q + 1);
        layer.Add(designPiece, frame, quarterEnds[q], engine::math::Euler({pitch, 0.0f, 0.0f}), 0.0f, ArcStrength(90.0f));
    }
}

}  // namespace

std::vector<LaidPiece> LayOutTrack(const std::vector<TrackPieceDesign>& designs) {
    std::vector<LaidPiece> laid;
    Layer layer(laid);
    const glm::quat level = engine::math::kIdentityRotation;
    for (int i = 0; i < static_cast<int>(designs.size()); ++i) {
        const TrackPieceDesign& design = designs[static_cast<size_t>(i)];
        switch (design.kind) {
            case TrackPieceDesign::Kind::Straight:
                layer.Add(i, layer.Frame(), {0.0f, 0.0f, design.length}, level, 0.0f, 1.0f);
                break;
            case TrackPieceDesign::Kind::Turn:
                LayTurn(layer, i, design);
                break;
            case TrackPieceDesign::Kind::Hill:
                layer.Add(i, layer.Frame(), {0.0f, design.height, design.length * 0.5f}, level, 0.0f, 1.0f);
                layer.Add(i, layer.Frame(), {0.0f, -design.height, design.length * 0.5f}, level, 0.0f, 1.0f);
                break;
            case TrackPieceDesign::Kind::Drop:
                layer.Add(i, layer.Frame(), {0.0f, -design.height, design.length}, level, 0.0f, 1.0f);
                break;
            case TrackPieceDesign::Kind::Climb:
                layer.Add(i, layer.Frame(), {0.0f, design.height, design.length}, level, 0.0f, 1.0f);
                break;
            case TrackPieceDesign::Kind::Loop:
                LayLoop(layer, i, design);
                break;
        }
    }
    return laid;
}

TrackCurve CurveOf(const LaidPiece& piece) {
    return TrackCurve(Velocor::Track::CurveType::HermiteV2, piece.end, piece.strength, piece.strength);
}

float TightestBendRadius(const TrackCurve& curve) {
    const int samples = std::max(16, static_cast<int>(std::ceil(curve.Length() * 2.0f)));
    float tightest = std::numeric_limits<float>::infinity();
    glm::vec3 before = curve.GetPointAt(0.0f).position;
    glm::vec3 here = curve.GetPointAt(1.0f / static_cast<float>(samples)).position;
    for (int i = 2; i <= samples; ++i) {
        const glm::vec3 after = curve.GetPointAt(static_cast<float>(i) / static_cast<float>(samples)).position;
        // Circumradius of three points: abc / (4 area), with |cross| = 2 area.
        const float a = glm::length(here - before);
        const float b = glm::length(after - here);
        const float c = glm::length(after - before);
        const float doubleArea = glm::length(glm::cross(here - before, after - before));
        if (doubleArea > 1e-9f) tightest = std::min(tightest, a * b * c / (2.0f * doubleArea));
        before = here;
        here = after;
    }
    return tightest;
}
