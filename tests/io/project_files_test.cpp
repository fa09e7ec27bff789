/*
 * Tests saving a document as an LHA project archive and opening it again, with the ProjectFiles
 * fixture supplying the document, the archiver path lha_ and recorders for errors, progress, the
 * busy state, the page and the shown object. Most tests follow one pattern: build objects, call
 * save_project, renew the document, call load_project, then compare fields with
 * expect_saved_fields_equal and the project's files with opened_files. Other archives are packed
 * by hand from record files and members to reach limits, truncation and names that point out of
 * the work folder. OpenFailure first opens a project of its own, so each failed open can be
 * checked against the document and files it must leave alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/commands/open_file.h"
#include "core/cell_group.h"
#include "core/document.h"
#include "core/text_field.h"
#include "german_locale.h"
#include "io/project_files.h"
#include "io/project_record_file.h"
#include "io_test.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/lha_archive.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "platform/sys/work_folder.h"
#include "project_fixture.h"
#include "record_samples.h"
#include "tests/platform/sys/short_limits.h"

namespace tivaro {
namespace {

using testing_support::expect_saved_fields_equal;
using testing_support::full_object;

TEST_F(ProjectFiles, SavedDocumentOpensAsItWas)
{
    // picture writes a file holding the given bytes and returns its path; after opening,
    // fill_bytes and line_bytes give back the bytes the project holds for an object.
    const fs::path holiday = picture("photos/holiday.png", "HOLIDAY");
    const fs::path stripes = picture("patterns/stripes.png", "STRIPES");

    ObjectRecord pic = full_object();
    set_text(pic.fill_picture, holiday.string());
    set_text(pic.line_picture, stripes.string());
    add(pic);
    ObjectRecord text = simple("rechteck");
    // A text with bytes beyond ASCII and an embedded newline, so the record file must carry both
    // through unchanged.
    set_text(text.text_content, "Gr\xfc\xdf"
                                "e aus K\xf6ln\nzweite Zeile");
    text.x = 1234.5f;
    add(text);
    ObjectRecord poly = simple("poly");
    set_text(poly.path, "10L 20_,30.5C 40.25_,");
    add(poly);
    ObjectRecord deleted = simple("kreis");
    // Deleted objects are left out of the saved project, which is why from[] below skips saved
    // index 3.
    deleted.deleted = 1;
    add(deleted);
    // The cell's type word is what gives the opened document its page count of 3 (see
    // CellGroupsGiveTheDocumentPageCount).
    ObjectRecord cell = simple("3+kasten");
    set_text(cell.unit, "inch");
    add(cell);
    // The orientation and page size are set before saving and reset to other values before
    // opening, so the assertions show they came from the archive.
    doc.ObjectTable[0].landscape = 1;
    page_ = {"842", "595"};

    const fs::path archive = root_ / "all kinds.tvo";
    ASSERT_TRUE(save_project(archive.string()));
    // As saved: the empty texts have become " ".
    const std::vector<ObjectRecord> saved(doc.ObjectTable.begin() + 1, doc.ObjectTable.begin() + 6);
    EXPECT_STREQ(saved[2].text_content, " ");
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_FALSE(fs::exists(work_folder_path(WorkFolder::Save))) << "the save folder is cleaned";

    // The unit, orientation and page are changed to values unlike the saved ones, so that opening
    // has to restore each one.
    renew_document(doc);
    doc.ObjectTable[0].landscape = 0;
    set_text(doc.ObjectTable[0].unit, "pt");
    page_ = {"595", "842"};
    ASSERT_TRUE(load_project(archive.string()));
    EXPECT_TRUE(errors_.empty());

    ASSERT_EQ(doc.ObjectCount, 4);
    const int from[] = {0, 1, 2, 4};  // the deleted object is not in the project
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        ObjectRecord expected = saved[static_cast<std::size_t>(from[i])];
        // The saved records carried their own orientation, but the opened ones all take the
        // document's landscape=1.
        expected.landscape = 1;  // every object carries the document's orientation
        expect_saved_fields_equal(expected, doc.ObjectTable[static_cast<std::size_t>(i + 1)]);
    }
    // Picture paths from two different folders come back as bare file names within the project.
    EXPECT_STREQ(doc.ObjectTable[1].fill_picture, "holiday.png");
    EXPECT_STREQ(doc.ObjectTable[1].line_picture, "stripes.png");
    EXPECT_EQ(fill_bytes(1), "HOLIDAY");
    EXPECT_EQ(line_bytes(1), "STRIPES");
    // The project's files are listed in name order: the record file doc.exe and one file per
    // distinct picture.
    EXPECT_EQ(opened_files(), (std::vector<std::string>{"doc.exe", "holiday.png", "stripes.png"}));
    EXPECT_EQ(doc.ObjectTable[1].locked, 0) << "opened objects start cleared";
    EXPECT_EQ(page_.width, "842");
    EXPECT_EQ(page_.height, "595");
    EXPECT_EQ(page_applied_, 1);
    EXPECT_EQ(doc.ObjectTable[0].landscape, 1);
    EXPECT_STREQ(doc.ObjectTable[0].unit, "inch") << "the first object's unit";
    // After opening, the selection and the single shown entry equal the object count (4 here),
    // just as an empty project below gives 0.
    EXPECT_EQ(doc.SelectedObject, 4);
    EXPECT_EQ(doc.DocPageCount, 3);
    EXPECT_EQ(shown_, std::vector<int>{4});
}

// The files of an archive unpacked beforehand open as the archive does, and become the files of
// the opened project; without a record file nothing changes.
TEST_F(ProjectFiles, UnpackedFilesOpenAsTheirArchiveDoes)
{
    ObjectRecord pic = simple("rechteck");
    set_text(pic.fill_picture, picture("holiday.png", "HOLIDAY").string().c_str());
    add(pic);
    ObjectRecord cell = simple("2+kasten");
    set_text(cell.text_content, "Zelle");
    add(cell);
    page_ = {"842", "595"};
    const fs::path archive = root_ / "unpacked.tvo";
    ASSERT_TRUE(save_project(archive.string()));

    // Runs the real archiver to extract into the staging folder, with its output discarded. An
    // ASSERT inside a lambda returns only from the lambda, so the test continues after a failed
    // extraction.
    const auto unpack = [&](StagingFolder& staging) {
        ProcessOptions options;
        options.output = ProcessOutput::null();
        ASSERT_TRUE(
            run_process(lha_extract_arguments(lha_, archive.string(), staging.path().string()), options).succeeded());
    };
    // Renewing the document and setting a different page first means a successful open must take
    // everything from the staged files.
    const auto open_unpacked = [&](StagingFolder& staging) {
        renew_document(doc);
        page_ = {"595", "842"};
        load_unpacked_project_file(doc, ed, door_, staging, archive.string());
    };

    // An ordinary open of the same archive supplies the reference objects, selection and page
    // count for the unpacked open.
    renew_document(doc);
    ASSERT_TRUE(load_project(archive.string()));
    const std::vector<ObjectRecord> from_archive(doc.ObjectTable.begin() + 1, doc.ObjectTable.begin() + 3);
    const int selected = doc.SelectedObject;
    const int doc_pages = doc.DocPageCount;

    StagingFolder staging(WorkFolder::Load);
    unpack(staging);
    const fs::path staged = staging.path();
    open_unpacked(staging);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    ASSERT_EQ(doc.ObjectCount, 2);
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        expect_saved_fields_equal(from_archive[static_cast<std::size_t>(i - 1)],
                                  doc.ObjectTable[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(fill_bytes(1), "HOLIDAY");
    EXPECT_EQ(page_.width, "842");
    EXPECT_EQ(doc.SelectedObject, selected);
    EXPECT_EQ(doc.DocPageCount, doc_pages);
    EXPECT_EQ(opened_files(), (std::vector<std::string>{"doc.exe", "holiday.png"}));
    // On success the staging folder itself is gone, because its files now serve as the opened
    // project's files.
    EXPECT_FALSE(fs::exists(staged)) << "the unpacked files became the project's";

    // Removing the record file turns the staged folder into one that holds no project; the open
    // must report exactly that in one error.
    StagingFolder without_record(WorkFolder::Load);
    unpack(without_record);
    fs::remove(without_record.path() / RecordFileName);
    open_unpacked(without_record);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("holds no project"), std::string::npos) << errors_[0];
    // The count is 0 because open_unpacked renewed the document before failing, while the files of
    // the project opened before remain.
    EXPECT_EQ(doc.ObjectCount, 0);
    EXPECT_EQ(opened_files(), (std::vector<std::string>{"doc.exe", "holiday.png"})) << "the open project's files stay";
}

TEST_F(ProjectFiles, SavedUnderAGermanLocaleOpensUnderTheCLocale)
{
    ObjectRecord r = full_object();
    // Both picture fields hold "-", which is the text a simple object's record carries, so the
    // save succeeds without any picture file.
    set_text(r.fill_picture, "-");
    set_text(r.line_picture, "-");
    add(r);
    const fs::path archive = root_ / "german.tvo";
    {
        // Only the save runs under the German locale, whose decimal separator is a comma. The
        // scope closes before loading, so numbers written then must read back under the C locale.
        testing_support::GermanLocale german;
        if (!german.active()) {
            GTEST_SKIP() << "no German locale on this machine";
        }
        // The skip above is inside this scope, so on a machine without the locale nothing is saved
        // or checked.
        ASSERT_TRUE(save_project(archive.string()));
    }
    renew_document(doc);
    ASSERT_TRUE(load_project(archive.string()));
    ASSERT_EQ(doc.ObjectCount, 1);
    expect_saved_fields_equal(r, doc.ObjectTable[1]);
}

TEST_F(ProjectFiles, SaveGaugeCountsDeletedObjectsAndEmptyTextsBecomeBlank)
{
    for (int i = 0; i < 4; ++i) {
        add(simple("rechteck"));
    }
    // Of the four objects, one is deleted and one has a text of newlines only, to show which texts
    // the save blanks.
    doc.ObjectTable[2].deleted = 1;
    set_text(doc.ObjectTable[3].text_content, "\n\n");
    const fs::path archive = root_ / "gauge.tvo";
    ASSERT_TRUE(save_project(archive.string()));
    // One step per object, deleted objects included: 4 objects give 100*k/4 = 25, 50, 75, 100.
    EXPECT_EQ(progress_, (std::vector<int>{25, 50, 75, 100}));
    EXPECT_STREQ(doc.ObjectTable[1].text_content, " ");
    EXPECT_STREQ(doc.ObjectTable[2].text_content, "") << "deleted objects are not touched";
    EXPECT_STREQ(doc.ObjectTable[3].text_content, "\n\n") << "a text of newlines keeps its text";
    // The save sets the application busy once and clears it once.
    EXPECT_EQ(busy_, (std::vector<bool>{true, false}));

    renew_document(doc);
    progress_.clear();
    ASSERT_TRUE(load_project(archive.string()));
    EXPECT_EQ(doc.ObjectCount, 3);
    // The open reports its own three steps for the three remaining objects, on a scale that
    // differs from the save's.
    EXPECT_EQ(progress_, (std::vector<int>{40, 60, 80}));
}

TEST_F(ProjectFiles, SavingAgainCopiesThePicturesOfTheOpenedProject)
{
    ObjectRecord pic = simple("bild");
    set_text(pic.fill_picture, picture("a.png", "FIRST").string());
    add(pic);
    const fs::path first = root_ / "first.tvo";
    ASSERT_TRUE(save_project(first.string()));
    renew_document(doc);
    // After opening, the picture field holds only "a.png", so the second save must find the file
    // among the opened project's files and not at the original path.
    ASSERT_TRUE(load_project(first.string()));
    ASSERT_STREQ(doc.ObjectTable[1].fill_picture, "a.png");

    const fs::path second = root_ / "second.tvo";
    ASSERT_TRUE(save_project(second.string()));
    renew_document(doc);
    ASSERT_TRUE(load_project(second.string()));
    EXPECT_EQ(fill_bytes(1), "FIRST");
}

TEST_F(ProjectFiles, PicturesOfTheSameNameEachKeepTheirOwn)
{
    const std::string x = picture("x/a.png", "FROM X").string();
    const std::string y = picture("y/a.png", "FROM Y").string();
    const std::string exe = picture("z/doc.exe", "PICTURE").string();
    // x is used twice: the same file reused keeps one copy under one name. The last picture shares
    // its name with the record file doc.exe.
    for (const std::string& path : {x, y, x, exe}) {
        ObjectRecord pic = simple("bild");
        set_text(pic.fill_picture, path);
        add(pic);
    }
    const fs::path archive = root_ / "same names.tvo";
    ASSERT_TRUE(save_project(archive.string()));
    renew_document(doc);
    ASSERT_TRUE(load_project(archive.string()));
    ASSERT_EQ(doc.ObjectCount, 4);
    // A second, different a.png becomes a-2.png. The repeated x stays a.png, and the picture named
    // doc.exe becomes doc-2.exe because the record file holds that name.
    const char* names[] = {"a.png", "a-2.png", "a.png", "doc-2.exe"};
    const char* bytes[] = {"FROM X", "FROM Y", "FROM X", "PICTURE"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(doc.ObjectTable[static_cast<std::size_t>(i + 1)].fill_picture, names[i]);
        EXPECT_EQ(fill_bytes(i + 1), bytes[i]);
    }
    EXPECT_EQ(opened_files(), (std::vector<std::string>{"a-2.png", "a.png", "doc-2.exe", "doc.exe"}));
}

TEST_F(ProjectFiles, PictureNamesWithSeparatorBytesKeepTheirPictures)
{
    // The record file cannot hold these bytes and keeps a blank in their place; the picture
    // travels under that name, and a picture whose name is that already under one of its own.
    const struct {
        const char* name;
        const char* saved_as;
    } pictures[] = {
        {"line\nbreak.png", "line break.png"},
        {"unit\x1fseparator.png", "unit separator.png"},
        {"delete\x7f.png", "delete .png"},
        {"line break.png", "line break-2.png"},
    };
    // Each picture sits under odd/ and its bytes repeat its own name, so fill_bytes shows which
    // file each object ended up with. The fourth name equals the first one's saved form, so it
    // receives -2.
    for (const auto& p : pictures) {
        ObjectRecord pic = simple("bild");
        set_text(pic.fill_picture, picture(std::string("odd/") + p.name, std::string("BYTES OF ") + p.name).string());
        add(pic);
    }
    const fs::path archive = root_ / "odd names.tvo";
    ASSERT_TRUE(save_project(archive.string()));
    renew_document(doc);
    ASSERT_TRUE(load_project(archive.string()));
    ASSERT_EQ(doc.ObjectCount, 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(pictures[i].saved_as);
        EXPECT_STREQ(doc.ObjectTable[static_cast<std::size_t>(i + 1)].fill_picture, pictures[i].saved_as);
        EXPECT_EQ(fill_bytes(i + 1), std::string("BYTES OF ") + pictures[i].name);
    }
    EXPECT_TRUE(errors_.empty());
}

TEST_F(ProjectFiles, SavingOverAnArchiveReplacesIt)
{
    ObjectRecord pic = simple("bild");
    set_text(pic.fill_picture, picture("old.png", "OLD").string());
    add(pic);
    const fs::path archive = root_ / "project.tvo";
    ASSERT_TRUE(save_project(archive.string()));

    renew_document(doc);
    add(simple("line"));
    // The second save holds no pictures; afterwards only the record file remains, and the old
    // picture file does not.
    ASSERT_TRUE(save_project(archive.string()));
    renew_document(doc);
    ASSERT_TRUE(load_project(archive.string()));
    EXPECT_EQ(doc.ObjectCount, 1);
    EXPECT_STREQ(doc.ObjectTable[1].type_word, "line");
    EXPECT_EQ(opened_files(), std::vector<std::string>{"doc.exe"}) << "nothing of the old archive is left";
}

// A project opened through a symbolic link (a project folder on another disk, linked into the
// user's own) is saved through it: the link stays, the file it points to is the new project.
TEST_F(ProjectFiles, SavingThroughALinkKeepsTheLink)
{
    fs::create_directories(root_ / "disk");
    const fs::path real = root_ / "disk" / "flyer.tvo";
    const fs::path link = root_ / "flyer.tvo";
    add(simple("rechteck"));
    ASSERT_TRUE(save_project(real.string()));
    // The link target is relative and resolves against the link's own folder, root_; saving
    // through the link must write the file it points to and leave the link in place.
    fs::create_symlink("disk/flyer.tvo", link);

    renew_document(doc);
    ASSERT_TRUE(load_project(link.string()));
    add(simple("line"));
    ASSERT_TRUE(save_project(link.string()));

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "disk/flyer.tvo");
    renew_document(doc);
    // Opening the real file directly shows that the second save, made through the link, landed
    // there.
    ASSERT_TRUE(load_project(real.string()));
    ASSERT_EQ(doc.ObjectCount, 2);
    EXPECT_STREQ(doc.ObjectTable[2].type_word, "line");
}

// With the cache moved to another disk and linked into place, saving and opening work, and
// their work lies (and is cleaned up) in the folder linked to.
TEST_F(ProjectFiles, SavedAndOpenedWithALinkedCache)
{
    const fs::path moved = root_ / "other-disk";
    fs::create_directories(moved);
    fs::create_directories(root_ / "cache");
    // The fixture's cache lies under root_/cache, as the check on moved/work below shows; linking
    // its tivaro folder elsewhere puts all save and open work behind the link.
    fs::create_directory_symlink(moved, root_ / "cache" / "tivaro");
    add(simple("rechteck"));
    const fs::path archive = root_ / "flyer.tvo";
    // The message is built from errors_.back() only when errors_ is not empty.
    ASSERT_TRUE(save_project(archive.string())) << (errors_.empty() ? "" : errors_.back());
    renew_document(doc);
    ASSERT_TRUE(load_project(archive.string())) << (errors_.empty() ? "" : errors_.back());
    EXPECT_EQ(doc.ObjectCount, 1);
    EXPECT_TRUE(errors_.empty());
    EXPECT_TRUE(fs::is_symlink(root_ / "cache" / "tivaro"));
    EXPECT_TRUE(fs::is_directory(moved / "work")) << "the work lies behind the link";
}

TEST_F(ProjectFiles, UnreadablePictureIsNamedAndNothingIsSaved)
{
    const fs::path archive = root_ / "kept.tvo";
    // The archive path already holds other bytes, so a refused save can be seen to leave them
    // unchanged.
    test::write_file(archive.string(), "the old project");
    // One picture path does not exist and the other is a folder whose name ends in .png; each
    // problem must be named in a single error.
    fs::create_directories(root_ / "a folder.png");
    for (const char* name : {"gone.png", "a folder.png"}) {
        ObjectRecord pic = simple("bild");
        set_text(pic.fill_picture, (root_ / name).string());
        add(pic);
    }
    EXPECT_FALSE(save_project(archive.string()));
    ASSERT_EQ(errors_.size(), 1u);
    for (const char* part :
         {"gone.png: No such file or directory", "a folder.png: it is a folder, not a file", "Nothing was saved"}) {
        EXPECT_NE(errors_[0].find(part), std::string::npos) << part << " in " << errors_[0];
    }
    EXPECT_EQ(test::read_file(archive.string()), "the old project");
    // Nothing may be left in the work folders after the refusal.
    EXPECT_EQ(work_leftovers(), std::vector<std::string>{});
}

TEST_F(ProjectFiles, FailedSaveLeavesTheOldFile)
{
    add(simple("line"));
    const fs::path archive = root_ / "keep.tvo";
    test::write_file(archive.string(), "the old project");
    struct Case {
        const char* name;
        std::string tool;
        fs::path target;
    };
    // The cases are a missing archiver program, the standard false program, which exits with
    // failure, and a target inside a folder that does not exist.
    const Case cases[] = {
        {"archiver missing", (root_ / "no-such-lha").string(), archive},
        {"archiver fails", "false", archive},
        {"folder missing", lha_, root_ / "no-such-folder" / "x.tvo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors_.clear();
        // lha_ stays changed for the later cases; the third case sets it back to the real
        // archiver, saved in the table before the loop.
        lha_ = c.tool;
        EXPECT_FALSE(save_project(c.target.string()));
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("I can't save the project !"), std::string::npos);
        EXPECT_EQ(test::read_file(archive.string()), "the old project");
        EXPECT_FALSE(fs::exists(work_folder_path(WorkFolder::Save)));
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(root_)) {
            left.push_back(e.path().filename().string());
        }
        // No entry of root_ may begin with a dot after a failed save.
        EXPECT_EQ(std::count_if(left.begin(), left.end(), [](const std::string& n) { return n.starts_with("."); }), 0)
            << "no temporary archive is left";
    }
}

class OpenFailure : public ProjectFiles {
protected:
    // A document and an opened project's files that a failed opening must leave alone.
    void SetUp() override
    {
        // The base SetUp runs first. A project with mine.png is then saved and opened, so the
        // opened files are doc.exe and mine.png. Moving object 1 to x=77 and adding a line makes
        // the document differ from the archive. Clearing shown_ and page_applied_ leaves only what
        // the failing open records.
        ProjectFiles::SetUp();
        ObjectRecord pic = simple("bild");
        set_text(pic.fill_picture, picture("mine.png", "MINE").string());
        add(pic);
        const fs::path mine = root_ / "mine.tvo";
        ASSERT_TRUE(save_project(mine.string()));
        renew_document(doc);
        ASSERT_TRUE(load_project(mine.string()));
        doc.ObjectTable[1].x = 77.0f;
        add(simple("line"));
        shown_.clear();
        page_applied_ = 0;
    }

    // A failed open must give exactly one error and leave the two objects, the picture bytes and
    // the project's files as SetUp left them, apply no page, show nothing and end not busy.
    void expect_unchanged()
    {
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("I can't open the project !"), std::string::npos) << errors_[0];
        EXPECT_EQ(doc.ObjectCount, 2);
        EXPECT_EQ(doc.ObjectTable[1].x, 77.0f);
        EXPECT_STREQ(doc.ObjectTable[2].type_word, "line");
        EXPECT_EQ(fill_bytes(1), "MINE");
        EXPECT_EQ(opened_files(), (std::vector<std::string>{"doc.exe", "mine.png"}))
            << "the pictures of the open document stay";
        EXPECT_EQ(page_applied_, 0);
        EXPECT_TRUE(shown_.empty());
        EXPECT_EQ(busy_.back(), false);
    }
};

// Archives made to unpack to far more than any project holds, and an archiver that never ends:
// each opening is stopped by its limit, says which, and leaves the document and its pictures.
TEST_F(OpenFailure, AnArchivePastALimitIsRefused)
{
    // The short limits named in the expected messages are 64 KB per file, 256 KB in all and 1.5
    // seconds for the archiver.
    door_.limits = test::short_tool_limits();
    ObjectRecord pic = simple("bild");
    set_text(pic.fill_picture, "p0.png");
    // The record file names p0.png, so each archive below counts as a project until a limit stops
    // it.
    const LhaMember record_file = {"doc.exe", write_record_file(std::vector<ObjectRecord>{pic}, page_, 0)};
    // A megabyte of one byte packs into a few hundred bytes.
    const fs::path one_large = root_ / "large member.tvo";
    // 1 << 20 is 1048576 bytes in one member, far past the per-file limit.
    test::write_file(one_large.string(), encode_lha_archive({record_file, {"p0.png", std::string(1 << 20, 'x')}}));
    std::vector<LhaMember> members = {record_file};
    // Eight members of 48*1024 = 49152 bytes each stay below 64 KB apiece, but together they make
    // 384 KB, past the 256 KB total.
    for (int i = 0; i < 8; ++i) {
        members.push_back({"p" + std::to_string(i) + ".png", std::string(48 * 1024, 'x')});
    }
    const fs::path many = root_ / "many members.tvo";
    test::write_file(many.string(), encode_lha_archive(members));

    const struct {
        const char* what;
        fs::path archive;
        std::string archiver;
        const char* says;
    } cases[] = {
        {"one member of a megabyte", one_large, lha_, "would write a file larger than 64 KB"},
        {"members of 384 KB together", many, lha_, "more than 256 KB in all"},
        {"an archiver that never ends", root_ / "mine.tvo",
         test::write_script((root_ / "sleeper").string(), "sleep 30"), "did not finish within 1.5 seconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        errors_.clear();
        lha_ = c.archiver;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(load_project(c.archive.string()));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        expect_unchanged();
        EXPECT_NE(errors_[0].find(c.says), std::string::npos) << errors_[0];
        // Whatever was unpacked before a limit stopped the open must be removed.
        EXPECT_EQ(work_leftovers(), std::vector<std::string>{}) << "nothing unpacked is left";
    }
}

TEST_F(OpenFailure, NotAnArchive)
{
    // A plain text file under a .tvo name, which the archiver cannot read as an archive.
    const fs::path file = picture("letter.tvo", "Dear Anna, this is no archive.\n");
    EXPECT_FALSE(load_project(file.string()));
    expect_unchanged();
}

TEST_F(OpenFailure, TruncatedArchive)
{
    // A picture that does not compress, so that the cut falls into its member.
    const std::string noise = test::noise_bytes(12345, 20000);
    ObjectRecord pic = simple("bild");
    set_text(pic.fill_picture, "big.png");
    const std::vector<ObjectRecord> objects = {pic};
    const fs::path whole = pack("whole.tvo", {{"doc.exe", write_record_file(objects, page_, 0)}, {"big.png", noise}});
    const std::string bytes = test::read_file(whole.string());
    ASSERT_GT(bytes.size(), 15000u);
    const fs::path cut = root_ / "cut.tvo";
    // Keeping the first half of the bytes cuts the archive inside the big.png member.
    test::write_file(cut.string(), bytes.substr(0, bytes.size() / 2));
    EXPECT_FALSE(load_project(cut.string()));
    expect_unchanged();
}

TEST_F(OpenFailure, MissingFileOrArchiver)
{
    // First an archive path that does not exist, then a valid archive with an archiver path that
    // does not exist; each must fail the same way.
    EXPECT_FALSE(load_project((root_ / "nowhere.tvo").string()));
    expect_unchanged();
    errors_.clear();
    lha_ = (root_ / "no-such-lha").string();
    EXPECT_FALSE(load_project((root_ / "mine.tvo").string()));
    expect_unchanged();
}

TEST_F(OpenFailure, ArchiveWithoutRecordFile)
{
    // The archive holds one picture and no doc.exe record file.
    const fs::path archive = pack("pictures.tvo", {{"a.png", "A"}});
    EXPECT_FALSE(load_project(archive.string()));
    expect_unchanged();
}

TEST_F(OpenFailure, FiveThousandObjects)
{
    // A record file of 5000 copies of one object, which the open refuses.
    const fs::path archive =
        pack("huge.tvo", {{"doc.exe", testing_support::record_file_of_copies(simple("line"), 5000)}});
    EXPECT_FALSE(load_project(archive.string()));
    expect_unchanged();
}

TEST_F(OpenFailure, PictureNamedOutOfTheFolder)
{
    // The record file names "../x"; a file of that name waits one folder up.
    ObjectRecord pic = simple("bild");
    std::string records = write_record_file(std::vector<ObjectRecord>{pic}, page_, 0);
    // The record of a simple object holds "\n-\n" for its picture field; replacing it makes the
    // picture field name ../x, one folder above the unpacked files.
    records.replace(records.find("\n-\n"), 3, "\n../x\n");
    const fs::path archive = pack("escape.tvo", {{"doc.exe", records}});
    // A real file waits at that outside place, so the refusal cannot come from a missing file.
    test::write_file((work_folder_path(WorkFolder::Load).parent_path() / "x").string(), "OUTSIDE");
    EXPECT_FALSE(load_project(archive.string()));
    expect_unchanged();
}

TEST_F(ProjectFiles, ProjectWithoutObjectsEmptiesTheDocument)
{
    // Object 1 is given a unit and orientation that the empty project must not pass on to the
    // document.
    add(simple("line"));
    set_text(doc.ObjectTable[1].unit, "inch");
    doc.ObjectTable[1].landscape = 1;
    // A hand-written record file that opens as zero objects.
    const fs::path archive = pack("empty.tvo", {{"doc.exe", std::string("4\x1f"
                                                                        "0\x1f")}});
    renew_document(doc);
    // The count and selection are set after the renew, so the assertions show that opening the
    // empty project clears them to 0.
    doc.ObjectCount = 1;
    doc.SelectedObject = 1;
    ASSERT_TRUE(load_project(archive.string()));
    EXPECT_EQ(doc.ObjectCount, 0);
    EXPECT_EQ(doc.SelectedObject, 0);
    EXPECT_EQ(page_applied_, 0) << "the page size stays";
    EXPECT_STREQ(doc.ObjectTable[0].unit, "cm") << "no stale record lends the document its unit";
    EXPECT_EQ(doc.ObjectTable[0].landscape, 0);
    EXPECT_EQ(shown_, std::vector<int>{0});
}

TEST_F(ProjectFiles, CellGroupsGiveTheDocumentPageCount)
{
    std::vector<ObjectRecord> objects;
    // The page count becomes 12, the largest of the numbers 3, 3 and 12 in the cell type words.
    for (const char* word : {"3+kasten", "3kasten", "12kasten", "rechteck", "bild"}) {
        objects.push_back(simple(word));
    }
    const fs::path archive = pack("cells.tvo", {{"doc.exe", write_record_file(objects, page_, 0)}});
    ASSERT_TRUE(load_project(archive.string()));
    EXPECT_EQ(doc.DocPageCount, 12);

    // Without the three cell objects, only rechteck and bild remain and the page count is 0.
    objects.erase(objects.begin(), objects.begin() + 3);
    const fs::path plain = pack("plain.tvo", {{"doc.exe", write_record_file(objects, page_, 0)}});
    ASSERT_TRUE(load_project(plain.string()));
    EXPECT_EQ(doc.DocPageCount, 0);
}

TEST_F(ProjectFiles, GroupNumbersBeyondTheirRangeLeaveRoomForMoreGroups)
{
    // A group number at the end of int would overflow with the next table made.
    std::vector<ObjectRecord> objects;
    // 2147483647 is the largest 32-bit int, and the second number does not fit an int at all; the
    // page count is held at MaxCellGroup.
    for (const char* word : {"2147483647kasten", "99999999999999+kasten", "5kasten"}) {
        objects.push_back(simple(word));
    }
    const fs::path archive = pack("far_cells.tvo", {{"doc.exe", write_record_file(objects, page_, 0)}});
    ASSERT_TRUE(load_project(archive.string()));
    EXPECT_EQ(doc.DocPageCount, MaxCellGroup);
}

TEST_F(ProjectFiles, ArchiveOfAnotherLhaProgramOpens)
{
    // Made by another LHA program: level 1 headers, stored members.
    ASSERT_TRUE(load_project(TIVARO_IO_FIXTURES "/other_lha.tvo"));
    ASSERT_EQ(doc.ObjectCount, 1);
    EXPECT_STREQ(doc.ObjectTable[1].type_word, "bild");
    EXPECT_STREQ(doc.ObjectTable[1].fill_picture, "dot.png");
    EXPECT_EQ(fill_bytes(1), test::read_file(TIVARO_IO_FIXTURES "/dot.png"));
}

TEST_F(ProjectFiles, SvgPictureIsRasterisedAgain)
{
    // The test needs the SVG converter tool and is skipped when it is absent.
    if (!tool_present(default_tool_path(ExternalTool::Svg2png))) {
        GTEST_SKIP() << "no SVG converter";
    }
    ObjectRecord svg = simple("SVG");
    set_text(svg.fill_picture, "drawing.svg");
    const std::string drawing = "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='20'><rect width='50' "
                                "height='20' fill='red'/></svg>";
    const fs::path archive = pack("svg.tvo", {{"doc.exe", write_record_file(std::vector<ObjectRecord>{svg}, page_, 0)},
                                              {"drawing.svg", drawing}});
    std::string loaded_from;
    // The picture reader is replaced so the test learns which file the open loads; fake_load does
    // the loading itself.
    door_.calls.read_picture = [&](const std::string& path, ObjectRecord& r) {
        loaded_from = path;
        return fake_load(path, r, false);
    };
    ASSERT_TRUE(load_project(archive.string()));
    EXPECT_EQ(fs::path(loaded_from).filename(), "temp.png");
    // Bytes 1 to 3 of a PNG file's signature read "PNG", so the stored picture is the rasterised
    // result rather than the SVG text.
    EXPECT_EQ(fill_bytes(1).substr(1, 3), "PNG");
    EXPECT_FALSE(fs::exists(loaded_from)) << "the work picture is removed";
}

}  // namespace
}  // namespace tivaro
