// Ownership of what a C library hands out (an iconv descriptor, a zip file, a GObject,
// a g_malloc'ed string) by std::unique_ptr, released with the library's own function.
#pragma once

#include <memory>

namespace xdoc2txt {

template <auto Release>
struct ReleaseWith {
    template <typename T>
    void operator()(T* object) const {
        if (object) Release(object);
    }
};

// ReleasedPtr<zip_file_t, zip_fclose>: a zip_file_t* closed with zip_fclose.
template <typename T, auto Release>
using ReleasedPtr = std::unique_ptr<T, ReleaseWith<Release>>;

}  // namespace xdoc2txt
