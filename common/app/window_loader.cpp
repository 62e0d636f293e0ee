#include "common/app/window_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

// The window's entry point, present only in a process that has the window built in.
extern "C" cad::WindowFrontEnd* suiteOpenWindowFrontEnd(const cad::WindowSettings* settings,
                                                        std::string* why) __attribute__((weak));

namespace cad {

#if SUITE_WINDOW_MODULE
namespace {

// The module sits in lib/ beside the programs' folders, in the build tree as in an
// installed tree (bin/, lib/); only that one place is tried, so nothing outside the
// suite decides what code a program loads.
std::filesystem::path windowModulePath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return self.parent_path().parent_path() / "lib" / SUITE_WINDOW_MODULE_NAME;
}

}  // namespace
#endif

std::unique_ptr<WindowFrontEnd> loadWindowFrontEnd(const WindowSettings& settings, std::string& why) {
  if (suiteOpenWindowFrontEnd) return std::unique_ptr<WindowFrontEnd>(suiteOpenWindowFrontEnd(&settings, &why));
#if SUITE_WINDOW_MODULE
  const std::filesystem::path module = windowModulePath();
  // Loaded once and kept: the Qt application it makes lives until the process ends.
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = dlerror();
    why = "the window module cannot be loaded (" + std::string(error ? error : module.string()) + ")";
    return nullptr;
  }
  using Open = WindowFrontEnd* (*)(const WindowSettings*, std::string*);
  const auto open = reinterpret_cast<Open>(dlsym(handle, "suiteOpenWindowFrontEnd"));
  if (!open) {
    why = "the window module " + module.string() + " has no entry point";
    return nullptr;
  }
  return std::unique_ptr<WindowFrontEnd>(open(&settings, &why));
#else
  (void)settings;
  why = "this build has no window: Qt 6 Widgets (Debian qt6-base-dev) was not found when it was built";
  return nullptr;
#endif
}

}  // namespace cad
