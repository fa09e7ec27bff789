#pragma once
// The document: the object table and the page setup that the drawing, canvas, GUI, export and
// import code share. The program owns the run's document (app/start_up/program.h) and hands it
// down by reference; tests and tools make documents of their own. There is no undo: code
// writes the records directly and ends every change by rendering the page.

#include <cstdint>
#include <string>

#include "core/editor_state.h"
#include "core/object_record.h"
#include "core/record_table.h"

namespace tivaro {

inline constexpr int MaxObjects = TableSize - 1;
inline constexpr int MaxPolylinePoints = 100;
// The pages a document has.
inline constexpr int FirstPage = 1;
inline constexpr int LastPage = 100;

// Stored conversion factors, used instead of the exact values by every drawing, canvas and
// import routine, so that angles come out the same everywhere.
inline constexpr double DegToRad = 0.01745329;
inline constexpr float RadToDeg = 57.29578f;

struct Document {
    RecordTable ObjectTable;   // record 0 is the document record
    int ObjectCount = 0;       // highest used index; 0 = empty document
    int CurrentPage = 1;       // 1..100
    int SelectedObject = 0;    // 0 = none
    double PageWidth = 595.0;  // whole points
    double PageHeight = 842.0;
    int DocPageCount = 0;         // last group of table cells or Word text blocks
    bool PlainTextLines = false;  // text lines drawn without list bullets and quote replacement
    // Pictures loaded: loading a picture file adds one, the OpenOffice Draw import counts its
    // own from 0; the picture tool numbers its objects by it.
    int PictureCount = 0;
    // The last page that inserting several pictures filled, 0 while none has been filled since
    // the document was begun; the next insertion goes on from the page after it.
    int PictureInsertionPage = 0;
};

// Appends a cleared record at ObjectCount + 1 and returns its index, or 0 when the table is full
// (ObjectCount is then left as it was).
int append_object(Document& doc);

// Empties the document ("New..."): the table is reused from record 1 and picture insertion
// starts again from the current page.
void renew_document(Document& doc);

// Lets the records from index first on go of their pictures: records beyond ObjectCount belong to
// no document, and a picture lives only as long as a record of the document shows it. Their
// other fields stay as they were.
void release_pictures_from(Document& doc, int first);

// True when the record is drawn on the given page: live, and on that page or on every page.
bool on_page(const ObjectRecord& record, int page);

}  // namespace tivaro
