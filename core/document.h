#pragma once
// The document: the object table and the page setup that the drawing, canvas, GUI, export and
// import code share for the whole run. There is no undo: code writes the records directly and
// ends every change by rendering the page.

#include <cstdint>
#include <string>

#include "core/editor_state.h"
#include "core/object_record.h"
#include "core/record_table.h"

namespace tivaro {

inline constexpr int MaxObjects = TableSize - 1;
inline constexpr int MaxPolylinePoints = 100;

// Stored conversion factors, used instead of the exact values by every drawing, canvas and
// import routine, so that angles come out the same everywhere.
inline constexpr double DegToRad = 0.01745329;
inline constexpr float RadToDeg = 57.29578f;

struct Document {
    RecordTable ObjectTable;      // record 0 is the document record
    int ObjectCount = 0;          // highest used index; 0 = empty document
    int CurrentPage = 1;          // 1..100
    int SelectedObject = 0;       // 0 = none
    double PageWidth = 595.0;     // whole points
    double PageHeight = 842.0;
    int DocPageCount = 0;         // last group of table cells or Word text blocks
    int PlainTextLines = 0;
    // Pictures loaded: loading a picture file adds one, the OpenOffice Draw import counts its
    // own from 0; the picture tool numbers its objects by it.
    int PictureCount = 0;
    // The last page that inserting several pictures filled, 0 while none has been filled since
    // the document was begun; the next insertion goes on from the page after it.
    int PictureInsertionPage = 0;
};

// The document of the run. Its members are also known by their own names, the references below,
// which the application has used since before there was an object.
inline Document TheDocument;

inline RecordTable& ObjectTable = TheDocument.ObjectTable;
inline int& ObjectCount = TheDocument.ObjectCount;
inline int& CurrentPage = TheDocument.CurrentPage;
inline int& SelectedObject = TheDocument.SelectedObject;
inline double& PageWidth = TheDocument.PageWidth;
inline double& PageHeight = TheDocument.PageHeight;
inline int& DocPageCount = TheDocument.DocPageCount;
inline int& PlainTextLines = TheDocument.PlainTextLines;
inline int& PictureCount = TheDocument.PictureCount;
inline int& PictureInsertionPage = TheDocument.PictureInsertionPage;

// Appends a cleared record at ObjectCount + 1 and returns its index, or 0 when the table is full
// (ObjectCount is then left as it was).
int append_object(Document& doc);
inline int append_object() { return append_object(TheDocument); }  // the run's document

// Empties the document ("New..."): the table is reused from record 1 and picture insertion
// starts again from the current page.
void renew_document(Document& doc);
inline void renew_document() { renew_document(TheDocument); }  // the run's document

// True when the record is drawn on the given page: live, and on that page or on every page.
bool on_page(const ObjectRecord& record, int page);

}  // namespace tivaro
