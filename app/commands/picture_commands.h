#pragma once
// Inserting pictures as new picture objects (one centred, or several laid out one to four to a
// page) and changing the picture of the selected picture object.

namespace tivaro {

class Program;

// Plugs the insert command (CommandId::InsertPictures) and the change-picture command
// (CommandId::ChangePicture) into the dispatch; they work on the program.
void plug_picture_commands(Program& program);

}  // namespace tivaro
