// The window's entry point: what the runner calls for --window, found in the window
// module a program loads (the programs link no Qt, so a scripted or terminal run never
// loads it), or in a process that has the window built in.
#include <memory>
#include <string>

#include "common/window/window_front_end.h"

extern "C" __attribute__((visibility("default"))) cad::WindowFrontEnd* suiteOpenWindowFrontEnd(
    const cad::WindowSettings* settings, std::string* why) {
  return cad::openWindowFrontEnd(*settings, *why).release();
}
