#pragma once
// The first object templates level files can name: a track piece and the two bare trigger volumes.
// Registered process-wide (ObjectTemplates, TemplateValues) by RegisterBasicTemplates().
#include <string_view>

#include <glm/vec3.hpp>

namespace content {

struct BasicTemplates {
    // A track piece: child "Mesh" with a MeshRenderer of the unit mesh "TrackPiece" (centred on
    // its origin), stretched to "width" x 1 x "length" and set so the piece runs from the entry's
    // position forward (+z) by its length. Values: "length", "width" (positive numbers).
    static constexpr std::string_view Track = "Track";
    static constexpr std::string_view TrackMesh = "TrackPiece";
    static constexpr float DefaultTrackLength = 10.0f;
    static constexpr float DefaultTrackWidth = 5.0f;

    // A box trigger volume tagged "EmptyArea" (the void beside the track) or "Obstacle".
    // Values: "size" ([x, y, z], positive), "center" ([x, y, z]).
    static constexpr std::string_view EmptyArea = "EmptyArea";
    static constexpr std::string_view Obstacle = "Obstacle";
    static constexpr glm::vec3 DefaultEmptyAreaSize{4.0f, 2.0f, 10.0f};
    static constexpr glm::vec3 DefaultObstacleSize{1.0f, 1.0f, 1.0f};
};

void RegisterBasicTemplates();

}  // namespace content
