/*
 * Exercises path building, text files, listings, line editing, and the copying, moving and
 * deleting of files and folders against the real file system. The fixture gives each test its own
 * root folder and captures the log, so results are read back from disk and failures from the
 * messages. Much of the weight is on failing moves: the calls report false, and the tests then
 * check that both source and target still hold their data and that no set-aside folder remains.
 */
#include "core/io/FileHelper.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/core/io/LogCapture.h"

namespace TrelkEngine {
namespace {
namespace fs = std::filesystem;

// A fresh folder under the system's temporary directory per test.
class FileHelperTest : public ::testing::Test {
protected:
    // The process id and the test name make the folder unique, so parallel runs do not disturb
    // each other.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() / ("kelvo_filehelper_" + std::to_string(::getpid()) + "_" + info->name());
        // Clears what an aborted run with the same id may have left, since its files would spoil
        // the checks that count entries.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Turns a path relative to the test's folder into the full string that the functions under
    // test take.
    std::string P(const std::string& rel) const { return (root / rel).string(); }
    void Write(const std::string& rel, const std::string& text) const {
        // Missing parent folders are created first, because opening a stream does not create them.
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    std::string Read(const std::string& rel) const {
        // Binary mode on both sides keeps line endings and marks as they are, so the tests compare
        // exact bytes. A missing file reads as an empty string, hence the separate Exists.
        std::ifstream in(root / rel, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Exists(const std::string& rel) const { return fs::exists(root / rel); }

    fs::path root;
    // Collects the messages logged while the test runs; Clear separates one step's messages from
    // the next.
    testing::LogCapture log;
};

// The result has three slashes after the scheme either way: a path that starts with a slash brings
// the third one, "C:/x" and the empty path get it added.
TEST(FileHelperText, LocalFileUrls) {
    EXPECT_EQ(FileHelper::AddLocalFileUrlScheme(""), "file:///");
    EXPECT_EQ(FileHelper::AddLocalFileUrlScheme("/a/b.txt"), "file:///a/b.txt");
    EXPECT_EQ(FileHelper::AddLocalFileUrlScheme("C:/x"), "file:///C:/x");
    EXPECT_EQ(FileHelper::AddLocalFileUrlScheme("/a b/%20"), "file:///a b/%20");  // nothing escaped
}

// Joins any number of parts with one slash between them, without touching the disk.
TEST(FileHelperText, CombinePaths) {
    EXPECT_EQ(FileHelper::CombinePaths(), "");
    EXPECT_EQ(FileHelper::CombinePaths("a"), "a");
    EXPECT_EQ(FileHelper::CombinePaths("a", "b", "c.txt"), "a/b/c.txt");
    // A slash already at the end is not doubled.
    EXPECT_EQ(FileHelper::CombinePaths("a/", "b"), "a/b");
    // A part that is absolute discards everything before it, so "a" disappears.
    EXPECT_EQ(FileHelper::CombinePaths("a", "/root", "x"), "/root/x");
    // Empty parts, in front or behind, add no separator.
    EXPECT_EQ(FileHelper::CombinePaths("", "b"), "b");
    EXPECT_EQ(FileHelper::CombinePaths("a", ""), "a");
    const std::string dir = "/data";
    EXPECT_EQ(FileHelper::CombinePaths(dir, std::string("f")), "/data/f");
}

TEST_F(FileHelperTest, WriteTextFileCreatesDirectoriesAndReplaces) {
    // Two bytes encode the one accented letter, and both are expected back unchanged with nothing
    // in front.
    EXPECT_TRUE(FileHelper::WriteTextFile(P("deep/er/report.txt"), "h\xC3\xA9"));
    EXPECT_EQ(Read("deep/er/report.txt"), "h\xC3\xA9");  // UTF-8, no byte-order mark
    // The list form replaces the whole file and ends every line, the last one included, with a
    // line feed.
    EXPECT_TRUE(FileHelper::WriteTextFile(P("deep/er/report.txt"), std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(Read("deep/er/report.txt"), "one\ntwo\n");

    // A regular file takes the place of the folder that is needed, so creating the folder fails
    // and so does the write after it. Each step logs its own warning, the folder first.
    Write("blocker", "a file where a directory should be");
    EXPECT_FALSE(FileHelper::WriteTextFile(P("blocker/x.txt"), "x"));
    const auto warnings = log.Warnings();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "[FileHelper] EnsureDirectoryExists: Failed to create directory: " + P("blocker"));
    EXPECT_EQ(warnings[1], "[FileHelper] WriteTextFile: Failed to write file:" + P("blocker/x.txt"));
}

// Files are written out of order, and a folder lies among them, to show that the listing sorts by
// name, leaves out folders and does not descend into them.
TEST_F(FileHelperTest, ListingsAreDirectAndInNameOrder) {
    Write("d/b.txt", "");
    Write("d/a.log", "");
    Write("d/c.txt", "");
    Write("d/sub/inner.txt", "");
    fs::create_directories(root / "d/sub2");
    std::vector<std::string> seen;
    FileHelper::ForEachFileInDirectory(P("d"), [&](const fs::path& p) { seen.push_back(p.filename().string()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"a.log", "b.txt", "c.txt"}));
    seen.clear();
    // The optional last argument is a filter; the callback sees only the paths for which it
    // returns true.
    FileHelper::ForEachFileInDirectory(
        P("d"), [&](const fs::path& p) { seen.push_back(p.filename().string()); },
        [](const fs::path& p) { return p.extension() == ".txt"; });
    EXPECT_EQ(seen, (std::vector<std::string>{"b.txt", "c.txt"}));
    seen.clear();
    FileHelper::ForEachSubDirectory(P("d"), [&](const fs::path& p) { seen.push_back(p.filename().string()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"sub", "sub2"}));
    seen.clear();
    // A missing folder counts as an empty one: no call and no exception.
    FileHelper::ForEachFileInDirectory(P("missing"), [&](const fs::path&) { seen.push_back("x"); });
    FileHelper::ForEachSubDirectory(P("missing"), [&](const fs::path&) { seen.push_back("x"); });
    EXPECT_TRUE(seen.empty());
}

// The callback gets all lines and the current index, may edit the lines, and returns how many
// following lines to skip.
TEST_F(FileHelperTest, ForEachLineWalksEditsAndSaves) {
    Write("in.txt", "l0\nl1\r\nl2\nl3\nl4\n");
    std::vector<int> visited;
    EXPECT_TRUE(FileHelper::ForEachLine(P("in.txt"), [&](std::vector<std::string>&, int i) {
        visited.push_back(i);
        return 1;
    }));
    EXPECT_EQ(visited, (std::vector<int>{0, 2, 4}));

    // Inserting after the current line and skipping it; removing lines.
    EXPECT_TRUE(FileHelper::ForEachLine(
        P("in.txt"),
        [](std::vector<std::string>& lines, int i) {
            // The file has "l1" with a carriage return, and the comparison works because line
            // endings are stripped on reading.
            if (lines[static_cast<std::size_t>(i)] == "l1") {
                // The new line lands at i + 1, the next one to be visited. Returning 1 steps over
                // it, so the walk goes on with "l2".
                lines.insert(lines.begin() + i + 1, "inserted");
                return 1;
            }
            if (lines[static_cast<std::size_t>(i)] == "l3") lines[static_cast<std::size_t>(i)] = "changed";
            return 0;
        },
        P("out/edited.txt")));
    // Every line is saved with a plain line feed, so the carriage return after "l1" is gone.
    EXPECT_EQ(Read("out/edited.txt"), "l0\nl1\ninserted\nl2\nchanged\nl4\n");
    // Edits go to the path given as the last argument; the input is only read.
    EXPECT_EQ(Read("in.txt"), "l0\nl1\r\nl2\nl3\nl4\n");  // the source is untouched

    // A byte-order mark is dropped; the saved file has none.
    Write("bom.txt", "\xEF\xBB\xBF" "first\nsecond");
    std::vector<std::string> firstLines;
    EXPECT_TRUE(FileHelper::ForEachLine(
        P("bom.txt"),
        [&](std::vector<std::string>& lines, int i) {
            firstLines.push_back(lines[static_cast<std::size_t>(i)]);
            return 0;
        },
        P("bom-out.txt")));
    EXPECT_EQ(firstLines, (std::vector<std::string>{"first", "second"}));
    // The input does not end with a line break, but the saved file does.
    EXPECT_EQ(Read("bom-out.txt"), "first\nsecond\n");

    // A negative skip does not loop for ever.
    int calls = 0;
    EXPECT_TRUE(FileHelper::ForEachLine(P("in.txt"), [&](std::vector<std::string>&, int) {
        ++calls;
        return -3;
    }));
    // Treated like a skip of 0: each of the five lines is visited once. Applied as it is, -3 would
    // move the walk backwards.
    EXPECT_EQ(calls, 5);
}

TEST_F(FileHelperTest, ForEachLineReportsFailures) {
    // The callback may be null here, since the file cannot be read and there is no line to pass to
    // it.
    EXPECT_FALSE(FileHelper::ForEachLine(P("nope.txt"), nullptr));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Failed to read file: " + P("nope.txt")}));
    Write("in.txt", "x\n");
    log.Clear();
    // The target has no folder part, and such a bare name is refused. The input itself was read,
    // so the only error concerns the write.
    EXPECT_FALSE(FileHelper::ForEachLine(P("in.txt"), nullptr, "bare-name.txt"));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Failed to write file: bare-name.txt"}));
    // A bare name would refer to the working directory, so the check looks there and not in the
    // test's folder.
    EXPECT_FALSE(fs::exists("bare-name.txt"));
}

// These functions report trouble by returning false, and a refused call has to leave both files as
// they were.
TEST_F(FileHelperTest, SafeFileOperations) {
    Write("a.txt", "A");
    // The missing folder of the target is created on the way.
    EXPECT_TRUE(FileHelper::SafeCopyFile(P("a.txt"), P("copies/a.txt")));
    EXPECT_EQ(Read("copies/a.txt"), "A");
    Write("b.txt", "B");
    EXPECT_FALSE(FileHelper::SafeCopyFile(P("b.txt"), P("copies/a.txt")));  // never replaces
    EXPECT_EQ(Read("copies/a.txt"), "A");
    EXPECT_FALSE(FileHelper::SafeCopyFile(P("missing.txt"), P("copies/m.txt")));
    // As with saving lines, a target without a folder part is refused.
    EXPECT_FALSE(FileHelper::SafeCopyFile(P("a.txt"), "bare.txt"));

    // Moving does not replace an existing file either; the source has to survive the refusal.
    EXPECT_FALSE(FileHelper::SafeMoveFile(P("b.txt"), P("copies/a.txt")));
    EXPECT_TRUE(Exists("b.txt"));
    EXPECT_TRUE(FileHelper::SafeMoveFile(P("b.txt"), P("moved/b.txt")));
    EXPECT_FALSE(Exists("b.txt"));
    EXPECT_EQ(Read("moved/b.txt"), "B");
    EXPECT_FALSE(FileHelper::SafeMoveFile(P("a.txt"), "bare.txt"));
    EXPECT_TRUE(Exists("a.txt"));

    EXPECT_TRUE(FileHelper::SafeDeleteFile(P("a.txt")));
    EXPECT_FALSE(Exists("a.txt"));
    EXPECT_FALSE(FileHelper::SafeDeleteFile(P("moved")));  // a directory is not a file

    Write("tree/x/y.txt", "y");
    // The second argument allows deleting a folder with contents. Without it the call fails and
    // the tree stays whole.
    EXPECT_FALSE(FileHelper::SafeDeleteDirectory(P("tree"), false));  // not empty
    EXPECT_TRUE(Exists("tree/x/y.txt"));
    EXPECT_TRUE(FileHelper::SafeDeleteDirectory(P("tree"), true));
    EXPECT_FALSE(Exists("tree"));
    // Deleting what is already gone returns false, so the result says whether something was
    // removed.
    EXPECT_FALSE(FileHelper::SafeDeleteDirectory(P("tree"), true));
}

// The target folder is replaced as a whole and not merged, which is why its old file must be gone.
TEST_F(FileHelperTest, SafeMoveDirectoryReplacesTheTarget) {
    Write("src/new.txt", "new");
    Write("src/sub/deep.txt", "deep");
    Write("dst/old.txt", "old");
    EXPECT_TRUE(FileHelper::SafeMoveDirectory(P("src"), P("dst")));
    EXPECT_FALSE(Exists("src"));
    EXPECT_EQ(Read("dst/new.txt"), "new");
    EXPECT_EQ(Read("dst/sub/deep.txt"), "deep");
    EXPECT_FALSE(Exists("dst/old.txt"));
    // Nothing set aside is left behind.
    int entries = 0;
    for (const auto& e : fs::directory_iterator(root)) {
        (void)e;
        ++entries;
    }
    // Only "dst" may be left in the root. A leftover copy of the old target under another name
    // would raise the count.
    EXPECT_EQ(entries, 1);

    // Into a new place with missing parents.
    EXPECT_TRUE(FileHelper::SafeMoveDirectory(P("dst"), P("a/b/c")));
    EXPECT_EQ(Read("a/b/c/new.txt"), "new");
}

TEST_F(FileHelperTest, SafeMoveDirectoryRefusesDangerousPathsAndKeepsData) {
    Write("outer/inner/keep.txt", "keep");
    Write("other/file.txt", "other");
    struct Case {
        std::string from;
        std::string to;
    };
    // Each pair has to be refused before anything is set aside. Replacing "outer" with
    // "outer/inner", for example, would remove the target and with it the source.
    const Case cases[] = {
        {P("outer/inner"), P("outer")},        // the target holds the source
        {P("outer"), P("outer/inner/new")},    // the target lies inside the source
        {P("outer"), P("outer")},              // the same directory
        {P("outer"), P("outer/../outer")},     // the same, spelled differently
        {P("missing"), P("other")},            // no source
        {P("outer"), P("other/file.txt")},     // the target is a file
        {"", P("other")},
        {P("outer"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from + " -> " + c.to);
        // All cases share the same two files, which are read again after each one, so a refusal
        // that came too late shows at the case that caused it.
        EXPECT_FALSE(FileHelper::SafeMoveDirectory(c.from, c.to));
        EXPECT_EQ(Read("outer/inner/keep.txt"), "keep");
        EXPECT_EQ(Read("other/file.txt"), "other");
    }
}

TEST_F(FileHelperTest, SafeMoveDirectoryRestoresTheTargetWhenTheMoveFails) {
    // The superuser may write into a read-only folder, so the move would succeed and the failure
    // could not be provoked.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    Write("src/new.txt", "new");
    Write("locked/dst/old.txt", "old");
    // The source's parent cannot be written, so the source cannot be moved away.
    Write("ro/src/f.txt", "f");
    // Read and execute let the folder be entered and listed, but its entries cannot be renamed or
    // removed.
    fs::permissions(root / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(FileHelper::SafeMoveDirectory(P("ro/src"), P("locked/dst")));
    // Given back before the checks and the clean-up, as TearDown could not delete the contents of
    // a read-only folder.
    fs::permissions(root / "ro", fs::perms::owner_all);
    EXPECT_EQ(Read("locked/dst/old.txt"), "old");
    EXPECT_EQ(Read("ro/src/f.txt"), "f");
    int entries = 0;
    for (const auto& e : fs::directory_iterator(root / "locked")) {
        (void)e;
        ++entries;
    }
    // Only "dst" remains, so the old target was put back under its own name and no second copy
    // lies beside it.
    EXPECT_EQ(entries, 1);
}

TEST_F(FileHelperTest, SafeMoveDirectoryRestoresTheTargetWhenACrossDeviceCopyFails) {
    // Across file systems the move copies; a FIFO cannot be copied, so the copy fails.
    const fs::path other = "/dev/shm";
    struct stat a {};
    struct stat b {};
    // Different device numbers mean different file systems. With the same number a plain rename
    // would do, and the copy would not be reached.
    if (::stat(root.c_str(), &a) != 0 || ::stat(other.c_str(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system to move across";
    // Lies outside the test's folder, so it carries the process id in its name, and the test has
    // to delete it itself at the end.
    const fs::path target = other / ("kelvo_filehelper_target_" + std::to_string(::getpid()));
    fs::remove_all(target);
    fs::create_directories(target);
    std::ofstream(target / "old.txt") << "old";
    Write("src/f.txt", "f");
    // The normal file beside the pipe can be copied, so the failure may come when part of the new
    // target already exists; that part must not remain.
    ASSERT_EQ(::mkfifo((root / "src/pipe").c_str(), 0600), 0);
    EXPECT_FALSE(FileHelper::SafeMoveDirectory(P("src"), target.string()));
    std::ifstream in(target / "old.txt");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "old");
    EXPECT_FALSE(fs::exists(target / "f.txt"));
    // The source may be deleted only after a complete copy, so its file has to be there still.
    EXPECT_EQ(Read("src/f.txt"), "f");
    int siblings = 0;
    // Looks for names that begin with the target's name, which would include one made by adding a
    // suffix to it.
    for (const auto& e : fs::directory_iterator(other))
        if (e.path().filename().string().starts_with(target.filename().string())) ++siblings;
    EXPECT_EQ(siblings, 1);
    fs::remove_all(target);
}

// Moves the entries of a folder one by one and returns nothing, so the outcome is read from the
// files. Files and folders that exist in the target are treated differently: the file is kept, the
// folder replaced.
TEST_F(FileHelperTest, SafeMoveDirectoryContents) {
    Write("src/a.txt", "new a");
    Write("src/b.txt", "b");
    Write("src/sub/s.txt", "new sub");
    Write("dst/a.txt", "old a");
    Write("dst/sub/old.txt", "old sub");
    FileHelper::SafeMoveDirectoryContents(P("src"), P("dst"));
    EXPECT_EQ(Read("dst/a.txt"), "old a");  // an existing file keeps the source where it was
    EXPECT_EQ(Read("src/a.txt"), "new a");
    EXPECT_EQ(Read("dst/b.txt"), "b");
    EXPECT_FALSE(Exists("src/b.txt"));
    EXPECT_EQ(Read("dst/sub/s.txt"), "new sub");  // an existing directory is replaced
    EXPECT_FALSE(Exists("dst/sub/old.txt"));
    // With no source there is nothing to move, and the target folder is not created either.
    FileHelper::SafeMoveDirectoryContents(P("missing"), P("dst2"));
    EXPECT_FALSE(Exists("dst2"));
}

TEST_F(FileHelperTest, DirectoryCopyWithFilterAndSubdirectories) {
    Write("src/keep.txt", "k");
    Write("src/skip.bin", "s");
    Write("src/sub/inner.txt", "i");
    Write("dst/keep.renamed", "old");
    // The filter decides by its result whether an entry is copied, and may change the target name
    // through the reference.
    const FileHelper::DDirectoryCopyFilter filter = [](std::string& name) {
        if (name.ends_with(".bin")) return false;
        if (name == "keep.txt") name = "keep.renamed";
        return true;
    };
    // With false for the third argument only the files directly in the folder are copied.
    // "keep.txt" arrives as "keep.renamed" and overwrites the file of that name.
    FileHelper::DirectoryCopy(P("src"), P("dst"), false, filter);
    EXPECT_EQ(Read("dst/keep.renamed"), "k");  // replaced
    EXPECT_FALSE(Exists("dst/skip.bin"));
    EXPECT_FALSE(Exists("dst/sub"));
    // The second run copies over the files of the first and now includes the subfolder.
    FileHelper::DirectoryCopy(P("src"), P("dst"), true, filter);
    EXPECT_EQ(Read("dst/sub/inner.txt"), "i");
    // Without a filter everything is copied under its own name, also the file the filter had
    // dropped.
    FileHelper::DirectoryCopy(P("src"), P("plain"), true);
    EXPECT_EQ(Read("plain/skip.bin"), "s");
    EXPECT_EQ(Read("src/keep.txt"), "k");
}

}  // namespace
}  // namespace TrelkEngine
