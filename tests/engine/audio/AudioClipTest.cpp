// Clips from files and bytes: each format decodes to its length; bad data is refused.

#include <gtest/gtest.h>

#include <sndfile.h>

#include <fstream>
#include <thread>
#include <iterator>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "tests/support/AudioMeasure.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Gives the tests real encoded files in the fixture's data directory, and their raw bytes for
// cutting them short.
class AudioClipTest : public testing_support::EngineFixture {
protected:
    // Writes `frames` of a 440 Hz tone in the given libsndfile format and returns the path.
    std::string WriteTone(const std::string& file, int format, int channels, int rate, int frames) {
        const std::string path = dataDir() + "/" + file;
        std::string error;
        // A failed write is reported with the writer's own message, but the path is still
        // returned, so the test goes on and fails at its decode too.
        EXPECT_TRUE(testing_support::WriteToneFile(path, format, channels, rate, frames, 440.0f, 0.4f, error)) << error;
        return path;
    }

    // Opened as binary so that no byte is translated. A file that cannot be opened gives an empty
    // vector.
    static std::vector<std::uint8_t> Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(AudioClipTest, EachFormatDecodesToItsLength) {
    struct Case {
        const char* file;
        int format, channels, rate, frames;
    };
    const Case cases[] = {
        {"a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 48000, 24000},
        {"b.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, 44100},
        {"c.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 48000, 12000},
        {"d.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 48000, 48000},
    };
    for (const Case& c : cases) {
        auto clip = AudioClip::FromFile(WriteTone(c.file, c.format, c.channels, c.rate, c.frames));
        ASSERT_TRUE(clip) << c.file;
        // samples() counts frames, not single values: the stereo c.flac reports 12000, although it
        // holds 24000 values.
        EXPECT_EQ(clip->samples(), c.frames) << c.file;
        EXPECT_EQ(clip->channels(), c.channels) << c.file;
        EXPECT_EQ(clip->frequency(), c.rate) << c.file;
        EXPECT_NEAR(clip->length(), static_cast<float>(c.frames) / c.rate, 1e-4) << c.file;
        // Four bytes for each value, as samples are kept as floats whatever the file stores: a.wav
        // takes 24000 * 1 * 4 = 96000 bytes, b.wav 44100 * 2 * 4 = 352800.
        EXPECT_EQ(clip->memoryBytes(), static_cast<std::int64_t>(c.frames) * c.channels * 4) << c.file;
        // The name is the file name without directory and extension, "a" for a.wav; each file here
        // has one letter before its dot.
        EXPECT_EQ(clip->name(), std::string(c.file).substr(0, 1));
        EXPECT_EQ(clip->loadType(), AudioClipLoadType::DecompressOnLoad);
    }
}

TEST_F(AudioClipTest, TruncatedAndNonAudioDataIsRefused) {
    // 4800 mono frames of 16 bits make 9600 bytes of samples, far more than the header, so cutting
    // at half the file falls among the samples, while 30 bytes end inside the header.
    const auto wav = Bytes(WriteTone("t.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 48000, 4800));
    const auto flac = Bytes(WriteTone("t.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 48000, 48000));
    const std::string text = "this is not a sound at all, only some words";
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"wav cut in its samples", {wav.begin(), wav.begin() + static_cast<long>(wav.size() / 2)}},
        {"wav cut in its header", {wav.begin(), wav.begin() + 30}},
        {"flac cut in its frames", {flac.begin(), flac.begin() + static_cast<long>(flac.size() / 2)}},
        {"text", {text.begin(), text.end()}},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so an error from the case before cannot pass for this one's.
        ClearLogs();
        EXPECT_FALSE(AudioClip::FromBytes(c.bytes.data(), c.bytes.size(), "Bad")) << c.what;
        EXPECT_TRUE(HasLogContaining(LogType::Error, "[AudioClip] Cannot decode \"Bad\"")) << c.what;
    }
    // The same bytes uncut are accepted, so the refusals above come from the cut and not from the
    // file.
    EXPECT_TRUE(AudioClip::FromBytes(wav.data(), wav.size(), "Good"));
}

TEST_F(AudioClipTest, ABackgroundDecodeGivesWhatAnImmediateOneGives) {
    struct Case {
        const char* file;
        int format, channels, rate, frames;
    };
    const Case cases[] = {
        {"a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 48000, 24000},
        {"c.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 48000, 12000},
        {"d.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 48000, 48000},
        // Long enough to be decoded in parts.
        {"long.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 48000, 480000},
        {"long.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 44100, 300000},
    };
    for (const Case& c : cases) {
        const std::string path = WriteTone(c.file, c.format, c.channels, c.rate, c.frames);
        auto now = AudioClip::FromFile(path);
        auto later = AudioClip::FromFileInBackground(path);
        ASSERT_TRUE(now && later) << c.file;
        // Known before the samples are.
        EXPECT_EQ(later->samples(), c.frames) << c.file;
        EXPECT_EQ(later->channels(), c.channels) << c.file;
        EXPECT_EQ(later->frequency(), c.rate) << c.file;
        // The size in memory follows from frames and channels, so it too can be told without the
        // samples.
        EXPECT_EQ(later->memoryBytes(), now->memoryBytes()) << c.file;
        EXPECT_EQ(later->name(), now->name()) << c.file;
        // Compared value by value: a long file decoded in parts has to join without a gap, overlap
        // or difference at the borders. Asking for the data comes last, after what must be known
        // without it.
        EXPECT_EQ(later->data(), now->data()) << c.file;
    }
    // The log is not cleared between cases, so this covers all five files.
    EXPECT_FALSE(HasLogContaining(LogType::Error, "[AudioClip]"));
}

TEST_F(AudioClipTest, ABackgroundDecodeRefusesBadFilesAtOnceAndSilencesSamplesThatFail) {
    const std::string text = dataDir() + "/words.wav";
    // The stream is a temporary that is closed at the end of the statement, so the words are on
    // disk before the file is opened for decoding. The .wav ending alone must not get it accepted.
    std::ofstream(text) << "this is not a sound at all, only some words";
    const struct {
        const char* what;
        std::string path;
    } refused[] = {{"missing", dataDir() + "/none.ogg"}, {"text", text}};
    for (const auto& c : refused) {
        ClearLogs();
        // Unlike samples that fail later, a file that is missing or has no readable header gives
        // null from the call itself.
        EXPECT_FALSE(AudioClip::FromFileInBackground(c.path)) << c.what;
        EXPECT_TRUE(HasLogContaining(LogType::Error, "[AudioClip] Cannot decode")) << c.what;
    }

    // A good header over samples cut short: the length stands, the samples are silence, and
    // the failure is told at first use.
    const auto flac = Bytes(WriteTone("t.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 48000, 48000));
    const std::string cut = dataDir() + "/cut.flac";
    std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(flac.data()),
                                               static_cast<std::streamsize>(flac.size() / 2));
    ClearLogs();
    auto clip = AudioClip::FromFileInBackground(cut);
    // A FLAC file states its frame count at its start, which the cut leaves whole, so a clip is
    // made and reports all 48000 frames.
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 48000);
    // This first use has to come before the log is checked, as it brings out the failure. The
    // reference points into the clip, which stays alive to the end of the test.
    const std::vector<float>& samples = clip->data();
    // Even the frames before the cut are silent: a failed decode leaves no partial sound.
    EXPECT_EQ(samples, std::vector<float>(48000, 0.0f));
    EXPECT_TRUE(HasLogContaining(LogType::Error, "[AudioClip] Cannot decode \"cut\": the file is cut short"));
}

TEST_F(AudioClipTest, AClipPreparedOnAnotherThreadIsTheClipABackgroundDecodeGives) {
    const std::string good = WriteTone("p.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 48000, 24000);
    const std::string longOne = WriteTone("p.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 48000, 480000);
    const std::string text = dataDir() + "/words2.wav";
    std::ofstream(text) << "this is not a sound at all, only some words";
    AudioClip::PreparedPtr shortHere, longThreads, refused;
    // The lambda writes to the three locals by reference, so they may be read only after join,
    // which also makes the writes visible here.
    std::thread loader([&] {
        shortHere = AudioClip::Prepare(good, "Sounds/p", true);
        longThreads = AudioClip::Prepare(longOne);
        refused = AudioClip::Prepare(text);
    });
    loader.join();
    // The text file has been refused by now, but its failure is carried in the prepared result and
    // logged only when FromPrepared takes it.
    EXPECT_FALSE(HasLogContaining(LogType::Error, "[AudioClip]"));  // nothing is logged by Prepare

    // FromPrepared takes the result over by move, so each prepared clip can be used once.
    auto a = AudioClip::FromPrepared(std::move(shortHere));
    auto b = AudioClip::FromPrepared(std::move(longThreads));
    auto wantA = AudioClip::FromFileInBackground(good, "Sounds/p");
    auto wantB = AudioClip::FromFileInBackground(longOne);
    ASSERT_TRUE(a && b && wantA && wantB);
    EXPECT_EQ(a->name(), "Sounds/p");
    EXPECT_EQ(a->samples(), 24000);
    // The clips made in one call are the measure: splitting the work into Prepare and FromPrepared
    // must change neither name nor samples.
    EXPECT_EQ(a->data(), wantA->data());
    EXPECT_EQ(b->name(), wantB->name());
    EXPECT_EQ(b->data(), wantB->data());
    EXPECT_FALSE(HasLogContaining(LogType::Error, "[AudioClip]"));

    EXPECT_FALSE(AudioClip::FromPrepared(std::move(refused)));
    EXPECT_TRUE(HasLogContaining(LogType::Error, "[AudioClip] Cannot decode \"words2\""));
    // Prepared and never used: dropping it joins its decode.
    auto unused = AudioClip::Prepare(longOne);
    // Nothing asked for the samples, so their decode may still be running when the result is
    // dropped.
    unused.reset();
}

TEST_F(AudioClipTest, OversizedFilesAreRefusedBeforeReading) {
    const std::string path = dataDir() + "/huge.wav";
    {
        std::ofstream out(path, std::ios::binary);
        // Seeking past the limit and writing one byte gives a file of kMaxFileBytes + 2 bytes
        // without writing out its contents. The inner scope closes the stream, so the full size is
        // on disk before the clip is loaded.
        out.seekp(static_cast<std::streamoff>(AudioClip::kMaxFileBytes) + 1);
        out.put('\0');
    }
    EXPECT_FALSE(AudioClip::FromFile(path));
    EXPECT_TRUE(HasLogContaining(LogType::Error, "larger than"));
}

TEST_F(AudioClipTest, AClipIsANamedAssetFoundByItsResourcePath) {
    // 480 frames of one channel need exactly the 480 values passed here.
    auto clip = AudioClip::Create("Sounds/Tone", 480, 1, 48000, std::vector<float>(480, 0.1f));
    Resources::RegisterAsset(clip->name(), clip);
    // Both lookups give the registered clip itself and not a copy: the first as a shared pointer,
    // the second as a plain one.
    EXPECT_EQ(Resources::LoadAssetAs<AudioClip>("Sounds/Tone"), clip);
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Tone"), clip.get());
    // Create gives null for a clip of no frames, and below for 10 frames of 3 channels that come
    // without any samples.
    EXPECT_FALSE(AudioClip::Create("Bad", 0, 1, 48000, {}));
    EXPECT_FALSE(AudioClip::Create("Bad", 10, 3, 48000, {}));
}

}  // namespace
