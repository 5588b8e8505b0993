// Ownership of GObject instances (GMime, libgsf) by std::unique_ptr: one reference,
// released with g_object_unref.
#pragma once

#include <glib-object.h>

#include "xdoc2txt/released_ptr.h"

namespace xdoc2txt {

template <typename T>
using GObjectPtr = ReleasedPtr<T, g_object_unref>;

}  // namespace xdoc2txt
