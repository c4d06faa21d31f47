// What each part of a frame costs in a window larger than the design, each
// case a frame swapped and finished (glFinish) unless it says otherwise:
// clearing the window and swapping it, swapping alone, one window-sized layer
// of a picture (blended or not), one layer at half the window's pixels across
// and down in an off-screen picture (a layer of a scene at scale 0.5, no swap),
// the ways the last pass of a scaled frame could stretch a picture of half the
// window's pixels over it (a quad, nearest or linear, blended or not; a
// framebuffer blit, nearest or linear), a copy of a window-sized picture into
// the window (in the window's byte order or not), and the renderer's own empty
// frame at scale 0.5 with its stretch drawn or done by the CPU.
// Each reports the median and 99th percentile of its frames in ms.
// BL_BENCH_WINDOW=WxH sets the window (1920x1080 else); run it under a display
// of at least that size (Xvfb -screen 0 1920x1080x24). Desktop GL only.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/core/Quantile.h"
#include "engine/gl/GLRenderer.h"
#include "engine/gl/GLTextureStore.h"
#include "engine/sdl/DesktopGLView.h"

namespace {

struct Window {
    eng::DesktopGLView* view = nullptr;
    int wide = 1920, high = 1080;
    GLuint program = 0, corners = 0, vertexArray = 0;
    GLuint layerTexture = 0;                       // a small picture tiled over the window
    GLuint halfTexture = 0, halfFramebuffer = 0;   // half the window's pixels across and down
};

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// A picture over the whole viewport.
GLuint quadProgram() {
    const char* vertex =
        "#version 330 core\nin vec2 pos; out vec2 uv;\n"
        "void main() { uv = pos * 0.5 + 0.5; gl_Position = vec4(pos, 0.0, 1.0); }\n";
    const char* fragment =
        "#version 330 core\nin vec2 uv; out vec4 color; uniform sampler2D picture;\n"
        "void main() { color = texture(picture, uv); }\n";
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vertex));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragment));
    glBindAttribLocation(program, 0, "pos");
    glLinkProgram(program);
    return program;
}

// A texture of pixels in the given byte order (GL_RGBA or GL_BGRA), kept in that order where the driver can.
GLuint picture(int wide, int high, GLenum order, GLint wrap = GL_CLAMP_TO_EDGE) {
    std::vector<unsigned char> pixels(std::size_t(wide) * std::size_t(high) * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = (unsigned char)(i % 4 == 3 ? 200 : (i * 7) % 200);
    const GLuint name = eng::createTexture();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, wide, high, 0, order, GL_UNSIGNED_BYTE, pixels.data());
    return name;
}

GLuint framebufferOf(GLuint texture) {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return name;
}

Window& window() {
    static Window w = [] {
        Window made;
        if (const char* size = std::getenv("BL_BENCH_WINDOW")) {
            if (std::sscanf(size, "%dx%d", &made.wide, &made.high) != 2 || made.wide < 2 || made.high < 2) {
                std::fprintf(stderr, "BL_BENCH_WINDOW=%s is no WIDTHxHEIGHT: 1920x1080\n", size);
                made.wide = 1920;
                made.high = 1080;
            }
        }
        made.view = eng::DesktopGLView::create("bench window", made.wide, made.high);
        if (!made.view || made.view->isGLES()) return Window{};
        made.view->retain();
        made.view->getDrawableSize(made.wide, made.high);
        made.program = quadProgram();
        glGenVertexArrays(1, &made.vertexArray);
        const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        glGenBuffers(1, &made.corners);
        glBindBuffer(GL_ARRAY_BUFFER, made.corners);
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
        made.layerTexture = picture(64, 64, GL_RGBA, GL_REPEAT);
        made.halfTexture = picture(made.wide / 2, made.high / 2, GL_RGBA);
        made.halfFramebuffer = framebufferOf(made.halfTexture);
        return made;
    }();
    return w;
}

// The window with the quad's program and vertices bound, drawing into the window.
Window* windowOrSkip(benchmark::State& state) {
    Window& w = window();
    if (!w.view) {
        state.SkipWithError("no desktop GL window");
        return nullptr;
    }
    state.counters["window_pixels"] = double(w.wide) * w.high;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w.wide, w.high);
    glUseProgram(w.program);
    glBindVertexArray(w.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, w.corners);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    return &w;
}

