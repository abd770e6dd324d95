#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

/// What each frame of a run cost, for `toybox --stats`: one CSV line a frame.
class FrameReport {
public:
    struct Frame {
        int frame = 0;
        int drawCalls = 0;
        int64_t triangles = 0;
        double simulationMs = 0;  ///< the engine's step: input, behaviours, physics
        double drawingMs = 0;     ///< the renderer until the GPU has finished the frame
    };

    void Add(const Frame& frame) { frames.push_back(frame); }
    /// A header line, then a line a frame.
    std::string ToCsv() const;

private:
    std::vector<Frame> frames;
};

}  // namespace app
