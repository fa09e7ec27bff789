/*
 * Runs GTK dialogs for the program's requesters. Message requesters are built from a gadget
 * string; file choosers open a file, save one or pick a folder; the toolkit also gets its own
 * about and settings windows. run_message_dialog and run_file_requester both place their dialog
 * with place_dialog, block in gtk_dialog_run, read the answer and destroy the dialog before
 * returning. A save chooser with a replace question has ask_before_replacing on its "response"
 * signal, which reads the selection again through selection_of and runs a nested message dialog
 * over the chooser. The about and settings windows are not waited for: each one destroys itself on
 * its response.
 */
#include "platform/gui/gtk/requesters.h"

#include <filesystem>

#include <gtk/gtk.h>

#include "platform/gui/file_pattern.h"
#include "platform/gui/gtk/peer.h"
#include "platform/gui/gtk/rich_text.h"
#include "platform/gui/gtk/window_peer.h"

namespace tivaro::gui::gtk {

namespace fs = std::filesystem;

namespace {

// A button label shown as written: GTK would take "_" for a mnemonic mark.
std::string literal_label(const std::string& label)
{
    std::string out;
    for (char c : valid_utf8(label)) {
        // Each underscore is doubled, so "Save_As" becomes "Save__As", which GTK shows with a
        // single underscore and no mnemonic. The label first goes through valid_utf8.
        if (c == '_')
            out += '_';
        out += c;
    }
    return out;
}

// Over the parent window when it is on screen, else in the middle of the screen.
void place_dialog(GtkWidget* dialog, GtkWindow* parent)
{
    // Only a mapped parent becomes the transient parent. run_message_dialog later checks
    // gtk_window_get_transient_for to decide whether to present the parent again.
    if (parent && gtk_widget_get_mapped(GTK_WIDGET(parent))) {
        gtk_window_set_transient_for(GTK_WINDOW(dialog), parent);
        gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER_ON_PARENT);
    } else {
        gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    }
    // Modal in both cases, so the program's other windows take no input while the dialog runs.
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
}

std::string home_folder()
{
    // The GLib string is copied into the std::string and is not freed here.
    return g_get_home_dir();
}

std::string dirname_of(const std::string& path)
{
    // The newly allocated GLib string is copied before g_free; "/a/b/c.txt" gives "/a/b".
    gchar* dir = g_path_get_dirname(path.c_str());
    std::string out(dir);
    g_free(dir);
    return out;
}

std::string basename_of(const std::string& path)
{
    // "/a/b/c.txt" gives "c.txt"; the GLib copy is freed after it is copied.
    gchar* base = g_path_get_basename(path.c_str());
    std::string out(base);
    g_free(base);
    return out;
}

void add_pattern_filters(GtkFileChooser* chooser, const std::string& pattern)
{
    // With an empty pattern no filter is added, so the chooser lists every file.
    if (pattern.empty())
        return;
    const FilePattern parsed(pattern);
    GtkFileFilter* chosen = gtk_file_filter_new();
    std::string name;
    // The filter's name joins the globs with ", ", so "*.txt" and "*.doc" give "*.txt, *.doc".
    // Matching uses case_insensitive_globs instead, so the name and the matching patterns can
    // differ.
    for (const std::string& glob : parsed.globs())
        name += (name.empty() ? "" : ", ") + glob;
    gtk_file_filter_set_name(chosen, valid_utf8(name).c_str());
    for (const std::string& glob : parsed.case_insensitive_globs())
        gtk_file_filter_add_pattern(chosen, glob.c_str());
    gtk_file_chooser_add_filter(chooser, chosen);
    // The pattern was the user's to change: every file stays one choice away.
    GtkFileFilter* all = gtk_file_filter_new();
    gtk_file_filter_set_name(all, "*");
    gtk_file_filter_add_pattern(all, "*");
    gtk_file_chooser_add_filter(chooser, all);
    // The pattern's filter is made active, and the "*" filter is listed after it.
    gtk_file_chooser_set_filter(chooser, chosen);
}

FileSelection selection_of(GtkFileChooser* chooser, const FileRequest& request)
{
    FileSelection selection{FileSelection::Outcome::Chosen, {}, {}};
    // In folder mode the chooser's filename is the chosen folder itself; a null result counts as
    // cancelled.
    if (request.drawers_only) {
        gchar* folder = gtk_file_chooser_get_filename(chooser);
        if (!folder)
            return FileSelection{FileSelection::Outcome::Cancelled, {}, {}};
        selection.drawer = folder;
        g_free(folder);
        return selection;
    }
    GSList* names = gtk_file_chooser_get_filenames(chooser);
    for (GSList* n = names; n; n = n->next) {
        const std::string path(static_cast<const char*>(n->data));
        // The first name's folder becomes the drawer. Names in that folder are kept as basenames
        // and any others keep their whole path: "/a/x", "/a/y", "/b/z" give drawer "/a" and files
        // "x", "y", "/b/z".
        if (selection.drawer.empty())
            selection.drawer = dirname_of(path);
        // A name from another folder (a search, recent files) keeps its whole path.
        selection.files.push_back(dirname_of(path) == selection.drawer ? basename_of(path) : path);
    }
    // Frees the list together with each name string in it.
    g_slist_free_full(names, g_free);
    // A list with no names is reported as cancelled, not as an empty choice.
    if (selection.files.empty())
        return FileSelection{FileSelection::Outcome::Cancelled, {}, {}};
    return selection;
}

// A message requester over the parent window; the index of the gadget chosen.
int run_message_dialog(const MessageRequest& request, GtkWindow* parent)
{
    GtkWidget* dialog = gtk_dialog_new();
    // The title and the button labels pass through valid_utf8 before GTK sees them.
    gtk_window_set_title(GTK_WINDOW(dialog), valid_utf8(request.title).c_str());
    gtk_window_set_resizable(GTK_WINDOW(dialog), FALSE);
    place_dialog(dialog, parent);

    GtkWidget* text = make_rich_text(request.text);
    gtk_container_set_border_width(GTK_CONTAINER(text), 12);
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), text, TRUE, TRUE, 0);
    gtk_widget_show(text);

    const std::vector<std::string> labels = split_gadgets(request.gadgets);
    const auto count = static_cast<int>(labels.size());
    // Each button's response id is its index, so gtk_dialog_run returns the chosen gadget's index
    // directly.
    for (int i = 0; i < count; ++i)
        gtk_dialog_add_button(GTK_DIALOG(dialog), literal_label(labels[static_cast<std::size_t>(i)]).c_str(), i);
    // A gadget marked "*" is the default one, which Return chooses.
    std::size_t start = 0;
    // start walks the raw gadget string beside the split labels and always marks where gadget i
    // begins. For "OK|*Retry|Cancel", start goes 0, then 3, where the "*" makes response 1 the
    // default.
    for (int i = 0; i < count; ++i) {
        if (request.gadgets.compare(start, 1, "*") == 0)
            gtk_dialog_set_default_response(GTK_DIALOG(dialog), i);
        start = request.gadgets.find('|', start);
        if (start == std::string::npos)
            break;
        ++start;
    }

    const int response = gtk_dialog_run(GTK_DIALOG(dialog));
    // The transient parent is read before gtk_widget_destroy, while the dialog still exists.
    const bool over_parent = gtk_window_get_transient_for(GTK_WINDOW(dialog)) != nullptr;
    gtk_widget_destroy(dialog);
    // The keyboard goes back to the window the requester was over (where a refused value is typed
    // again), not to whichever window the window manager picks.
    if (over_parent && gtk_widget_get_visible(GTK_WIDGET(parent)))
        gtk_window_present(parent);
    // Any response outside 0..count-1, such as GTK's negative responses for Escape or the close
    // gadget, maps to the last gadget. With no gadgets at all the result is -1.
    return response >= 0 && response < count ? response : count - 1;
}

