// kelvo-soundgen: synthesises the game's sounds into a folder (the build runs
// it into StreamingAssets/Sounds). Everything is made here from sine waves,
// sweeps and seeded noise, so nothing is downloaded and every build writes the
// same files. Effects are 16-bit WAV, the two music loops Ogg Vorbis; all mono
// at 48 kHz.
//
//   kelvo-soundgen OUTPUT_FOLDER

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr double kTau = 2.0 * std::numbers::pi;

using Samples = std::vector<float>;

Samples Silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0f); }

// Seeded noise, the same on every machine.
struct Noise {
    std::uint32_t state = 0x1234567u;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }
};

double Env(double t, double attack, double decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A sine from f0 to f1 (exponential sweep), shaped by attack and decay.
void AddTone(Samples& s, double start, double length, double f0, double f1, double amp, double attack, double decay) {
    double phase = 0.0;
    const auto from = static_cast<std::size_t>(start * kRate);
    const auto n = static_cast<std::size_t>(length * kRate);
    for (std::size_t i = 0; i < n && from + i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = f0 * std::pow(f1 / f0, t / length);
        phase += kTau * f / kRate;
        // A short fade at the end so no note stops on a click.
        const double tail = std::min(1.0, (length - t) / 0.005);
        s[from + i] += static_cast<float>(amp * Env(t, attack, decay) * tail * std::sin(phase));
    }
}

// Noise through a one-pole low-pass whose cut-off moves from c0 to c1 (0..1).
void AddNoise(Samples& s, double start, double length, double c0, double c1, double amp, double attack, double decay,
              Noise& noise) {
    const auto from = static_cast<std::size_t>(start * kRate);
    const auto n = static_cast<std::size_t>(length * kRate);
    double y = 0.0;
    for (std::size_t i = 0; i < n && from + i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double c = c0 + (c1 - c0) * t / length;
        y += c * (noise.Next() - y);
        const double tail = std::min(1.0, (length - t) / 0.005);
        s[from + i] += static_cast<float>(amp * Env(t, attack, decay) * tail * y);
    }
}

// A soft note with two overtones, for the music.
void AddNote(Samples& s, double start, double length, double hz, double amp) {
    AddTone(s, start, length, hz, hz, amp, 0.02, length * 0.45);
    AddTone(s, start, length, hz * 2, hz * 2, amp * 0.3, 0.01, length * 0.25);
    AddTone(s, start, length, hz * 3, hz * 3, amp * 0.1, 0.005, length * 0.15);
}

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Chords as arpeggios plus a bass note each bar; every note ends inside the loop, so it wraps cleanly.
Samples MusicLoop(double bpm, const std::vector<std::vector<int>>& bars, double amp) {
    const double beat = 60.0 / bpm;
    const double bar = 4 * beat;
    Samples s = Silence(bar * static_cast<double>(bars.size()));
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const double t0 = bar * static_cast<double>(b);
        const auto& chord = bars[b];
        AddNote(s, t0, bar * 0.95, Midi(chord[0] - 12), amp * 0.8);
        for (int step = 0; step < 8; ++step) {
            const int note = chord[static_cast<std::size_t>(step) % chord.size()] + (step >= 4 ? 12 : 0);
            AddNote(s, t0 + step * beat / 2, beat / 2 * 0.9, Midi(note), amp * 0.5);
        }
    }
    return s;
}

bool Write(const std::filesystem::path& path, const Samples& s, int format) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = format;
    SNDFILE* f = sf_open(path.string().c_str(), SFM_WRITE, &info);
    if (!f) {
        std::fprintf(stderr, "kelvo-soundgen: cannot write %s: %s\n", path.string().c_str(), sf_strerror(nullptr));
        return false;
    }
    sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const bool ok = sf_writef_float(f, s.data(), static_cast<sf_count_t>(s.size())) == static_cast<sf_count_t>(s.size());
    sf_close(f);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvo-soundgen OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    Noise noise;
    const int wav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    const int ogg = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    bool ok = true;

    Samples click = Silence(0.06);
    AddTone(click, 0, 0.06, 2200, 1400, 0.6, 0.001, 0.012);
    AddNoise(click, 0, 0.02, 0.9, 0.4, 0.3, 0.0005, 0.004, noise);
    ok &= Write(out / "ButtonClick.wav", click, wav);

    Samples tap = Silence(0.05);
    AddTone(tap, 0, 0.05, 1300, 1250, 0.5, 0.001, 0.01);
    ok &= Write(out / "UITap.wav", tap, wav);

    Samples door = Silence(0.9);
    AddNoise(door, 0, 0.9, 0.05, 0.12, 0.9, 0.15, 0.5, noise);
    AddTone(door, 0, 0.9, 70, 95, 0.35, 0.2, 0.5);
    ok &= Write(out / "DoorSlide.wav", door, wav);

    Samples grab = Silence(0.14);
    AddTone(grab, 0, 0.14, 180, 80, 0.8, 0.002, 0.04);
    AddNoise(grab, 0, 0.03, 0.5, 0.2, 0.25, 0.001, 0.008, noise);
    ok &= Write(out / "Grab.wav", grab, wav);

    Samples launch = Silence(0.45);
    AddTone(launch, 0, 0.45, 220, 900, 0.45, 0.01, 0.2);
    AddNoise(launch, 0, 0.45, 0.1, 0.6, 0.5, 0.05, 0.15, noise);
    ok &= Write(out / "SlingshotLaunch.wav", launch, wav);

    Samples chime = Silence(0.9);
    for (double f : {880.0, 1320.0}) {
        const double at = f < 1000 ? 0.0 : 0.12;
        AddTone(chime, at, 0.75, f, f, 0.35, 0.003, 0.25);
        AddTone(chime, at, 0.5, f * 2.76, f * 2.76, 0.08, 0.002, 0.08);  // bell-like partial
    }
    ok &= Write(out / "PopupChime.wav", chime, wav);

    // The lever: a ratchet of clicks through its swing, then a clunk as it lands.
    Samples lever = Silence(1.05);
    for (int i = 0; i < 7; ++i) AddNoise(lever, 0.2 + 0.1 * i, 0.02, 0.6, 0.3, 0.25, 0.001, 0.006, noise);
    AddTone(lever, 0.9, 0.15, 140, 60, 0.8, 0.002, 0.05);
    ok &= Write(out / "LeverPull.wav", lever, wav);

    // A receiver taking its core: a rising hum that settles into a bright tone.
    Samples power = Silence(0.9);
    AddTone(power, 0, 0.5, 110, 440, 0.4, 0.05, 0.3);
    AddTone(power, 0.35, 0.55, 660, 660, 0.3, 0.01, 0.25);
    ok &= Write(out / "ReceiverPowerUp.wav", power, wav);

    // A calm loop for the front end (A minor, 84 bpm) and a busier one for the level (C major, 112 bpm).
    ok &= Write(out / "MusicFrontEnd.ogg", MusicLoop(84, {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}, 0.35), ogg);
    ok &= Write(out / "MusicLevel.ogg", MusicLoop(112, {{48, 52, 55}, {45, 48, 52}, {53, 57, 60}, {55, 59, 62}}, 0.35), ogg);
    return ok ? 0 : 1;
}
