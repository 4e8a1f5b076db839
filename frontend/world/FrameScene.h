#pragma once
// Everything one frame draws, read from the engine's render and UI data: the camera, the light,
// fog and sky, mesh instances grouped into batches (one instanced draw each), triangle lists for
// the world's signs and labels and for the screen interface, and the 3D views shown inside the
// screen interface (the chest view). A plain value the collectors fill and the GL renderer reads;
// its buffers are reused from frame to frame.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace frontend {

// One drawn copy of a mesh, laid out as the GPU reads it (7 x vec4).
struct MeshInstance {
    glm::vec4 row0{1.0f, 0.0f, 0.0f, 0.0f};  // the model matrix's rows (the last row is 0 0 0 1)
    glm::vec4 row1{0.0f, 1.0f, 0.0f, 0.0f};
    glm::vec4 row2{0.0f, 0.0f, 1.0f, 0.0f};
    glm::vec4 color0{1.0f};                    // material slot 0
    glm::vec4 color1{1.0f};                    // material slot 1
    glm::vec4 shape{0.0f};                     // blend-shape weights 0..1 (xyz), crust blend (w)
    glm::vec4 normal{1.0f, 1.0f, 1.0f, 0.0f};  // inverse squared scale (xyz), gloss (w)
};

// A run of instances of one mesh, drawn with one call.
struct MeshBatch {
    int mesh = -1;
    bool transparent = false;
    uint32_t first = 0;  // into FrameScene::instances
    uint32_t count = 0;
    // Distance of its nearest instance (opaque) or farthest (transparent), for ordering batches.
    float depth = 0.0f;
};

// A vertex of the textured triangle lists (signs, labels, screen interface).
struct QuadVertex {
    glm::vec3 position{0.0f};  // world units, or screen pixels (bottom-left origin) for the screen list
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

struct FrameScene {
    struct Camera {
        bool valid = false;
        glm::mat4 view{1.0f};
        glm::mat4 projection{1.0f};
        glm::vec3 position{0.0f};
        glm::vec4 clearColor{0.2f, 0.3f, 0.45f, 1.0f};
    } camera;

    // A 3D view inside a rectangle of the screen interface, seen by its own camera; drawn over
    // the screen triangles before `screenVertex` and under the rest.
    struct Inset {
        glm::vec2 min{0.0f};  // screen pixels, bottom-left origin
        glm::vec2 size{0.0f};
        uint32_t screenVertex = 0;
        Camera camera;
        uint32_t firstBatch = 0;  // into insetBatches
        uint32_t batchCount = 0;
    };

    struct Lighting {
        glm::vec3 direction{0.3f, -0.8f, 0.5f};  // where the light shines towards
        glm::vec3 color{1.0f};                   // colour times intensity
        glm::vec3 ambient{0.35f};
        bool shadows = true;
    } light;

    glm::vec3 fogColor{0.8f};
    float fogStart = 30.0f;
    float fogEnd = 140.0f;
    glm::vec3 skyTop{0.45f, 0.65f, 0.95f};
    glm::vec3 skyHorizon{0.8f, 0.85f, 0.95f};

    std::vector<MeshInstance> instances;
    std::vector<MeshBatch> batches;  // opaque ones near to far, then transparent ones far to near
    std::vector<QuadVertex> worldTriangles;
    std::vector<QuadVertex> screenTriangles;
    std::vector<Inset> insets;
    std::vector<MeshBatch> insetBatches;  // their instances follow the world's in `instances`
    glm::vec2 screenSize{1.0f};

    // What the collectors looked at, for the benchmark and the tests.
    struct Counts {
        uint32_t renderers = 0;  // enabled renderers in active objects
        uint32_t culled = 0;     // of those, outside the view
        uint32_t particles = 0;
        uint32_t shadows = 0;
    } counts;

    void Clear() {
        camera = Camera{};
        instances.clear();
        batches.clear();
        worldTriangles.clear();
        screenTriangles.clear();
        insets.clear();
        insetBatches.clear();
        counts = Counts{};
    }
};

}  // namespace frontend
