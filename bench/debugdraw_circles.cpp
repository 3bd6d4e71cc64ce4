// DebugDraw: 1,000 circles a frame (radius 1, arc length 0.1: 63 segments
// each) into the debug lines, shown by a camera on the null device. Printed:
// microseconds per frame for the circles alone and for the whole frame, and
// heap allocations per frame after warm-up (target 0). The baseline draws
// the same 63,000 lines by hand, the same points computed the same way,
// straight through Debug::DrawLine, so the difference is what DebugDraw adds
// (the line-function lookup, the shape scope, the point-function check).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/debug/DebugDraw.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/transform/Transform.h"
#include "support/AllocCounter.h"

namespace {

using engine::Color;
using engine::Vector3;

constexpr int kCircles = 1000;
constexpr float kRadius = 1.0f;
constexpr float kArc = 0.1f;

struct Setup {
    engine::HeadlessBackend backend;
    Setup() {
        engine::Statics::ResetAll();
        engine::Log::SetConsoleEnabled(false);
        engine::BackendConfig cfg;
        backend.Init(cfg);
        engine::World::Get().Init(backend.MakeClock());
        engine::GameObject* cam = engine::GameObject::Create("Camera");
        cam->transform()->position(Vector3{0, 0, -50});
        cam->AddComponent<engine::Camera>();
        engine::DebugLines::visible(true);
    }
    ~Setup() {
        backend.Shutdown();
        engine::Statics::ResetAll();
    }
};

Vector3 Centre(int i) { return Vector3{static_cast<float>(i % 40) - 20.0f, static_cast<float>(i / 40) - 12.0f, 0.0f}; }

void DrawCircles() {
    for (int i = 0; i < kCircles; ++i) TrelkEngine::DebugDraw::DrawCircle(Centre(i), kRadius, kArc, Color::green());
}

// The same lines by hand: the same points worked out the same way (angle
// summed in single precision, cos and sin per point), straight into Debug::DrawLine.
struct Baseline {
    int segments = std::max(static_cast<int>(std::ceil(2.0f * 3.14159265f * kRadius / kArc)), 4);
    void Draw() const {
        const float step = 2.0f * 3.14159265f / static_cast<float>(segments);
        for (int i = 0; i < kCircles; ++i) {
            const Vector3 c = Centre(i);
            float a = 0.0f;
            Vector3 prev{c.x + kRadius, c.y, c.z};
            for (int s = 0; s < segments; ++s) {
                a += step;
                const Vector3 next{c.x + std::cos(a) * kRadius, c.y + std::sin(a) * kRadius, c.z};
                engine::Debug::DrawLine(prev, next, Color::green());
                prev = next;
            }
        }
    }
};

template <typename Draw>
void Frame(Draw&& draw) {
    draw();
    engine::World::Get().Step();
}

void BM_DebugDrawCircles(benchmark::State& state) {
    Setup setup;
    for (int i = 0; i < 10; ++i) Frame(DrawCircles);
    for (auto _ : state) Frame(DrawCircles);
}
BENCHMARK(BM_DebugDrawCircles)->Unit(benchmark::kMicrosecond);

void BM_BaselineDebugLines(benchmark::State& state) {
    Setup setup;
    const Baseline base;
    for (int i = 0; i < 10; ++i) Frame([&] { base.Draw(); });
    for (auto _ : state) Frame([&] { base.Draw(); });
}
BENCHMARK(BM_BaselineDebugLines)->Unit(benchmark::kMicrosecond);

struct Figures {
    double drawMedian = 0, frameMedian = 0;
    std::uint64_t allocs = 0;
};

template <typename Draw>
Figures Measure(Draw&& draw, int frames) {
    for (int i = 0; i < 10; ++i) Frame(draw);  // warm: the line lists reach their size
    std::vector<double> drawUs, frameUs;
    drawUs.reserve(static_cast<std::size_t>(frames));
    frameUs.reserve(static_cast<std::size_t>(frames));
    Figures f;
    for (int i = 0; i < frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f.allocs += bench::AllocationsDuring(draw);
        const auto t1 = std::chrono::steady_clock::now();
        f.allocs += bench::AllocationsDuring([] { engine::World::Get().Step(); });
        const auto t2 = std::chrono::steady_clock::now();
        drawUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        frameUs.push_back(std::chrono::duration<double, std::micro>(t2 - t0).count());
    }
    std::sort(drawUs.begin(), drawUs.end());
    std::sort(frameUs.begin(), frameUs.end());
    f.drawMedian = drawUs[drawUs.size() / 2];
    f.frameMedian = frameUs[frameUs.size() / 2];
    return f;
}

void PrintFigures(int frames) {
    Figures dd, base;
    {
        Setup setup;
        dd = Measure(DrawCircles, frames);
    }
    {
        Setup setup;
        const Baseline b;
        base = Measure([&] { b.Draw(); }, frames);
    }
    std::printf("DebugDraw, %d circles a frame (%d lines), %d frames after warm-up:\n", kCircles,
                kCircles * 63, frames);
    std::printf("  DebugDraw::DrawCircle: median %.1f us drawing, %.1f us the whole frame; %.4f allocations per frame "
                "(target 0)\n",
                dd.drawMedian, dd.frameMedian, static_cast<double>(dd.allocs) / frames);
    std::printf("  baseline by hand into Debug::DrawLine, same points: median %.1f us drawing, %.1f us the whole frame; %.4f "
                "allocations per frame\n",
                base.drawMedian, base.frameMedian, static_cast<double>(base.allocs) / frames);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintFigures(300);
    return 0;
}