// Before a save chooser takes a choice that would replace files, the question over it; "No"
// keeps the chooser open.
void ask_before_replacing(GtkDialog* dialog, gint response, const FileRequest* request)
{
    // Acts only on an accept response, and only when a replace question function is set.
    if (response != GTK_RESPONSE_ACCEPT || !request->replace_question)
        return;
    // The question sees the same selection that run_file_requester would return for this choice.
    const FileSelection choice = selection_of(GTK_FILE_CHOOSER(dialog), *request);
    if (!choice.chosen())
        return;
    const std::string question = request->replace_question(choice);
    // An empty question means nothing needs asking, and the accept goes through.
    if (question.empty())
        return;
    const MessageRequest asked{nullptr, request->title, ReplaceQuestionGadgets, question};
    // Only gadget 0 lets the accept stand. Any other answer, closing the question included, stops
    // the response emission before the handler that gtk_dialog_run adds later, so the chooser
    // stays open.
    if (run_message_dialog(asked, GTK_WINDOW(dialog)) != 0)
        g_signal_stop_emission_by_name(dialog, "response");
}

}  // namespace

int run_message_requester(const MessageRequest& request)
{
    return run_message_dialog(request, gtk_window_of(request.reference));
}

FileSelection run_file_requester(const FileRequest& request)
{
    // Folder mode takes precedence over save mode; open is the fallback.
    const GtkFileChooserAction action = request.drawers_only ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                        : request.save_mode  ? GTK_FILE_CHOOSER_ACTION_SAVE
                                                             : GTK_FILE_CHOOSER_ACTION_OPEN;
    // The chooser is made without a parent and placed next. Both button labels are shown
    // literally, and the trailing nullptr ends GTK's list of buttons.
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        valid_utf8(request.title).c_str(), nullptr, action, literal_label(request.cancel_text).c_str(),
        GTK_RESPONSE_CANCEL, literal_label(request.ok_text).c_str(), GTK_RESPONSE_ACCEPT, nullptr);
    // A chooser that cannot be made gives the Failed outcome.
    if (!dialog)
        return FileSelection{FileSelection::Outcome::Failed, {}, {}};
    place_dialog(dialog, gtk_window_of(request.reference));
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    // Multiple selection applies only when opening; saving and folder mode always take one name.
    gtk_file_chooser_set_select_multiple(chooser, request.multi_select && action == GTK_FILE_CHOOSER_ACTION_OPEN);

    std::error_code error;
    // The error_code overloads make a missing or unreadable drawer give false instead of throwing,
    // and the chooser then starts in the home folder.
    const bool drawer_exists = !request.drawer.empty() && fs::is_directory(request.drawer, error);
    const std::string folder = drawer_exists ? request.drawer : home_folder();
    gtk_file_chooser_set_current_folder(chooser, folder.c_str());
    if (action == GTK_FILE_CHOOSER_ACTION_SAVE) {
        gtk_file_chooser_set_current_name(chooser, valid_utf8(request.file).c_str());
    } else if (action == GTK_FILE_CHOOSER_ACTION_OPEN && !request.file.empty()) {
        const fs::path start = fs::path(folder) / request.file;
        // In open mode the file is preselected only when it exists in the starting folder.
        if (fs::exists(start, error))
            gtk_file_chooser_set_filename(chooser, start.c_str());
    }
    if (action != GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER)
        add_pattern_filters(chooser, request.pattern);
    if (action == GTK_FILE_CHOOSER_ACTION_SAVE && request.replace_question)
        g_signal_connect(dialog, "response", G_CALLBACK(ask_before_replacing), const_cast<FileRequest*>(&request));

    const int response = gtk_dialog_run(GTK_DIALOG(dialog));
    // The selection is read before the chooser is destroyed.
    FileSelection selection = response == GTK_RESPONSE_ACCEPT
                                  ? selection_of(chooser, request)
                                  : FileSelection{FileSelection::Outcome::Cancelled, {}, {}};
    gtk_widget_destroy(dialog);
    return selection;
}

