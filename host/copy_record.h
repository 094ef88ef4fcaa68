#pragma once

#include "uxa/rtl/serobj.h"

namespace host {

// Copies one cloud record into another, knowing each by its row alone: the module has a registry of its own,
// and the copy keeps nothing that points into the module. Throws uxa::InvalidArgumentException unless both
// are given and of one type.
void CopyRecord(const uxa::SerObjRef& from, const uxa::SerObjRef& to);

} // namespace host
