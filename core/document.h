#pragma once
// The document: the object table and the globals that the drawing, canvas, GUI, export and import
// code share for the whole run. There is no document object and no undo: code writes the records
// directly and ends every change by rendering the page.

#include <array>
#include <cstdint>
#include <string>

#include "core/object_record.h"

namespace tivaro {

inline constexpr int TableSize = 1000;      // record 0 is the document record
inline constexpr int MaxObjects = TableSize - 1;
inline constexpr int MaxPolylinePoints = 100;

// Stored conversion factors, used instead of the exact values by every drawing, canvas and
// import routine, so that angles come out the same everywhere.
inline constexpr double DegToRad = 0.01745329;
inline constexpr float RadToDeg = 57.29578f;

inline std::array<ObjectRecord, TableSize> ObjectTable;

inline int ObjectCount = 0;            // highest used index; 0 = empty document
inline int CurrentPage = 1;            // 1..100
inline int SelectedObject = 0;         // 0 = none
inline double PageWidth = 595.0;       // whole points
inline double PageHeight = 842.0;
inline float ZoomFactor = 1.0f;
inline int MouseActionMode = 1;        // 1 move/scale, 2 move/rotate, 3 scale/rotate, 4 scale, 5 rotate
inline int PendingPlacement = 0;       // 1 while a new object waits for its placement
inline int PlacementPhase = 1;         // 0 while the newest object awaits its first drag
inline float MouseX = 0.0f;            // last pointer position on the page, points
inline float MouseY = 0.0f;
inline std::array<std::array<float, 2>, 150> PolylinePoints{};  // numbered from 1
inline int PolylinePointCount = 0;
inline int DocPageCount = 0;           // last group of table cells or Word text blocks
inline int GrabbedBlockGroup = 0;
inline int PlainTextLines = 0;
inline int TextEditMode = 0;
inline int HideRuler = 0;
inline int ExportFirstPage = 1;
inline int ExportLastPage = 1;
inline int OpaqueBackground = 1;
// The last page that inserting several pictures filled, 0 while none has been filled since the
// document was begun; the next insertion goes on from the page after it.
inline int PictureInsertionPage = 0;

// Appends a cleared record at ObjectCount + 1 and returns its index, or 0 when the table is full
// (ObjectCount is then left as it was).
int append_object();

// Empties the document ("New..."): the table is reused from record 1 and picture insertion
// starts again from the current page.
void renew_document();

// True when the record is drawn on the given page: live, and on that page or on every page.
bool on_page(const ObjectRecord& record, int page);

}  // namespace tivaro
