#pragma once
// The whole program for the fuzz targets that follow an input through to the windows: built
// once per process on the headless back end as start-up builds it (GUI, notifications,
// handlers, services, settings, tools), with the "Attribute" window open. Every
// requester is answered with its last gadget; file requesters are cancelled. A file brought in
// through the program's door shows its page only within LargestDrawnPageSide: the targets draw
// pages with render_page_within_bound.

#include <filesystem>
#include <string>

#include "platform/gui/test_driver.h"

namespace tivaro {
class Program;
}

namespace tivaro::fuzz {

// Builds the program on first use; later calls only return. Settings are kept in the private
// folder (settings_file), the archiver is the one built beside the fuzz targets.
void start_program();

// What the program works on (its document, its switches).
Program& fuzzed_program();

// The user at the program's windows.
gui::TestDriver& driver();

// The settings file that start-up and "apply settings" read.
const std::filesystem::path& settings_file();

// An empty document on an A4 page at 100 %, page 1, nothing selected, nothing waiting for
// placement: what each input starts from.
void renew_program_document();

// The largest page side the targets draw, in points. The drawing routines are the same at any
// page size, but the page image of the largest page (830 MB) alone costs seconds to fault in.
inline constexpr double LargestDrawnPageSide = 1200.0;

// Renders the page of the fuzzed program's document as render_page does, with each side of the
// page cut to LargestDrawnPageSide for the drawing only: the document keeps its page size.
bool render_page_within_bound(int page, int selected);

// Runs the handlers of every return ID queued so far, as the input loop would (at most a
// bounded number, so that a handler that keeps queueing cannot hold the run).
void run_queued_input();

}  // namespace tivaro::fuzz
