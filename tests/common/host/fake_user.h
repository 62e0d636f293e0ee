// A user side for host tests: answers picks and selections from queues filled by
// the test, and records prompts and notes. Asking with an empty queue fails the call.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "common/host/host_errors.h"
#include "common/host/user_side.h"

namespace cad::host_test {

class FakeUser : public UserSide {
 public:
  std::deque<TouchAnswer> touches;
  std::deque<PointAnswer> points;
  std::deque<SelectionAnswer> selections;
  std::vector<std::string> prompts;
  std::vector<std::string> notes;
  // A person is asked again after a refused answer; a script (the default) stops.
  bool asksAgain = false;
  std::vector<std::string> refusals;

  void touchHandle(Handle handle) { touches.push_back({handle, {}, {"touch"}}); }
  void touchPoint(Point p) { touches.push_back({std::nullopt, p, {"touch"}}); }
  void selectHandles(std::vector<Handle> handles) {
    selections.push_back({SelectionAnswer::Kind::Entities, std::move(handles), {}, {}, {"select"}});
  }
  void selectWindow(Point corner1, Point corner2) {
    selections.push_back({SelectionAnswer::Kind::Window, {}, corner1, corner2, {"window"}});
  }
  void cancelSelection() {
    selections.push_back({SelectionAnswer::Kind::Cancelled, {}, {}, {}, {"cancel"}});
  }

  void formShown(const Form&) override {}
  void formHidden(const Form&) override {}
  void setProgramTitle(const std::string&) override {}
  void promptLine(const std::string& text) override { prompts.push_back(text); }
  TouchAnswer touch() override { return take(touches, "touch"); }
  PointAnswer point() override { return take(points, "point"); }
  SelectionAnswer selection() override { return take(selections, "selection"); }
  int messageBox(const std::string&, int, const std::string&) override {
    throw ScriptMismatch("fake user", "no message box expected");
  }
  DialogAction dialogAction(const DialogActionCheck&) override {
    throw ScriptMismatch("fake user", "no dialog action expected");
  }
  void note(const std::string& text) override { notes.push_back(text); }
  void refuse(const AnswerSource& source, const std::string& why) override {
    refusals.push_back(why);
    if (!asksAgain) UserSide::refuse(source, why);
  }

 private:
  template <class T>
  static T take(std::deque<T>& queue, const char* what) {
    if (queue.empty()) throw ScriptMismatch("fake user", std::string("no ") + what + " queued");
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
  }
};

}  // namespace cad::host_test
