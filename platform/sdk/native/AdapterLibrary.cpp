#include "platform/sdk/native/AdapterLibrary.h"

#include <dlfcn.h>

#include <deque>
#include <mutex>

namespace Pelm {

namespace {

struct Loader {
  std::mutex lock;  // loading and slot creation; resolved functions are read without it
  void* handle = nullptr;
  std::string file;                      // empty: the real library's name
  std::deque<std::atomic<void*>> slots;  // a deque keeps every slot where it is
};

Loader& TheLoader() {
  // Never destroyed: an SDK thread may still resolve or call while the process exits.
  static Loader* loader = new Loader;
  return *loader;
}

// Where the build put the desktop stand-in; elsewhere the loader's own search finds the library.
std::string FileLocked(const Loader& loader) {
  if (!loader.file.empty()) return loader.file;
  const std::string file = "lib" + std::string(AdapterLibrary::NAME) + ".so";
#ifdef BRISEL_ADAPTER_DIR
  return std::string(BRISEL_ADAPTER_DIR) + "/" + file;
#else
  return file;
#endif
}

}  // namespace

std::string AdapterLibrary::FileName() {
  Loader& loader = TheLoader();
  std::lock_guard guard(loader.lock);
  return FileLocked(loader);
}

std::atomic<void*>& AdapterLibrary::NewSlot() {
  Loader& loader = TheLoader();
  std::lock_guard guard(loader.lock);
  return loader.slots.emplace_back(nullptr);
}

void* AdapterLibrary::Resolve(const char* symbol, std::string& failure) {
  Loader& loader = TheLoader();
  std::lock_guard guard(loader.lock);
  const std::string file = FileLocked(loader);
  if (loader.handle == nullptr) {
    loader.handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (loader.handle == nullptr) {
      const char* why = dlerror();
      failure = "the library " + std::string(NAME) + " cannot be loaded (" + (why != nullptr ? why : file) + ")";
      return nullptr;
    }
  }
  dlerror();
  void* function = dlsym(loader.handle, symbol);
  if (function == nullptr) {
    failure = "the library " + std::string(NAME) + " has no entry point '" + symbol + "'";
    return nullptr;
  }
  return function;
}

#ifdef BRISEL_DEVELOPER
void AdapterLibrary::UseFileForTests(std::string file) {
  Loader& loader = TheLoader();
  std::lock_guard guard(loader.lock);
  loader.file = std::move(file);
  loader.handle = nullptr;  // the old library stays loaded: nothing is unloaded while it may call back
  for (std::atomic<void*>& slot : loader.slots) slot.store(nullptr, std::memory_order_release);
}
#endif

}  // namespace Pelm
