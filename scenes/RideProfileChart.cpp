/*
 * Draws a ride profile as a chart and saves it as a PNG file. FrameFor first chooses the ranges
 * and steps of the axes, and the resulting ChartFrame converts distances, speeds and g to pixels,
 * so bands, curves and ticks agree. Filled shapes gather in ChartSurfaces, thin lines in a line
 * list and text in ChartLabels, and a single offscreen render puts them together. Depth, not the
 * order of adding, separates curves, lines, shading and plot. The surfaces must stay alive until
 * the render is done, because the draw items point into them.
 */
#include "scenes/RideProfileChart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiDrawList.h"

using engine::Color;

namespace {

constexpr Color kMarginColour{0.90f, 0.91f, 0.93f};
constexpr Color kPlotColour{1.0f, 1.0f, 1.0f};
constexpr Color kGridColour{0.80f, 0.81f, 0.84f};
constexpr Color kOneGColour{0.55f, 0.56f, 0.60f};
constexpr Color kAxisColour{0.15f, 0.15f, 0.18f};
constexpr Color kSpeedColour{0.10f, 0.35f, 0.90f};
constexpr Color kVerticalColour{0.05f, 0.05f, 0.05f};
constexpr Color kLateralColour{0.0f, 0.62f, 0.50f};
constexpr glm::vec4 kTextColour{0.15f, 0.15f, 0.18f, 1.0f};

// The gates' own colours, faded towards the plot's white so the curves stand out on them.
constexpr std::array<Color, 4> kStretchColours{{
    {1.0f, 0.90f, 0.62f},   // excitement: the yellow arch
    {0.82f, 0.70f, 0.95f},  // fear: the purple spiked frame
    {0.97f, 0.68f, 0.66f},  // obstacle: the red barred frame
    {0.78f, 0.78f, 0.78f},  // finish: the chequered banner
}};
// In the order of ProfileStretch::Kind, as are the colours above: the kind's value picks the layer
// made from the colour, so a new kind needs an entry in both arrays.
constexpr std::array<const char*, 4> kStretchNames{"excitement", "fear", "obstacle", "finish"};

// Depths in the chart's view, nearest first: curves over grid lines over shading.
constexpr float kCurveDepth = -0.5f;
constexpr float kLineDepth = 0.0f;
constexpr float kShadingDepth = 0.5f;
// Farthest of the four, so the white plot area stays behind everything drawn on it.
constexpr float kPlotDepth = 0.9f;

constexpr float kCurveHalfWidth = 1.25f;  // pixels
constexpr float kTickLength = 6.0f;
constexpr int kLabelPixels = 14;
// Jolts past these (a bump, a snag) are drawn at the chart's edge rather than squashing the ride.
constexpr float kLowestG = -4.0f;
constexpr float kHighestG = 8.0f;

// A round step that cuts the range into about `count` parts: 1, 2 or 5 times a power of ten.
float NiceStep(float range, int count) {
    // For a range of 23 in 6 parts, raw is 3.83 and power 1, so the step is 5. The range must be
    // above zero for the logarithm; the callers pass at least 1.
    const float raw = range / static_cast<float>(count);
    const float power = std::pow(10.0f, std::floor(std::log10(raw)));
    for (const float multiple : {1.0f, 2.0f, 5.0f})
        if (raw <= multiple * power) return multiple * power;
    // Reached when raw is above five times the power: a range of 900 in 10 parts gives raw 90,
    // power 10 and a step of 100.
    return 10.0f * power;
}

std::string Number(float value) {
    std::array<char, 32> text{};
    // %g drops trailing zeros, so 100 prints as "100" and 2.5 as "2.5".
    std::snprintf(text.data(), text.size(), "%g", static_cast<double>(value));
    return text.data();
}

// What the chart shows on each axis, and where in the picture it shows it (pixels from
// the lower left corner).
struct ChartFrame {
    glm::vec2 plotMin;
    glm::vec2 plotMax;
    float distanceEnd;
    float speedTop;
    float speedStep;
    float gBottom;
    float gTop;
    float gStep;

