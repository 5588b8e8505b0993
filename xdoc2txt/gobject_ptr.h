// Ownership of GObject instances (GMime, libgsf) by std::unique_ptr: one reference,
// released with g_object_unref.
#pragma once

#include <glib-object.h>

#include <memory>

namespace xdoc2txt {

struct GObjectUnref {
    void operator()(void* object) const {
        if (object) g_object_unref(object);
    }
};

template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

}  // namespace xdoc2txt
