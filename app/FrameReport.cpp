/*
 * Formats the collected frame costs as CSV text, in the order they were added, with times to a
 * thousandth of a millisecond.
 */
#include "app/FrameReport.h"

#include <cstdio>

namespace app {

std::string FrameReport::ToCsv() const {
    std::string csv = "frame,draw_calls,triangles,simulation_ms,drawing_ms\n";
    char line[128];
    for (const Frame& f : frames) {
        std::snprintf(line, sizeof line, "%d,%d,%lld,%.3f,%.3f\n", f.frame, f.drawCalls,
                      static_cast<long long>(f.triangles), f.simulationMs, f.drawingMs);
        csv += line;
    }
    return csv;
}

}  // namespace app
