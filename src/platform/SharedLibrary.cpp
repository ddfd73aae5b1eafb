/*
 * Opens a system library on the first request for one of its functions, keeps the handle for later
 * requests, and aborts the process when the library or the function cannot be found.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace engine {

void* SharedLibrary::Function(const char* name) {
    // Threads that arrive together wait here until one has finished opening, so handle_ and error_
    // are settled when read below.
    std::call_once(opened_, [this] {
        handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) {
            const char* why = dlerror();
            error_ = why ? why : "not found";
        }
    });
    if (handle_ == nullptr) {
        std::fprintf(stderr, "verdania: cannot load the system library %s: %s\n", soname_,
                     error_.c_str());
        std::abort();
    }
    void* function = dlsym(handle_, name);
    if (function == nullptr) {
        std::fprintf(stderr, "verdania: the system library %s has no %s\n", soname_, name);
        std::abort();
    }
    return function;
}

}  // namespace engine
