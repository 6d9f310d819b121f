#pragma once

#include <atomic>
#include <string>
#include <string_view>

namespace Pelm {

// The publisher's adapter library "PelmAdapter", loaded by the platform's dynamic loader on the first call
// of any entry point and never unloaded (its threads may still call back). Each entry keeps the function it
// resolved in a slot of its own; a library or symbol that cannot be found is tried again on the next call.
class AdapterLibrary {
 public:
  static constexpr std::string_view NAME = "PelmAdapter";

  // A new empty slot for one entry's function; it lives for the run.
  static std::atomic<void*>& NewSlot();
  // The exported function of that name, loading the library first when needed; null, with the reason in
  // `failure`, when the library or the symbol cannot be found.
  static void* Resolve(const char* symbol, std::string& failure);
  // The file the loader is asked for: "lib" + NAME + ".so" on this platform, in the folder the build put
  // the desktop stand-in in.
  static std::string FileName();

#ifdef BRISEL_DEVELOPER
  // Loads from another file from now on and forgets every resolved function; "" is the real name again.
  // Tests use it to meet a library that is not there.
  static void UseFileForTests(std::string file);
#endif
};

}  // namespace Pelm
