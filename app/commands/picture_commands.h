#pragma once
// Inserting pictures as new picture objects (one centred, or several laid out one to four to a
// page) and changing the picture of the selected picture object.

namespace tivaro {

// Plugs the insert command (CommandId::InsertPictures) and the change-picture command
// (CommandId::ChangePicture) into the dispatch.
void plug_picture_commands();

}  // namespace tivaro
