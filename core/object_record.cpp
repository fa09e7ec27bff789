/*
 * Resets a record by assigning a default-constructed one in its place.
 */
#include "core/object_record.h"

namespace tivaro {

void clear_record(ObjectRecord& record)
{
    record = ObjectRecord{};
}

}  // namespace tivaro
