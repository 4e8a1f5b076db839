#pragma once
// The obstacles and thieves level files can name. Registered process-wide (ObjectTemplates,
// TemplateValues) by RegisterObstacleTemplates(). Harmful volumes are tagged "Obstacle", grab
// volumes "Hand".
#include <string_view>

#include <glm/vec3.hpp>

namespace content {

struct ObstacleTemplates {
    // Every moving part is a child of the root the level places, so the level's position stays
    // the obstacle's rest point.
    //
    // Saw: child "Blade" (SawObstacle, volume, mesh) sweeps across the track from its root.
    // Values: "startPosition" (-1 to 1), "time" (seconds per sweep, > 0), "halfSweep" (> 0).
    static constexpr std::string_view Saw = "Saw";
    // Axe: child "Pivot" (AxeObstacle) high above the track, the head with its volume below it.
    // Values: "maxAngle" (degrees), "startPosition" (-1 to 1).
    static constexpr std::string_view Axe = "Axe";
    // Hammer: child "Hammer" (HammerObstacle and the head's volume) pivoting on the track.
    // Values: "minRotation", "maxRotation" (degrees), "returnToMiddle" (true or false).
    static constexpr std::string_view Hammer = "Hammer";
    // Spikes: the root (SpikyObstacle) with SpikeCount children "Spike0".. across the track, each
    // with its volume. No values.
    static constexpr std::string_view Spikes = "Spikes";
    // Moving block: child "Block" (ObstacleMover, volume, mesh).
    // Values: "minX", "maxX", "axis" ("X", "Y" or "Z").
    static constexpr std::string_view MovingObstacle = "MovingObstacle";
    // Turning bar: child "Bar" (ObstacleRotator, volume, mesh).
    // Values: "rotationAmount" (degrees per second), "axis" ("X", "Y" or "Z").
    static constexpr std::string_view RotatingObstacle = "RotatingObstacle";
    // Wheel turning about forward: child "Wheel" (Rotator, volume, mesh). No values.
    static constexpr std::string_view Rotator = "Rotator";
    // Thief's hand: the root (StealerHand), child "GrabVolume" tagged "Hand", child "Model" with
    // the animator (trigger "Get") and its "Grip".
    // Values: "rightSided" (true or false), "clampX", "size", "center" (the grab volume).
    static constexpr std::string_view StealerHand = "StealerHand";
    // Police: the root (StealerPolice), child "CatchVolume" tagged "Hand", child "Figure" with
    // the animator (trigger "Get" into "Catch"), PoliceAnimatorBehaviour and its "Grip".
    // Values: "size", "center" (the catch volume).
    static constexpr std::string_view StealerPolice = "StealerPolice";

    static constexpr float DefaultSawTime = 2.0f;
    static constexpr float DefaultSawHalfSweep = 1.5f;
    static constexpr float DefaultAxeAngle = 45.0f;
    static constexpr float AxePivotHeight = 4.0f;
    static constexpr float DefaultHammerRotation = 80.0f;
    static constexpr int SpikeCount = 3;
    static constexpr float SpikeSpacing = 1.2f;
    static constexpr float DefaultMoverReach = 1.5f;
    static constexpr float DefaultRotationAmount = 90.0f;
    static constexpr float DefaultHandClampX = 1.5f;
    static constexpr glm::vec3 DefaultGrabSize{0.8f, 1.2f, 0.6f};
    // The root stands on the track; the hand hangs above it and reaches down to the items.
    static constexpr float HandHeight = 1.2f;
    static constexpr glm::vec3 DefaultGrabCenter{0.0f, 0.6f, 0.0f};
    static constexpr glm::vec3 DefaultCatchSize{1.2f, 2.0f, 0.6f};
    static constexpr glm::vec3 DefaultCatchCenter{0.0f, 1.0f, 0.0f};
    // Seconds of the thieves' grab and catch animations.
    static constexpr float GrabSeconds = 0.5f;
    static constexpr float CatchSeconds = 1.0f;
};

void RegisterObstacleTemplates();

}  // namespace content
