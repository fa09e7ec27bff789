/*
 * Tests the project archiver both through library calls and as the separate program started with
 * the argument vectors that external_tool builds. The sample members mix text that packs well,
 * random bytes, an empty file, and names with shell syntax or bytes that are not UTF-8. The tests
 * check the method chosen for each member and round trips through the program, lhasa and bsdtar.
 * They also cover reading an archive made elsewhere, refusing names that leave the target folder,
 * and replacing members of the same name. On failure, the archive and any existing files must stay
 * untouched. Finally, a wrong use of the program must give a usage exit code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/charset.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/lha_archive.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "scratch.h"
#include "tests/platform/sys/sys_fixtures.h"

namespace tivaro {
namespace {

namespace fs = std::filesystem;

using test::SysFixtures;

std::string our_archiver()
{
    // This is the archiver that default_tool_path places beside the running program.
    return default_tool_path(ExternalTool::Lha);
}

// What a project archive holds: a text record file, pictures (which do not compress), an empty
// file, and names a shell would trip over.
struct Sample {
    std::string name;
    std::string data;
};

std::vector<Sample> project_like_files()
{
    std::string record;
    // The 2000 records of short lines, each ending in byte 0x1f, make a large and very repetitive
    // text that packs well.
    for (int i = 0; i < 2000; ++i) {
        record += "12.5\n10\n1\n1\n0\n0\n-\nArial\nrechteck\ntext " + std::to_string(i) + "\n\x1f";
    }
    std::string noise(70000, '\0');
    // The generator is seeded with 7, so the 70000 bytes of noise are the same on every run and
    // barely pack.
    std::mt19937 random(7);
    for (char& c : noise) {
        c = static_cast<char>(random());
    }
    return {
        {"doc.exe", record},
        {"photo 1 (copy).png", noise},
        {"empty.txt", ""},
        {"$(touch PWNED).png", "x"},
        {"it's \"quoted\".png", std::string(5000, 'q')},
        {"caf\xC3\xA9.png", "UTF-8 name"},
        {"bild\xE4.png", "Latin-1 name"},
    };
}

// The names are returned bare and in sample order, so an archiver run from this folder stores them
// without any folder part.
std::vector<std::string> write_samples(const fs::path& folder, const std::vector<Sample>& samples)
{
    fs::create_directories(folder);
    std::vector<std::string> names;
    for (const Sample& s : samples) {
        test::write_file((folder / s.name).string(), s.data);
        names.push_back(s.name);
    }
    return names;
}

// Relative names in argv resolve against folder, and standard output is discarded.
ProcessResult run_in(const fs::path& folder, const std::vector<std::string>& argv)
{
    ProcessOptions options;
    options.working_directory = folder.string();
    options.output = ProcessOutput::null();
    return run_process(argv, options);
}

TEST(LhaArchiver, MembersThatPackByLittleAreStoredAsTheyAre)
{
    const std::vector<Sample> samples = project_like_files();
    // Noise with a short run of zeros, as a photograph's file packs: by well under 2 %.
    std::string nearly_noise = samples[1].data + std::string(500, '\0');
    const struct {
        const char* what;
        std::string data;
        const char* method;
    } cases[] = {
        {"a record file", samples[0].data, "-lh5-"},
        {"a run of one letter", std::string(5000, 'q'), "-lh5-"},
        {"noise", samples[1].data, "-lh0-"},
        {"noise with a few zeros", nearly_noise, "-lh0-"},
    };
    for (const auto& c : cases) {
        const std::string archive = encode_lha_archive({{"member", c.data}});
        // Bytes 2 to 6 of an LHA archive are the first member's method field: "-lh5-" means packed
        // and "-lh0-" means stored as it is.
        EXPECT_EQ(archive.substr(2, 5), c.method) << c.what;
    }
}

TEST(LhaArchiver, RoundTripThroughTheProgram)
{
    test::ScratchFolder scratch;
    const auto samples = project_like_files();
    const auto names = write_samples(scratch.path() / "in", samples);
    const std::string archive = scratch / "My Project.tvo";

    ASSERT_TRUE(tool_present(our_archiver())) << our_archiver();
    // The add is run from the input folder so the bare names are found, and the archive path,
    // which holds a space, stays one argument.
    const ProcessResult added = run_in(scratch.path() / "in", lha_add_arguments(our_archiver(), archive, names));
    ASSERT_TRUE(added.succeeded()) << added.message;
    // The member named with shell syntax must become a file of that name and must run nothing.
    EXPECT_FALSE(fs::exists(scratch / "in/PWNED"));

    fs::create_directory(scratch.path() / "out");
    // This extract folder has no trailing slash; lha_extract_arguments adds one.
    const ProcessResult extracted = run_process(lha_extract_arguments(our_archiver(), archive, scratch / "out"));
    ASSERT_TRUE(extracted.succeeded()) << extracted.message;
    for (const Sample& s : samples) {
        EXPECT_EQ(test::read_file(scratch / ("out/" + s.name)), s.data) << s.name;
    }
    // There are exactly as many entries as samples, so nothing extra was written.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path() / "out"), fs::directory_iterator()),
              static_cast<long>(samples.size()));
    // The text compressed; the archive is much smaller than the record file alone.
    EXPECT_LT(fs::file_size(archive), samples[0].data.size() / 4 + 80000);
}

TEST(LhaArchiver, OtherProgramsReadWhatItWrites)
{
    test::ScratchFolder scratch;
    const auto samples = project_like_files();
    const auto names = write_samples(scratch.path() / "in", samples);
    const std::string archive = scratch / "p.tvo";
    ASSERT_TRUE(run_in(scratch.path() / "in", lha_add_arguments(our_archiver(), archive, names)).succeeded());

    // bsdtar takes names in the locale's character set: a UTF-8 locale, and no name that is
    // not UTF-8. lhasa writes names back byte for byte.
    const test::ScopedEnv utf8("LC_ALL", "C.UTF-8");
    const struct {
        const char* program;
        std::vector<std::string> extract;  // into the current folder
        bool any_bytes;                    // reads names that are not UTF-8
    } readers[] = {
        {"lha", {"lha", "-xq", archive}, true},  // lhasa
        {"bsdtar", {"bsdtar", "-xf", archive}, false},
    };
    for (const auto& reader : readers) {
        // A missing reader counts as a failure, not a skip, and the next reader is still tried.
        if (!tool_present(reader.program)) {
            ADD_FAILURE() << reader.program << " is not installed (scripts/install-deps.sh installs it)";
            continue;
        }
        const fs::path out = scratch.path() / (std::string("by-") + reader.program);
        fs::create_directory(out);
        const ProcessResult result = run_in(out, reader.extract);
        // bsdtar may fail on the name that is not UTF-8, so only lhasa has to succeed.
        EXPECT_TRUE(result.succeeded() || !reader.any_bytes) << reader.program << ": " << result.message;
        for (const Sample& s : samples) {
            // For bsdtar, names that are not valid UTF-8 are not checked.
            if (!reader.any_bytes && !is_valid_utf8(s.name)) {
                continue;
            }
            EXPECT_EQ(test::read_file((out / s.name).string()), s.data) << reader.program << " " << s.name;
        }
    }
    // lhasa also checks every CRC.
    if (tool_present("lha")) {
        // -t makes lhasa test the archive without extracting it.
        EXPECT_TRUE(run_in(scratch.path(), {"lha", "-tq", archive}).succeeded());
    }
}

TEST(LhaArchiver, ReadsWhatAnotherProgramWrote)
{
    test::ScratchFolder scratch;
    std::vector<LhaMember> members;
    // The fixture holds these two members, in this order.
    ASSERT_TRUE(read_lha_archive(SysFixtures + "/other-program.lzh", members));
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].name, "hello.txt");
    EXPECT_EQ(members[0].data, "hello from another LHA program\n");
    EXPECT_EQ(members[1].name, "abab.txt");
    EXPECT_EQ(members[1].data, "ABABABABAB");

    // The program extracts the same file into a target folder given without a trailing slash.
    const ProcessResult result =
        run_process(lha_extract_arguments(our_archiver(), SysFixtures + "/other-program.lzh", scratch.path().string()));
    ASSERT_TRUE(result.succeeded()) << result.message;
    EXPECT_EQ(test::read_file(scratch / "abab.txt"), "ABABABABAB");
}

TEST(LhaArchiver, WritesNothingOutsideTheTargetFolder)
{
    test::ScratchFolder scratch;
    const fs::path target = scratch.path() / "deep/target";
    fs::create_directories(target);
    // Any file left from an earlier run is removed first, so its absence at the end shows that
    // this run did not write it.
    fs::remove("/tmp/tivaro-lha-absolute.txt");

    std::vector<std::string> refused;
    // The fixture holds one plain name and three names that would leave the folder. The plain
    // member is still extracted, the three are listed in refused, and the call reports failure.
    const Status status = extract_lha_archive(SysFixtures + "/escaping-names.lzh", target.string(), &refused);
    EXPECT_FALSE(status);
    EXPECT_NE(status.message.find("plain file names"), std::string::npos) << status.message;
    EXPECT_EQ(refused.size(), 3u);
    EXPECT_EQ(test::read_file((target / "ok.txt").string()), "contents of ok.txt\n");
    EXPECT_FALSE(fs::exists(scratch.path() / "deep/escaped.txt"));
    EXPECT_FALSE(fs::exists(scratch.path() / "deep/up.txt"));
    EXPECT_FALSE(fs::exists(scratch.path() / "up.txt"));
    EXPECT_FALSE(fs::exists("/tmp/tivaro-lha-absolute.txt"));
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(scratch.path()), fs::recursive_directory_iterator()), 3)
        << "deep, target and ok.txt, nothing else";

    // The program reports it with a failing exit code.
    const ProcessResult run =
        run_process(lha_extract_arguments(our_archiver(), SysFixtures + "/escaping-names.lzh", target.string()));
    // The program does start, and it signals the refusal only through its exit code.
    EXPECT_TRUE(run.started);
    EXPECT_NE(run.exit_code, 0);
}

TEST(LhaArchiver, AddingKeepsTheOtherMembersAndReplacesNamesakes)
{
    test::ScratchFolder scratch;
    test::write_file(scratch / "a.txt", "first a");
    test::write_file(scratch / "b.txt", "b");
    const std::string archive = scratch / "p.tvo";
    // Each file is stored under its bare name, without its folder.
    ASSERT_TRUE(add_to_lha_archive(archive, {scratch / "a.txt", scratch / "b.txt"}));
    fs::create_directory(scratch.path() / "other");
    test::write_file(scratch / "other/a.txt", "second a");
    // Adding other/a.txt replaces the member a.txt, which keeps its place before b.txt.
    ASSERT_TRUE(add_to_lha_archive(archive, {scratch / "other/a.txt"}));

    std::vector<LhaMember> members;
    ASSERT_TRUE(read_lha_archive(archive, members));
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].name, "a.txt");
    EXPECT_EQ(members[0].data, "second a");
    EXPECT_EQ(members[1].name, "b.txt");
}

TEST(LhaArchiver, AFailedAddLeavesTheArchiveAsItWas)
{
    test::ScratchFolder scratch;
    test::write_file(scratch / "a.txt", "a");
    const std::string archive = scratch / "p.tvo";
    ASSERT_TRUE(add_to_lha_archive(archive, {scratch / "a.txt"}));
    const std::string before = test::read_file(archive);

    // One missing file makes the whole add fail, and the message names that file.
    const Status missing = add_to_lha_archive(archive, {scratch / "a.txt", scratch / "missing.png"});
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.message.find("missing.png"), std::string::npos);
    EXPECT_FALSE(add_to_lha_archive(archive, {scratch.path().string()})) << "a folder is not a file";
    EXPECT_EQ(test::read_file(archive), before);
    // Only a.txt and p.tvo remain in the scratch folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 2)
        << "no temporary archive left behind";

    // An archive cannot be made in a folder that does not exist.
    EXPECT_FALSE(add_to_lha_archive(scratch / "no/folder/p.tvo", {scratch / "a.txt"}));
}

TEST(LhaArchiver, HeaderSizesThatEndInAZeroByteStillRead)
{
    // A member header is 39 bytes plus the name; a 217-byte name makes it 256 long, whose low
    // byte of 0 would read as the end of the archive without the padding byte.
    test::ScratchFolder scratch;
    const std::string name(217, 'n');
    // The second member follows the padded header and must still be found.
    const std::string archive = encode_lha_archive({{name, "padded", 0, 0644}, {"after.txt", "still read", 0, 0644}});
    test::write_file(scratch / "p.lzh", archive);
    std::vector<LhaMember> members;
    ASSERT_TRUE(read_lha_archive(scratch / "p.lzh", members));
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].name, name);
    EXPECT_EQ(members[1].data, "still read");
    if (tool_present("lha")) {
        // lhasa has to accept the padded header as well.
        EXPECT_TRUE(run_in(scratch.path(), {"lha", "-tq", scratch / "p.lzh"}).succeeded());
    }
}

TEST(LhaArchiver, ADamagedArchiveLeavesExistingFilesAlone)
{
    test::ScratchFolder scratch;
    test::write_file(scratch / "doc.exe", std::string(3000, 'd'));
    ASSERT_TRUE(add_to_lha_archive(scratch / "p.tvo", {scratch / "doc.exe"}));
    std::string bytes = test::read_file(scratch / "p.tvo");
    // XOR with 0x55 flips several bits of the byte in the middle of the archive.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x55);
    test::write_file(scratch / "broken.tvo", bytes);

    fs::create_directory(scratch.path() / "out");
    test::write_file(scratch / "out/doc.exe", "the previous project");
    // Extraction fails, the existing doc.exe keeps its old contents, and no other file is added.
    EXPECT_FALSE(extract_lha_archive(scratch / "broken.tvo", scratch / "out"));
    EXPECT_EQ(test::read_file(scratch / "out/doc.exe"), "the previous project");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path() / "out"), fs::directory_iterator()), 1);

    test::write_file(scratch / "not-an-archive.tvo", "plain text, no archive at all");
    const Status status = extract_lha_archive(scratch / "not-an-archive.tvo", scratch / "out");
    EXPECT_FALSE(status);
    // Input that is no archive at all fails with a message naming the file.
    EXPECT_NE(status.message.find("not-an-archive.tvo"), std::string::npos);
}

// What we write for no members at all (the end mark alone) reads back as no members, and
// extracts to nothing.
TEST(LhaArchiver, AnArchiveWithoutMembersRoundTrips)
{
    test::ScratchFolder scratch;
    const std::string archive = scratch / "empty.tvo";
    test::write_file(archive, encode_lha_archive({}));
    // The vector starts non-empty, so the test shows that read_lha_archive clears it.
    std::vector<LhaMember> members = {{"left over", "x"}};
    EXPECT_TRUE(read_lha_archive(archive, members));
    EXPECT_TRUE(members.empty());
    fs::create_directory(scratch.path() / "out");
    EXPECT_TRUE(extract_lha_archive(archive, scratch / "out"));
    EXPECT_TRUE(fs::is_empty(scratch.path() / "out"));
    // A file of nothing at all is no archive.
    test::write_file(archive, "");
    // An empty file fails, although the end mark alone reads back as no members.
    EXPECT_FALSE(read_lha_archive(archive, members));
}

TEST(LhaArchiver, ProgramExplainsItsUse)
{
    for (const std::vector<std::string>& argv : std::vector<std::vector<std::string>>{
             {our_archiver()}, {our_archiver(), "a", "only-archive.lzh"}, {our_archiver(), "d", "x", "y"}}) {
        ProcessOptions quiet;
        // Standard error is discarded so the usage text is not printed during the test.
        quiet.errors = ProcessOutput::null();
        const ProcessResult result = run_process(argv, quiet);
        EXPECT_TRUE(result.started);
        // Every wrong use ends with exit code 2.
        EXPECT_EQ(result.exit_code, 2);
    }
}

}  // namespace
}  // namespace tivaro
