// The frame profiler: the dumped tree, accumulation, values, a full pool, the
// finalize warning and the main profiler switched on and off.
#include <gtest/gtest.h>

#include "devtools/profiling/DebugProfiler.h"
#include "devtools/profiling/MainProfiler.h"
#include "engine/gui/GuiSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineFixture.h"

using TrelkEngine::DebugProfiler;
using TrelkEngine::MainProfiler;
using engine::LogType;

namespace {

class DebugProfilerTest : public testing_support::EngineFixture {
protected:
    // Opens label, lets `ms` of real time pass, ends it.
    void Timed(DebugProfiler& p, const char* label, double ms) {
        p.BeginSection(label);
        AdvanceRealTime(ms / 1000.0);
        p.EndSection();
    }
};

TEST_F(DebugProfilerTest, SplitsNestOneLevelDeeper) {
    DebugProfiler p(16);
    p.Reset();
    p.BeginSection("Update", "A");
    AdvanceRealTime(0.001);
    p.SplitSection("B");
    AdvanceRealTime(0.002);
    p.EndSection();
    p.FinalizeFrame();
    EXPECT_EQ(p.Dump(), "root:3.00ms\n  Update:3.00ms\n    A:1.00ms\n    B:2.00ms\n");
    EXPECT_EQ(p._pCurrSection(), nullptr);
    EXPECT_EQ(p._pRootSection()->_firstChild->_firstChild->_nextSibling->_fullLabel(), "root/Update/B");
}

TEST_F(DebugProfilerTest, ALabelOpenedAgainSumsItsRunsUnlessShowingTheLast) {
    DebugProfiler p(16);
    p.Reset();
    Timed(p, "Physics", 1.0);
    Timed(p, "Physics", 2.0);
    Timed(p, "Physics", 4.0);
    p.FinalizeFrame();
    EXPECT_EQ(p.Dump(), "root:7.00ms\n  Physics:7.00ms\n");
    p.IsShowAccumulated(false);
    EXPECT_EQ(p.Dump(), "root:7.00ms\n  Physics:4.00ms\n");
    EXPECT_EQ(p._pRootSection()->_firstChild->_numIters, 3);
}

TEST_F(DebugProfilerTest, ValuesFollowTheirSectionInFirstUseOrder) {
    DebugProfiler p(16);
    p.Reset();
    p.BeginSection("Spawn");
    p.Increment("made");
    p.SetInt("limit", 40);
    p.Increment("made");
    p.SetFloat("load", 0.5f);
    p.EndSection();
    p.SetInt("frames", 1);  // on root
    p.FinalizeFrame();
    EXPECT_EQ(p.Dump(), "root:0.00ms\n  frames:1\n  Spawn:0.00ms\n    made:2\n    limit:40\n    load:0.5\n");
}

TEST_F(DebugProfilerTest, AFullPoolIgnoresBeginsAndTheirEnds) {
    DebugProfiler p(3);  // root, Outer, Inner: nothing more
    p.Reset();
    p.BeginSection("Outer");
    p.BeginSection("Inner");
    p.BeginSection("Refused", "split");  // ignored
    p.BeginSection("Nested");            // inside the refused one: ignored too
    p.SetInt("lost", 1);
    p.SplitSection("lost");
    p.EndSection();  // Nested
    p.EndSection();  // Refused: must not close Inner
    EXPECT_EQ(p._pCurrSection()->_label, "Inner");
    p.EndSection();
    p.EndSection();
    EXPECT_EQ(p._pCurrSection(), p._pRootSection());
    p.FinalizeFrame();
    EXPECT_EQ(CountLogs(LogType::Warning), 0);
    EXPECT_EQ(p.Dump(), "root:0.00ms\n  Outer:0.00ms\n    Inner:0.00ms\n");
    // A refused first split leaves its section to be closed by the end.
    DebugProfiler q(2);
    q.Reset();
    q.BeginSection("Only", "split");
    EXPECT_EQ(q._pCurrSection()->_label, "Only");
    q.EndSection();
    EXPECT_EQ(q._pCurrSection(), q._pRootSection());
}

TEST_F(DebugProfilerTest, AnOpenSectionAtTheFrameEndIsReported) {
    DebugProfiler p(8);
    p.Reset();
    p.BeginSection("Left open");
    p.FinalizeFrame();
    EXPECT_TRUE(HasLog(LogType::Warning, "[DebugProfiler] Finalize error"));
    EXPECT_EQ(p._pCurrSection()->_label, "Left open");  // the tree stays as it is
    p.Reset();
    EXPECT_EQ(p._pCurrSection()->_label, "root");
    DebugProfiler empty(8);
    empty.FinalizeFrame();  // no section: nothing
    empty.EndSection();
    EXPECT_EQ(empty.Dump(), "");
}

TEST_F(DebugProfilerTest, EndingWithDumpLogsTheSubtree) {
    DebugProfiler p(8);
    p.Reset();
    p.BeginSection("Load");
    Timed(p, "Parse", 1.5);
    p.EndSection(true);
    EXPECT_TRUE(HasLog(LogType::Log, "Load:1.50ms"));
    EXPECT_TRUE(HasLog(LogType::Log, "  Parse:1.50ms"));
}

class MainProfilerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RenderSystem::Install(std::make_unique<engine::NullRenderDevice>());
        engine::GuiSystem::Install();
    }
};

TEST_F(MainProfilerTest, MadeDisabledAndSwitchedByItsObject) {
    MainProfiler* p = MainProfiler::_pInstance();
    EXPECT_EQ(p->gameObject()->name(), "TrelkEngine.MainProfiler");
    EXPECT_FALSE(p->_pIsEnabled());
    EXPECT_EQ(MainProfiler::_pInstance(), p);
    p->BeginSection("Ignored");  // disabled: not forwarded
    p->_pIsEnabled(true);
    Step();
    const int drawn = engine::GuiSystem::lastVertexCount();
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(p->Dump(), "root:0.00ms\n");  // the GUI pass reset the tree; a new root is open
    EXPECT_FLOAT_EQ(p->_pOutputRectScreen().width, static_cast<float>(engine::Screen::width()));
    EXPECT_FLOAT_EQ(p->_pOutputRectScreen().height, static_cast<float>(engine::Screen::height()));
    EXPECT_EQ(p->_pProfiler()->_pCurrSection()->_label, "root");
    p->BeginSection("Work");
    AdvanceRealTime(0.002);
    p->EndSection();
    p->_pIsEnabled(false);
    Step();
    EXPECT_EQ(engine::GuiSystem::lastVertexCount(), 0);  // off: nothing drawn
    // On again: a fresh root, not one that spans the time it was off.
    Step(30);
    p->_pIsEnabled(true);
    EXPECT_EQ(p->_pProfiler()->_pRootSection()->_firstChild, nullptr);
}

}  // namespace