    // Not clamped: a distance beyond distanceEnd lands right of the plot, so callers whose
    // distances may exceed it clamp the result themselves.
    float X(float distance) const { return plotMin.x + (plotMax.x - plotMin.x) * distance / distanceEnd; }
    float SpeedY(float speed) const {
        return plotMin.y + (plotMax.y - plotMin.y) * std::clamp(speed / speedTop, 0.0f, 1.0f);
    }
    float GY(float g) const {
        // Values outside the scale are held at its edge. The division relies on gTop lying above
        // gBottom, which FrameFor ensures.
        return plotMin.y + (plotMax.y - plotMin.y) * (std::clamp(g, gBottom, gTop) - gBottom) / (gTop - gBottom);
    }
};

ChartFrame FrameFor(const RideProfile& profile, glm::vec2 picture) {
    float distanceEnd = profile.courseLength();
    float fastest = 0.0f;
    // Starting from -1 and 1 keeps the scale at least 2 g high even for a ride with no force to
    // speak of, so GY never divides by zero.
    float lowest = -1.0f;
    float highest = 1.0f;
    for (const RideSample& s : profile.samples()) {
        // The axis covers the whole course even when the ride ended early, and grows if a sample
        // lies past the course's length.
        distanceEnd = std::max(distanceEnd, s.distance);
        fastest = std::max(fastest, s.speed);
        lowest = std::min({lowest, s.verticalG, s.lateralG});
        highest = std::max({highest, s.verticalG, s.lateralG});
    }
    ChartFrame frame{};
    frame.plotMin = {70.0f, 60.0f};
    // The margins hold what is drawn around the plot: speed numbers on the left, g numbers on the
    // right, distances below and the legend above.
    frame.plotMax = {picture.x - 70.0f, picture.y - 50.0f};
    frame.distanceEnd = std::max(distanceEnd, 1.0f);
    frame.speedStep = NiceStep(std::max(fastest, 1.0f), 6);
    // Rounded up to a whole number of steps: a top speed of 23 has step 5 and gives a scale up to
    // 25. Taking at least 1 keeps a cart that never moved from giving an empty scale.
    frame.speedTop = std::ceil(std::max(fastest, 1.0f) / frame.speedStep) * frame.speedStep;
    frame.gBottom = std::floor(std::max(lowest, kLowestG));
    frame.gTop = std::ceil(std::min(highest, kHighestG));
    frame.gStep = frame.gTop - frame.gBottom > 8.0f ? 2.0f : 1.0f;
    // Brings the bottom onto a multiple of the step, so that 0 g falls on a grid line. With
    // extremes of -2.4 and 6.3 the scale is first -3 to 7, which is over 8 and takes step 2, and
    // the bottom moves down to -4.
    frame.gBottom = std::floor(frame.gBottom / frame.gStep) * frame.gStep;
    return frame;
}

// The pieces of the chart drawn as surfaces: one mesh and one flat material each.
class ChartSurfaces {
public:
    // A rectangle of pixels.
    void AddBox(int layer, glm::vec2 min, glm::vec2 max, float depth) {
        AddQuad(layer, {min, {max.x, min.y}, max, {min.x, max.y}}, depth);
    }
    // A line `kCurveHalfWidth` either side of the points, one quad per step between them.
    void AddCurve(int layer, const std::vector<glm::vec2>& points) {
        for (std::size_t i = 1; i < points.size(); ++i) {
            const glm::vec2 along = points[i] - points[i - 1];
            const float length = glm::length(along);
            // This also keeps the next line from dividing by zero when two samples fall on the
            // same pixel position.
            if (!(length > 0.0f)) continue;  // standing still: nothing to draw yet
            // The step turned by a right angle and scaled to the half width: a step of (3, 4) has
            // length 5 and gives (-1, 0.75), which is 1.25 long.
            const glm::vec2 across = glm::vec2(-along.y, along.x) * (kCurveHalfWidth / length);
            AddQuad(layer, {points[i - 1] - across, points[i] - across, points[i] + across, points[i - 1] + across},
                    kCurveDepth);
        }
    }
    int AddLayer(const Color& colour) {
        auto material = std::make_shared<engine::Material>(engine::Material::Shader::Unlit);
        material->setColor(colour);
        material->setDoubleSided(true);
        layers_.push_back({std::make_shared<engine::Mesh>(), std::move(material), {}, {}});
        // The index stays good for the life of the surfaces, since layers are only appended.
        return static_cast<int>(layers_.size()) - 1;
    }
    // Hands the meshes their corners; the draw list stays valid while the surfaces live.
    const std::vector<engine::DrawItem>& Draws() {
        // Call this after the last AddLayer: each item points at a mesh pointer inside layers_,
        // and growing that vector may move it.
        draws_.clear();
        for (Layer& layer : layers_) {
            // A layer can be empty, for instance that of a stretch kind the level does not have.
            if (layer.corners.empty()) continue;
            layer.mesh->SetVertices(layer.corners);
            layer.mesh->SetTriangles(layer.triangles);
            draws_.push_back({&layer.mesh, layer.material.get(), glm::mat4(1.0f), 0.0f});
        }
        return draws_;
    }

private:
    struct Layer {
        engine::MeshPtr mesh;
        engine::MaterialPtr material;
        std::vector<glm::vec3> corners;
        std::vector<std::uint32_t> triangles;
    };

