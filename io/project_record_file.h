#pragma once
// The project record file "doc.exe": every live object of the document as text, one file record
// per object, each carrying the page-size texts and the document's landscape flag. Pure bytes in
// and out; the archive around it is the business of project saving and opening.

#include <cstdint>
#include <istream>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/object_record.h"

namespace tivaro {

inline constexpr const char* RecordFileName = "doc.exe";
inline constexpr int RecordFieldCount = 63;

// The "Size" window's width and height texts, as saved with every object.
struct PageSizeText {
    std::string width;
    std::string height;
};

// The name under which a picture travels in a project: the part after the last "/".
std::string_view picture_file_part(std::string_view path);

// What a string field holds once written: the bytes that separate records, fields and text lines
// become blanks. A picture travels under this form of its name, the one its record holds.
std::string stored_field_text(std::string_view text);

// The names under which pictures travel, by the value a record stores. A picture not listed
// travels under its file part.
using PictureNames = std::map<std::string, std::string, std::less<>>;

// One object record: its 63 fields and the closing 0x1F.
std::string format_object_record(const ObjectRecord& object, const PageSizeText& page, int landscape,
                                 const PictureNames& pictures = {});

// The record file of every live object in order (deleted objects are left out and the rest
// numbered without gaps), with the header that counts them.
std::string write_record_file(std::span<const ObjectRecord> objects, const PageSizeText& page, int landscape,
                              const PictureNames& pictures = {});

// What a record file holds: its objects, each starting from a cleared record, and the page-size
// texts of its last object record (empty when it has none).
struct RecordFile {
    std::vector<ObjectRecord> objects;
    PageSizeText page;
};

// Why a record file cannot be read; the message is meant for the user.
class RecordFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a whole record file. Throws RecordFileError when it is not a complete, well-formed
// record file: a reader gets all of a project or nothing. The file is read as it comes and
// refused as soon as it holds more than a project can (more than 999 objects, more than 63
// fields in a record, a field longer than its record field, more bytes than all of them), so
// that what a file costs is bounded by what a project can hold, whatever its size.
RecordFile read_record_file(std::string_view bytes);
RecordFile read_record_file(std::istream& in);

// The most a record file can hold: its header and 999 object records with every field at its
// longest.
std::uint64_t max_record_file_bytes();

}  // namespace tivaro