void show_toolkit_about_dialog(Window* reference)
{
    GtkWidget* dialog = gtk_about_dialog_new();
    GtkAboutDialog* about = GTK_ABOUT_DIALOG(dialog);
    // The version is the GTK library found at run time, as major, minor and micro joined with
    // dots.
    const std::string version = std::to_string(gtk_get_major_version()) + "." +
                                std::to_string(gtk_get_minor_version()) + "." + std::to_string(gtk_get_micro_version());
    gtk_about_dialog_set_program_name(about, "GTK");
    gtk_about_dialog_set_version(about, version.c_str());
    gtk_about_dialog_set_comments(about, "The toolkit that draws these windows.");
    gtk_about_dialog_set_website(about, "https://www.gtk.org");
    gtk_about_dialog_set_license_type(about, GTK_LICENSE_LGPL_2_1);
    if (GtkWindow* parent = gtk_window_of(reference))
        gtk_window_set_transient_for(GTK_WINDOW(dialog), parent);
    // The about window is neither modal nor waited for; any response, including closing it,
    // destroys it.
    g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(dialog);
}

void show_toolkit_settings_dialog()
{
    GtkWidget* dialog =
        gtk_message_dialog_new(nullptr, GTK_DIALOG_DESTROY_WITH_PARENT, GTK_MESSAGE_INFO, GTK_BUTTONS_OK, "%s",
                               "The look of these windows (theme, fonts, icons) follows the "
                               "desktop's settings for GTK programs.");
    g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(dialog);
}

}  // namespace tivaro::gui::gtk
