/*
 * Holds the run's one set of seams, made on first use.
 */
#include "canvas/canvas_seams.h"

namespace tivaro {

CanvasSeams& canvas_seams()
{
    static CanvasSeams seams;
    return seams;
}

}  // namespace tivaro
