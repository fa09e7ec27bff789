#include "app/start_up/program.h"

namespace tivaro {

Program::Program(Document& document, EditorState& editing, PageImage& image, TextWorkArea& work_area,
                 FileDoorWindows& windows)
    : doc(document), ed(editing), page_image(image), text_work(work_area), door_windows_(windows)
{
}

}  // namespace tivaro
