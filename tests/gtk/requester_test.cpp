// Requesters and file requesters as real dialogs: they open, show what they were given, and
// close with the user's answer.

#include <fstream>

#include "gtk_fixture.h"
#include "platform/gui/text.h"

namespace tivaro::gui::testing {
namespace {

class RealRequesters : public GtkTest {
protected:
    void SetUp() override
    {
        GtkTest::SetUp();
        // When the base setup has skipped the test, no window is built and nothing is started.
        if (IsSkipped())
            return;
        add(std::make_unique<Text>("The requesters' window"));
        start();
    }
};

TEST_F(RealRequesters, MessageRequesterShowsItsTextAndGadgetsAndAnswersWithTheOneClicked)
{
    Scripted user;
    GtkWidget* dialog = nullptr;
    // The script acts from inside the dialog's own loop, which request below runs; the assignment
    // keeps the dialog for the action, and mapped waits until it is on screen.
    user.then([&] { return (dialog = find_toplevel(GTK_TYPE_DIALOG)) && gtk_widget_get_mapped(dialog); },
              [&] {
                  // Centred lines stay centred; the bold word is bold.
                  GtkWidget* line = find_labelled(dialog, GTK_TYPE_LABEL, "Delete the object?");
                  ASSERT_NE(line, nullptr);
                  EXPECT_FLOAT_EQ(gtk_label_get_xalign(GTK_LABEL(line)), 0.5f);
                  const char* markup = nullptr;
                  g_object_get(line, "label", &markup, nullptr);
                  EXPECT_NE(std::string(markup).find("<b>Delete</b>"), std::string::npos) << markup;
                  // g_object_get hands out its own copy of the string, which the caller frees.
                  g_free(const_cast<char*>(markup));
                  click(find_labelled(dialog, GTK_TYPE_BUTTON, "No"));
              });
    // request blocks until the dialog is answered. A gadget's answer counts from the first as 1,
    // and the last answers 0: with "Yes|No", No gives 0 and Yes gives 1.
    const int result = app->request(window, "Yes|No",
                                    "\x1b"
                                    "c\x1b"
                                    "bDelete\x1b"
                                    "n the object?");
    // A script that waits in vain also ends the dialog, so the result alone could pass by chance.
    EXPECT_FALSE(user.timed_out());
    EXPECT_EQ(result, 0);

    // A second script for the second dialog, as the first has run all its steps.
    Scripted again;
    again.then([&] { return (dialog = find_toplevel(GTK_TYPE_DIALOG)) && gtk_widget_get_mapped(dialog); },
               [&] { click(find_labelled(dialog, GTK_TYPE_BUTTON, "Yes")); });
    EXPECT_EQ(app->request(window, "Yes|No", "Quit?"), 1);
    EXPECT_FALSE(again.timed_out());
}

TEST_F(RealRequesters, EscapeAnswersWithTheLastGadget)
{
    Scripted user;
    user.then([&] { return find_toplevel(GTK_TYPE_DIALOG) && gtk_widget_get_mapped(find_toplevel(GTK_TYPE_DIALOG)); },
              [&] {
                  // The dialog gets the keyboard first, so that Escape reaches it and not another
                  // window.
                  focus_window(find_toplevel(GTK_TYPE_DIALOG));
                  tap_key("Escape");
              });
    // With three gadgets, Escape picks Cancel, the last, which answers 0.
    EXPECT_EQ(app->request(window, "Save|Discard|Cancel", "Changes?"), 0);
    EXPECT_FALSE(user.timed_out());
}

TEST_F(RealRequesters, SaveFileChooserStartsInItsFolderAndReturnsTheTypedName)
{
    const std::filesystem::path start_folder = fresh_folder("chooser");
    std::ofstream(start_folder / "old.png") << "x";
    Scripted user;
    GtkWidget* dialog = nullptr;
    user.then([&] { return (dialog = find_toplevel(GTK_TYPE_FILE_CHOOSER_DIALOG)) && gtk_widget_get_mapped(dialog); },
              [&] {
                  EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dialog)), "Save as...");
                  GtkFileFilter* filter = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(dialog));
                  // With no filter set, an empty name is compared, and the check fails instead of
                  // passing null on.
                  EXPECT_STREQ(filter ? gtk_file_filter_get_name(filter) : "", "*.png");
                  focus_window(dialog);
                  // The click puts the caret into the name field before the typing.
                  click(find_first(dialog, GTK_TYPE_ENTRY));
                  type_text("drawing.png");
              });
    // The chooser looks at a freshly typed name before it takes Return.
    user.then(in_turn({handled_and_drawn(), [&] { return takes_return(dialog); }}), [] { tap_key("Return"); });
    FileRequest request;
    request.reference = window;
    request.title = "Save as...";
    request.save_mode = true;
    // The pattern becomes the filter named "*.png" checked above.
    request.pattern = "#?.(png)";
    request.drawer = start_folder.string();
    const FileSelection chosen = app->request_file(request);
    EXPECT_FALSE(user.timed_out());
    ASSERT_TRUE(chosen.chosen());
    // The answer comes split into the folder and the names of the files in it.
    EXPECT_EQ(chosen.drawer, start_folder.string());
    EXPECT_EQ(chosen.files, std::vector<std::string>{"drawing.png"});
}

TEST_F(RealRequesters, CancelledFileChooserChoosesNothing)
{
    Scripted user;
    GtkWidget* dialog = nullptr;
    user.then([&] { return (dialog = find_toplevel(GTK_TYPE_FILE_CHOOSER_DIALOG)) && gtk_widget_get_mapped(dialog); },
              [&] { click(find_labelled(dialog, GTK_TYPE_BUTTON, "Cancel")); });
    FileRequest request;
    request.title = "Open...";
    request.pattern = "#?.(tvo)";
    request.multi_select = true;
    const FileSelection chosen = app->request_file(request);
    EXPECT_FALSE(user.timed_out());
    EXPECT_EQ(chosen.outcome, FileSelection::Outcome::Cancelled);
}

}  // namespace
}  // namespace tivaro::gui::testing
