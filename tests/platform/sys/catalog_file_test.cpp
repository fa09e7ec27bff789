/*
 * Checks the binary string catalog reader and writer, the choice of user languages from locale
 * variables, and the lookup of a translated catalog in a program's catalogs folder. german()
 * builds the catalog, with a chosen version and revision, that every test writes and reads back.
 * The UserCatalog fixture sets the locale to de_AT and installs catalogs as
 * catalogs/<language>/Tivaro.catalog. open_user_catalog and find_catalog are then checked against
 * version, revision and language folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sys/catalog_file.h"
#include "scratch.h"

namespace tivaro {
namespace {

namespace fs = std::filesystem;

StringCatalog german(std::uint16_t version, std::uint16_t revision)
{
    StringCatalog catalog;
    catalog.version = version;
    catalog.revision = revision;
    // The strings include escapes, newlines, a non-ASCII text, an empty text and gaps between
    // numbers, so the round trip covers each of them.
    catalog.strings = {
        {0, "Projekt"},
        {9, "Beenden..."},
        {71, "Info"},
        {107, "\x1b"
              "cBreite"},
        {184, "Soll das Programm wirklich beendet werden?\n"},
        {190, "\x1b"
              "cFehler !\n\n\x1b"
              "cIch kann keine TVO-Dateien laden!"},
        {194, "Bild \xC3\xA4ndern..."},
        {500, ""},
    };
    return catalog;
}

TEST(CatalogFile, RoundTrip)
{
    test::ScratchFolder scratch;
    const StringCatalog written = german(1, 1);
    ASSERT_TRUE(write_catalog_file(scratch / "Tivaro.catalog", written));
    StringCatalog read;
    const Status status = read_catalog_file(scratch / "Tivaro.catalog", read);
    ASSERT_TRUE(status) << status.message;
    EXPECT_EQ(read.version, 1);
    EXPECT_EQ(read.revision, 1);
    // Comparing the whole map checks numbers and texts together, including the empty text under
    // 500.
    EXPECT_EQ(read.strings, written.strings);
}

TEST(CatalogFile, RefusesWhatIsDamaged)
{
    test::ScratchFolder scratch;
    ASSERT_TRUE(write_catalog_file(scratch / "good.catalog", german(1, 1)));
    const std::string good = test::read_file(scratch / "good.catalog");
    // The first entry (number 0, "Projekt") starts at byte 16; its length field at 20.
    auto with = [&](std::size_t at, const std::string& bytes) {
        // Each damaged case copies the good file and overwrites bytes in place, so the length
        // stays the same.
        std::string b = good;
        b.replace(at, bytes.size(), bytes);
        return b;
    };
    // Byte 24 is the first byte of "Projekt". That text is 7 bytes long and ends at 30, so the
    // second entry, number 9, starts at 31. Zeroing its number gives a second entry 0.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"short header", good.substr(0, 10)},
        {"other magic", with(0, "TIVAROXX")},
        {"too many entries", with(12, std::string("\x7f\xff\xff\xff", 4))},
        {"one entry more than it has", with(12, std::string("\0\0\0\x09", 4))},
        {"text longer than the file", with(20, std::string("\x7f\0\0\0", 4))},
        {"cut in the middle", good.substr(0, good.size() / 2)},
        {"cut in the last text", good.substr(0, good.size() - 3)},
        {"bytes after the end", good + "x"},
        {"a text that is not UTF-8", with(24, "\xFF")},
        {"a zero byte in a text", with(24, std::string(1, '\0'))},
        {"a number twice", with(31, std::string("\0\0\0\0", 4))},  // the second entry's number
    };
    // For every damaged file the read fails and its message names the path. read ends up empty
    // although it started with german(9,9)'s strings, so a failed read leaves no partial catalog.
    for (const auto& c : cases) {
        const std::string path = scratch / "bad.catalog";
        test::write_file(path, c.bytes);
        StringCatalog read = german(9, 9);
        const Status status = read_catalog_file(path, read);
        EXPECT_FALSE(status) << c.name;
        EXPECT_NE(status.message.find(path), std::string::npos) << c.name << ": " << status.message;
        EXPECT_TRUE(read.strings.empty()) << c.name;
    }
    StringCatalog read;
    EXPECT_FALSE(read_catalog_file(scratch / "missing.catalog", read));
    // A folder given as the catalog path is refused like a missing file.
    EXPECT_FALSE(read_catalog_file(scratch.path().string(), read));
}

TEST(CatalogFile, RefusesToWriteATextThatIsNotUtf8)
{
    test::ScratchFolder scratch;
    StringCatalog catalog;
    catalog.strings[3] = "Gr\xFC\xDF"
                         "e";  // ISO-8859-1, not UTF-8
    // The writer refuses text that the reader would reject.
    EXPECT_FALSE(write_catalog_file(scratch / "x.catalog", catalog));
}

TEST(UserLanguages, FollowTheLocaleVariables)
{
    // LC_ALL wins over LC_MESSAGES, which wins over LANG. ".UTF-8" and "@euro" are dropped, and
    // each locale is followed by its bare language. The LANGUAGE list comes first, then the
    // locale's entries not already listed, so "de" is not repeated. C, POSIX or an empty locale
    // gives none, and C also turns LANGUAGE off.
    const struct {
        const char* language;
        const char* all;
        const char* messages;
        const char* lang;
        std::vector<std::string> expected;
    } cases[] = {
        {"", "", "", "de_DE.UTF-8", {"de_DE", "de"}},
        {"", "", "fr_FR@euro", "de_DE.UTF-8", {"fr_FR", "fr"}},
        {"", "sv_SE.UTF-8", "fr_FR", "de_DE", {"sv_SE", "sv"}},
        {"fr:de", "", "", "de_DE.UTF-8", {"fr", "de", "de_DE"}},
        {"fr:de", "", "", "C.UTF-8", {}},  // C ignores LANGUAGE
        {"", "", "", "POSIX", {}},
        {"", "", "", "", {}},
    };
    for (const auto& c : cases) {
        const test::ScopedEnv language("LANGUAGE", c.language);
        const test::ScopedEnv all("LC_ALL", c.all);
        const test::ScopedEnv messages("LC_MESSAGES", c.messages);
        const test::ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(user_languages(), c.expected) << c.language << "|" << c.all << "|" << c.messages << "|" << c.lang;
    }
}

class UserCatalog : public ::testing::Test {
protected:
    test::ScratchFolder program;
    test::ScopedEnv language{"LANGUAGE", ""};
    test::ScopedEnv all{"LC_ALL", ""};
    test::ScopedEnv messages{"LC_MESSAGES", ""};
    // With only LANG set to de_AT.UTF-8, the languages are de_AT and then de.
    test::ScopedEnv lang{"LANG", "de_AT.UTF-8"};

    void install(const std::string& language_name, const StringCatalog& catalog)
    {
        const fs::path dir = program.path() / "catalogs" / language_name;
        fs::create_directories(dir);
        ASSERT_TRUE(write_catalog_file((dir / "Tivaro.catalog").string(), catalog));
    }
};

TEST_F(UserCatalog, IsUsedOnlyAtTheRightVersionAndRevision)
{
    const struct {
        std::uint16_t version;
        std::uint16_t revision;
        bool used;
    } cases[] = {{1, 1, true}, {1, 2, false}, {2, 1, false}, {0, 0, false}};
    for (const auto& c : cases) {
        // Each case overwrites the same de catalog.
        install("de", german(c.version, c.revision));
        std::string why;
        // The request is for 1.1 and only an exact match is used, so a newer revision is refused
        // too. why names the version found.
        const auto catalog = open_user_catalog(program.path().string(), "Tivaro.catalog", 1, 1, &why);
        EXPECT_EQ(catalog.has_value(), c.used) << c.version << "." << c.revision;
        if (catalog) {
            EXPECT_EQ(catalog->strings.at(9), "Beenden...");
        } else {
            EXPECT_NE(why.find("version " + std::to_string(c.version) + "." + std::to_string(c.revision)),
                      std::string::npos)
                << why;
        }
    }
}

TEST_F(UserCatalog, TheMostSpecificLanguageWins)
{
    StringCatalog austrian = german(1, 1);
    austrian.strings[9] = "Beenden (AT)...";
    install("de", german(1, 1));
    install("de_AT", austrian);
    const auto catalog = open_user_catalog(program.path().string(), "Tivaro.catalog", 1, 1);
    ASSERT_TRUE(catalog.has_value());
    EXPECT_EQ(catalog->strings.at(9), "Beenden (AT)...");
    // de_AT comes before de in the language list, so its catalog wins.
    EXPECT_EQ(*find_catalog(program.path().string(), "Tivaro.catalog"), program / "catalogs/de_AT/Tivaro.catalog");
}

TEST_F(UserCatalog, NoneForOtherLanguagesOrStrangeNames)
{
    install("fr", german(1, 1));
    std::string why;
    EXPECT_FALSE(open_user_catalog(program.path().string(), "Tivaro.catalog", 1, 1, &why).has_value());
    // fr is not among the languages de_AT and de.
    EXPECT_NE(why.find("no catalog"), std::string::npos);

    // A language is one folder name: a setting with a "/" leads nowhere else.
    install("de_AT/deeper", german(1, 1));
    // A language containing "/" is not used, even though the nested folder exists.
    const test::ScopedEnv odd("LC_ALL", "de_AT/deeper");
    EXPECT_FALSE(find_catalog(program.path().string(), "Tivaro.catalog").has_value());
}

}  // namespace
}  // namespace tivaro