// Times each iteration's frame: what `draw` does, then the swap (unless told
// not to) and glFinish.
template <typename Draw>
void timeFrames(benchmark::State& state, Window& w, Draw draw, bool swap = true) {
    std::vector<double> times;
    times.reserve(8192);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        draw();
        if (swap) w.view->swapBuffers();
        glFinish();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["frame_ms_median"] = eng::quantile(times, 0.5);
    state.counters["frame_ms_p99"] = eng::quantile(times, 0.99);
}

void drawQuad(GLuint texture, bool blended) {
    if (blended) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void BM_ClearAndSwap(benchmark::State& state) {
    Window* w = windowOrSkip(state);
    if (!w) return;
    timeFrames(state, *w, [] {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    });
}
BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_SwapAlone(benchmark::State& state) {
    Window* w = windowOrSkip(state);
    if (!w) return;
    timeFrames(state, *w, [] {});
}
BENCHMARK(BM_SwapAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_WindowLayer(benchmark::State& state) {
    Window* w = windowOrSkip(state);
    if (!w) return;
    const bool blended = state.range(0) != 0;
    timeFrames(state, *w, [&] { drawQuad(w->layerTexture, blended); });
}
BENCHMARK(BM_WindowLayer)
    ->ArgName("blended")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

void BM_HalfSizeLayer(benchmark::State& state) {
    Window* w = windowOrSkip(state);
    if (!w) return;
    const GLuint target = picture(w->wide / 2, w->high / 2, GL_RGBA);
    const GLuint framebuffer = framebufferOf(target);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, w->wide / 2, w->high / 2);
    timeFrames(
        state, *w, [&] { drawQuad(w->layerTexture, true); }, false);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &target);
}
BENCHMARK(BM_HalfSizeLayer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_Stretch(benchmark::State& state) {
    Window* w = windowOrSkip(state);
    if (!w) return;
    const bool blit = state.range(0) != 0;
    const GLint filter = state.range(1) != 0 ? GL_LINEAR : GL_NEAREST;
    const bool blended = state.range(2) != 0;
    glBindTexture(GL_TEXTURE_2D, w->halfTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    timeFrames(state, *w, [&] {
        if (blit) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, w->halfFramebuffer);
            glBlitFramebuffer(0, 0, w->wide / 2, w->high / 2, 0, 0, w->wide, w->high, GL_COLOR_BUFFER_BIT,
                              GLenum(filter));
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        } else {
            drawQuad(w->halfTexture, blended);
        }
    });
}
BENCHMARK(BM_Stretch)
    ->ArgNames({"blit", "linear", "blended"})
    ->Args({0, 0, 0})
    ->Args({0, 1, 0})
    ->Args({0, 0, 1})
    ->Args({0, 1, 1})
    ->Args({1, 0, 0})
    ->Args({1, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// A window-sized picture blitted into the window at its own size, its first
// row onto the window's top row (as the window keeps its rows).
void BM_CopyIntoWindow(benchmark::State& state) {
    Window* w = windowOrSkip(state);
    if (!w) return;
    const GLuint source = picture(w->wide, w->high, state.range(0) != 0 ? GL_BGRA : GL_RGBA);
    const GLuint framebuffer = framebufferOf(source);
    timeFrames(state, *w, [&] {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glBlitFramebuffer(0, 0, w->wide, w->high, 0, w->high, w->wide, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    });
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &source);
}
BENCHMARK(BM_CopyIntoWindow)
    ->ArgName("window_order")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The renderer's frame with nothing in it, at scale 0.5: the scene's picture
// cleared, then stretched over the window, drawn (0) or by the CPU where that
// pays (1; the same as 0 elsewhere), and swapped.
void BM_RendererScaledFrame(benchmark::State& state) {
    Window* w = windowOrSkip(state);
    if (!w) return;
    eng::GLRenderer renderer(false);
    renderer.setViewport(w->wide, w->high, eng::Size(float(w->wide) / 2, float(w->high) / 2));
    renderer.setRenderScale(0.5f);
    renderer.setCpuStretchAllowed(state.range(0) != 0);
    state.counters["on_cpu"] = renderer.stretchesOnCpu() ? 1 : 0;
    timeFrames(state, *w, [&] {
        renderer.beginFrame();
        renderer.endFrame();
    });
}
BENCHMARK(BM_RendererScaledFrame)
    ->ArgName("cpu")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}   // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
