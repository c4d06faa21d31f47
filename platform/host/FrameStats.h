#pragma once
// Draw calls and frame times of a run, for --stats: at exit the hosts print
// one line, "stats frames=N draws_median=D draws_max=D frame_ms_median=T
// frame_ms_p99=T first_frame_ms=T fill_layers=K render_scale=S". first_frame_ms
// is the time from the process start to the end of the first frame; fill_layers
// the median of the pixels a frame paints over the screen's pixels (the
// overdraw); render_scale the scale the last frame was drawn at. The headless
// host measures no time and draws no pixels: it leaves the frame times and the
// scale out.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

class FrameStats {
public:
    FrameStats();
    // One drawn frame: its draw calls, its fill in screen layers and, in a
    // window, how long it took and the render scale it was drawn at.
    void addFrame(std::size_t drawCalls, double fillLayers);
    void addFrame(std::size_t drawCalls, double fillLayers, std::chrono::steady_clock::duration took,
                  float renderScale);
    std::string line() const;

private:
    std::vector<std::size_t> draws_;
    std::vector<double> fills_;
    std::vector<double> frameMs_;
    double firstFrameMs_ = -1;
    float renderScale_ = 1;
};
