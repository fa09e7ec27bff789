/*
 * Checks message requesters and file requesters, which in tests are answered from a script the
 * driver queues. Answers are used in the order they were queued. A request with no answer left, or
 * with an answer that does not fit it, throws ScriptError. The headless back end records every
 * requester shown, so tests can check its title, reference window, pattern and starting drawer.
 */
#include <gtest/gtest.h>

#include "model_fixture.h"
#include "platform/gui/popup.h"
#include "platform/gui/requester.h"

namespace tivaro::gui::testing {
namespace {

using Requesters = ModelTest;

TEST(RequesterResult, FirstIsOneLastIsZero)
{
    struct Case {
        int index;
        int count;
        int result;
    };
    // requester_result maps a gadget index to a result: the first gives 1, a middle one its index
    // plus one and the last 0. For example, 1 of 3 gives 2, and 0 of 1 gives 0 because the single
    // gadget is also the last. An index outside 0..count-1 gives -1.
    for (const Case& c : {Case{0, 2, 1}, Case{1, 2, 0}, Case{0, 1, 0}, Case{0, 3, 1}, Case{1, 3, 2}, Case{2, 3, 0},
                          Case{-1, 2, -1}, Case{2, 2, -1}}) {
        EXPECT_EQ(requester_result(c.index, c.count), c.result) << c.index << " of " << c.count;
    }
}

TEST(RequesterGadgets, SplitAtBarsWithoutDefaultMarks)
{
    EXPECT_EQ(split_gadgets("Yes|No"), (std::vector<std::string>{"Yes", "No"}));
    // A leading * marking the default gadget is dropped from its label.
    EXPECT_EQ(split_gadgets("*OK"), (std::vector<std::string>{"OK"}));
}

TEST_F(Requesters, ScriptedNoReturnsZeroAndYesOne)
{
    start();
    // The scripted text only needs to appear within the body, as "really quit" does in the escaped
    // line. "No" is the last of two gadgets, so it gives 0; "Yes" is the first, so it gives 1.
    driver.answer_requester("No", "really quit");
    driver.answer_requester("Yes");
    EXPECT_EQ(app->request(window, "Yes|No",
                           "\x1b"
                           "cShould the program really quit ?"),
              0);
    EXPECT_EQ(app->request(window, "Yes|No",
                           "\x1b"
                           "cShould the program really quit ?"),
              1);

    ASSERT_EQ(back_end.requesters_shown().size(), 2u);
    // The title comes from test_info, not from anything passed to request().
    EXPECT_EQ(back_end.requesters_shown()[0].title, "Test");  // the application's title
    EXPECT_EQ(back_end.requesters_shown()[0].reference, window);
}

TEST_F(Requesters, UnexpectedOrMismatchedRequesterFailsTheTest)
{
    start();
    // No answer has been queued yet.
    EXPECT_THROW(app->request(window, "OK", "Error !"), ScriptError);
    driver.answer_requester("OK", "Error !");
    // The scripted text "Error !" does not appear in "All went well".
    EXPECT_THROW(app->request(window, "OK", "All went well"), ScriptError);
    driver.answer_requester("Maybe");
    // "Maybe" is not one of the gadgets "Yes" and "No".
    EXPECT_THROW(app->request(window, "Yes|No", "Delete ?"), ScriptError);
}

TEST_F(Requesters, FileRequesterAnswersFromTheScript)
{
    start();
    // Three answers are queued: a choice of two files, a cancel and a failure. The next three
    // requests use them in that order.
    driver.answer_file_requester("/home/user/Pictures", {"a.png", "b.jpg"}, "Load");
    driver.cancel_file_requester();
    driver.fail_file_requester();

    FileRequest multi{.reference = window,
                      .title = "Load pictures",
                      .pattern = "#?.(png|jpg)",
                      .drawer = "/home/user",
                      .multi_select = true};
    const FileSelection chosen = app->request_file(multi);
    ASSERT_TRUE(chosen.chosen());
    EXPECT_EQ(chosen.drawer, "/home/user/Pictures");
    EXPECT_EQ(chosen.files, (std::vector<std::string>{"a.png", "b.jpg"}));
    EXPECT_EQ(app->request_file(FileRequest{}).outcome, FileSelection::Outcome::Cancelled);
    EXPECT_EQ(app->request_file(FileRequest{}).outcome, FileSelection::Outcome::Failed);
    // The fourth request finds no answer left.
    EXPECT_THROW(app->request_file(FileRequest{}), ScriptError);
    EXPECT_EQ(back_end.file_requesters_shown().front().pattern, "#?.(png|jpg)");
}

TEST_F(Requesters, SingleFileRequesterRefusesSeveralScriptedFiles)
{
    start();
    driver.answer_file_requester("/tmp", {"a.tvo", "b.tvo"});
    // Two scripted files for a request without multi_select throw rather than being cut down to
    // one.
    EXPECT_THROW(app->request_file(FileRequest{.reference = window, .title = "Open..."}), ScriptError);
}

TEST_F(Requesters, PopFileWritesTheChoiceIntoItsString)
{
    auto* pictures = add(std::make_unique<PopFile>(std::make_unique<StringGadget>("/old/Pictures", 100),
                                                   "the path of Picture...", true));
    auto* tool = add(std::make_unique<PopFile>(std::make_unique<StringGadget>("/usr/bin/unzip", 100),
                                               "the path of XADUnFile...", false));
    pictures->string().notify(Attr::Contents, Trigger::every_change(), 26);
    start();

    driver.answer_file_requester("/new/Pictures", {}, "Picture");
    driver.open_pop_file(*pictures);
    EXPECT_EQ(pictures->string().contents(), "/new/Pictures");
    // Writing the chosen path into the string is an ordinary set, so the Contents trigger queues
    // 26.
    EXPECT_EQ(drain(), (std::vector<ReturnId>{26}));
    EXPECT_TRUE(back_end.file_requesters_shown().back().drawers_only);
    // With the third constructor argument true, the requester shows drawers only and starts from
    // the string's whole text. For the other PopFile, the text is split into drawer /usr/bin and
    // file unzip, and the answer is joined back as drawer plus file.
    EXPECT_EQ(back_end.file_requesters_shown().back().drawer, "/old/Pictures");

    driver.answer_file_requester("/opt/bin", {"xadunfile"});
    driver.open_pop_file(*tool);
    EXPECT_EQ(tool->string().contents(), "/opt/bin/xadunfile");
    EXPECT_EQ(back_end.file_requesters_shown().back().drawer, "/usr/bin");
    EXPECT_EQ(back_end.file_requesters_shown().back().file, "unzip");

    driver.cancel_file_requester();
    driver.open_pop_file(*tool);
    // A cancelled requester leaves the string as it was.
    EXPECT_EQ(tool->string().contents(), "/opt/bin/xadunfile");
}

}  // namespace
}  // namespace tivaro::gui::testing