    void AddQuad(int layer, const std::array<glm::vec2, 4>& corners, float depth) {
        Layer& into = layers_[static_cast<std::size_t>(layer)];
        const auto first = static_cast<std::uint32_t>(into.corners.size());
        for (const glm::vec2& corner : corners) into.corners.emplace_back(corner, depth);
        // Two triangles share the diagonal from corner 0 to corner 2. Indices count from the
        // layer's corners so far, so its second quad uses 4, 5, 6 and 4, 6, 7.
        for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) into.triangles.push_back(first + corner);
    }

    std::vector<Layer> layers_;
    std::vector<engine::DrawItem> draws_;
};

// Labels in the UI's font; none when it cannot be had (the log says why).
class ChartLabels {
public:
    ChartLabels() {
        std::string whyNot;
        font_ = engine::Font::Default(whyNot);
        if (!font_) engine::Log::Warning("The ride profile's chart has no labels: " + whyNot);
    }
    void Add(const std::string& text, glm::vec2 at, engine::TextAnchor anchor, glm::vec4 colour = kTextColour) {
        if (!font_) return;
        // A box of no size at the point: the anchor says which side of it the text lies.
        engine::AddText(list_, {}, {at, at}, text, anchor, font_->AtlasFor(kLabelPixels), 1.0f, colour);
    }
    const engine::UiDrawList& list() const { return list_; }

private:
    std::shared_ptr<const engine::Font> font_;
    engine::UiDrawList list_;
};

void AddStretches(const RideProfile& profile, const ChartFrame& frame, ChartSurfaces& surfaces) {
    std::array<int, kStretchColours.size()> layers{};
    // One layer for each kind, made up front, so all stretches of a kind share a mesh and a
    // colour.
    for (std::size_t i = 0; i < layers.size(); ++i) layers[i] = surfaces.AddLayer(kStretchColours[i]);
    for (const ProfileStretch& stretch : profile.stretches()) {
        // A level may mark a stretch that runs past the end of the axis; clamping keeps its
        // shading inside the plot, and one wholly outside shrinks to no width.
        const float from = std::clamp(frame.X(stretch.from), frame.plotMin.x, frame.plotMax.x);
        const float to = std::clamp(frame.X(stretch.to), frame.plotMin.x, frame.plotMax.x);
        surfaces.AddBox(layers[static_cast<std::size_t>(stretch.kind)], {from, frame.plotMin.y}, {to, frame.plotMax.y},
                        kShadingDepth);
    }
}

void AddCurves(const RideProfile& profile, const ChartFrame& frame, ChartSurfaces& surfaces) {
    std::vector<glm::vec2> points;
    points.reserve(profile.samples().size());
    // Each curve gets a layer of its own because a layer has one colour. The y function chooses
    // the scale: both forces share the g scale, while speed has its own.
    const auto curve = [&](const Color& colour, auto&& y) {
        points.clear();
        for (const RideSample& s : profile.samples()) points.emplace_back(frame.X(s.distance), y(s));
        surfaces.AddCurve(surfaces.AddLayer(colour), points);
    };
    curve(kLateralColour, [&](const RideSample& s) { return frame.GY(s.lateralG); });
    curve(kVerticalColour, [&](const RideSample& s) { return frame.GY(s.verticalG); });
    curve(kSpeedColour, [&](const RideSample& s) { return frame.SpeedY(s.speed); });
}

void AddLine(engine::LineList& lines, glm::vec2 from, glm::vec2 to, const Color& colour) {
    lines.Add({from, kLineDepth}, {to, kLineDepth}, colour);
}

