// Preference store: one durable save (temp file, flush, backup link, rename)
// of N keys, and a lookup, so the cost of saving at quit can be read off.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

// Measures saving and reading preferences in a throwaway folder, so no real store is touched. Each
// benchmark makes the folder, resets the engine's paths and store, points them at it and fills in
// N keys before the loop starts; afterwards it resets both again and deletes the folder.
std::string TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvo-bench-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    return made ? made : std::string();
}

// Cycles through the three value types so the saved text holds a mix: key_0 is an int, key_1 the
// float 0.1, key_2 a string. 100 keys make 34 ints, 33 floats and 33 strings.
void Fill(int keys) {
    for (int i = 0; i < keys; ++i) {
        std::string key = "key_" + std::to_string(i);
        if (i % 3 == 0) engine::PlayerPrefs::SetInt(key, i);
        else if (i % 3 == 1) engine::PlayerPrefs::SetFloat(key, static_cast<float>(i) * 0.1f);
        else engine::PlayerPrefs::SetString(key, "value number " + std::to_string(i));
    }
}

void BM_PrefsSave(benchmark::State& state) {
    const std::string dir = TempFolder();
    engine::Log::SetConsoleEnabled(false);
    engine::Application::ResetForTests();
    engine::PlayerPrefs::ResetForTests();
    engine::Application::InitPaths(dir);
    Fill(static_cast<int>(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        engine::PlayerPrefs::SetInt("key_0", ++n);  // a change, so every save writes
        benchmark::DoNotOptimize(engine::PlayerPrefs::Save());
    }
    state.counters["keys"] = static_cast<double>(state.range(0));
    engine::PlayerPrefs::ResetForTests();
    engine::Application::ResetForTests();
    std::error_code ec;
    // The error_code form does not throw, so a failed clean-up cannot end the run.
    std::filesystem::remove_all(dir, ec);
}

void BM_PrefsGet(benchmark::State& state) {
    const std::string dir = TempFolder();
    engine::Log::SetConsoleEnabled(false);
    engine::Application::ResetForTests();
    engine::PlayerPrefs::ResetForTests();
    engine::Application::InitPaths(dir);
    Fill(static_cast<int>(state.range(0)));
    // 300 is a multiple of 3 and below the 1,000 keys filled, so this finds a stored int.
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::GetInt("key_300"));
    engine::PlayerPrefs::ResetForTests();
    engine::Application::ResetForTests();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace

BENCHMARK(BM_PrefsSave)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefsGet)->Arg(1000);
BENCHMARK_MAIN();
