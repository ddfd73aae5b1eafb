#pragma once

#include <mutex>
#include <string>

namespace engine {

/// A system library opened the first time one of its functions is wanted, so that a start which
/// never plays a video, opens a window or fetches anything does not pay for loading it and the
/// dozens of libraries it needs in turn.
class SharedLibrary {
  public:
    /// `soname` is the file name the library is installed under ("libcurl.so.4").
    explicit SharedLibrary(const char* soname) : soname_(soname) {}
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    /// The address of a function of the library, opening it first if need be. A library or a
    /// function that cannot be had ends the game with a message naming it: as when a library
    /// the game was linked with is missing, it cannot go on without it.
    void* Function(const char* name);

  private:
    const char* soname_;
    std::once_flag opened_;
    void* handle_ = nullptr;
    std::string error_;  ///< why it did not open
};

}  // namespace engine

/// Defines a C function of a lazily opened library under its own name, with the signature its
/// header declares (the compiler checks the two agree), so callers stay as they are. The first
/// call looks the function up; later calls go straight to it.
#define VERDANIA_LAZY_FUNCTION(library, result, name, parameters, arguments)                   \
    extern "C" result name parameters {                                                        \
        static const auto real = reinterpret_cast<decltype(&name)>((library).Function(#name)); \
        return real arguments;                                                                 \
    }