// The grid, the frame around the plot and the three scales with their ticks and numbers.
void AddAxes(const ChartFrame& frame, engine::LineList& lines, ChartLabels& labels) {
    using engine::TextAnchor;
    const glm::vec2 min = frame.plotMin;
    const glm::vec2 max = frame.plotMax;
    const float distanceStep = NiceStep(frame.distanceEnd, 10);
    // The last line falls on the last whole step, not on the end of the axis: for 870 units the
    // step is 100 and the last line is at 800.
    for (float d = 0.0f; d <= frame.distanceEnd; d += distanceStep) {
        const float x = frame.X(d);
        AddLine(lines, {x, min.y}, {x, max.y}, kGridColour);
        AddLine(lines, {x, min.y}, {x, min.y - kTickLength}, kAxisColour);
        labels.Add(Number(d), {x, min.y - kTickLength - 2.0f}, TextAnchor::UpperCenter);
    }
    for (float g = frame.gBottom; g <= frame.gTop; g += frame.gStep) {
        const float y = frame.GY(g);
        // Exact comparison works here because the bottom and the step are small whole numbers,
        // which floats add without rounding.
        AddLine(lines, {min.x, y}, {max.x, y}, g == 1.0f ? kOneGColour : kGridColour);
        AddLine(lines, {max.x, y}, {max.x + kTickLength, y}, kAxisColour);
        labels.Add(Number(g) + " g", {max.x + kTickLength + 4.0f, y}, TextAnchor::MiddleLeft);
    }
    // Speed gets ticks on the left edge only; the horizontal grid lines belong to the g scale, and
    // the two scales need not line up.
    for (float speed = 0.0f; speed <= frame.speedTop; speed += frame.speedStep) {
        const float y = frame.SpeedY(speed);
        AddLine(lines, {min.x - kTickLength, y}, {min.x, y}, kSpeedColour);
        labels.Add(Number(speed), {min.x - kTickLength - 4.0f, y}, TextAnchor::MiddleRight, kSpeedColour.ToVec4());
    }
    AddLine(lines, min, {max.x, min.y}, kAxisColour);
    AddLine(lines, {max.x, min.y}, max, kAxisColour);
    AddLine(lines, max, {min.x, max.y}, kAxisColour);
    AddLine(lines, {min.x, max.y}, min, kAxisColour);
    // Low enough to clear the distance numbers, which hang from 8 pixels below the plot and are 14
    // pixels high.
    labels.Add("distance along the track", {(min.x + max.x) * 0.5f, min.y - 26.0f}, TextAnchor::UpperCenter);
}

// What each colour stands for, in a row above the plot.
void AddLegend(const ChartFrame& frame, ChartSurfaces& surfaces, ChartLabels& labels) {
    struct Entry {
        Color colour;
        const char* name;
    };
    std::vector<Entry> entries{
        {kSpeedColour, "speed (u/s)"}, {kVerticalColour, "vertical g"}, {kLateralColour, "lateral g"}};
    for (std::size_t i = 0; i < kStretchColours.size(); ++i) entries.push_back({kStretchColours[i], kStretchNames[i]});
    float x = frame.plotMin.x;
    const float y = frame.plotMax.y + 25.0f;
    for (const Entry& entry : entries) {
        // The swatches lie above the plot, from 19 to 31 pixels over its top edge. Each has a
        // layer of its own, apart from the curve or shading of the same colour.
        surfaces.AddBox(surfaces.AddLayer(entry.colour), {x, y - 6.0f}, {x + 24.0f, y + 6.0f}, kCurveDepth);
        labels.Add(entry.name, {x + 30.0f, y}, engine::TextAnchor::MiddleLeft);
        // A fixed pitch whatever the name's length: the seven entries start at 70, 210 and so on
        // up to 910 pixels.
        x += 140.0f;
    }
}

// Pixels straight to clip space, depth as it is.
glm::mat4 PixelProjection(glm::vec2 picture) {
    glm::mat4 projection(1.0f);
    // Maps 0 to -1 and the picture's full width to 1, so in a picture 1280 wide pixel 640 lands at
    // 0. Depth passes through unchanged, which is why the depths above lie between -1 and 1. GLM
    // indexes columns first, so column 3 holds the shift.
    projection[0][0] = 2.0f / picture.x;
    projection[1][1] = 2.0f / picture.y;
    projection[3][0] = -1.0f;
    projection[3][1] = -1.0f;
    return projection;
}

}  // namespace

bool SaveRideProfileChart(const RideProfile& profile, const std::filesystem::path& file, const PictureSize& size) {
    // Checked before the renderer is created, so an unridden course costs no graphics set-up and
    // leaves no file.
    if (profile.samples().empty()) {
        engine::Log::Error("No ride profile for " + file.string() + ": the cart was never ridden on its course");
        return false;
    }
    const std::unique_ptr<engine::OffscreenRenderer> offscreen =
        engine::OffscreenRenderer::Create(size.width, size.height);
    if (!offscreen) return false;  // the log says why
    const glm::vec2 picture(static_cast<float>(size.width), static_cast<float>(size.height));
    const ChartFrame frame = FrameFor(profile, picture);
    ChartSurfaces surfaces;
    surfaces.AddBox(surfaces.AddLayer(kPlotColour), frame.plotMin, frame.plotMax, kPlotDepth);
    AddStretches(profile, frame, surfaces);
    AddCurves(profile, frame, surfaces);
    engine::LineList lines;
    ChartLabels labels;
    AddAxes(frame, lines, labels);
    AddLegend(frame, surfaces, labels);

    engine::RenderView view;
    view.viewport = {0, 0, size.width, size.height};
    view.projection = PixelProjection(picture);
    view.background = kMarginColour;
    // Taken only now, after the legend has added the last layers.
    view.opaque = surfaces.Draws();
    view.lines = lines.vertices();
    offscreen->RenderOwnView(view, labels.list());
    engine::Picture chart;
    offscreen->ReadPixels(chart);
    return engine::WritePng(file.string(), chart);
}
