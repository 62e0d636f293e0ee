// Recorders for the host and the user side that pass every call on and log it as one line.
//
// The log keeps the order the program made its calls in: host operations with their
// arguments, message boxes with their style and title, and the showing and hiding of
// dialogs. One spelling serves every program's tests:
// - a position is written as the handle of the entity it names ("#12", "0" for none),
//   so that a log reads the same whatever positions the host handed out;
// - a call that answers is written with its answer after " -> ": positions, statuses,
//   kinds, counts, the layer, the scale, the version, and texts read from attributes
//   and layers ("none" for a name not found), since the program's next steps turn on
//   them. Geometry, pens and modal settings read back are not: they are the test's own
//   drawing, and what the program makes of them shows in the calls that follow;
// - texts that are data (drawn, stored in attributes, read back from attributes and
//   layers) are in quotes: addfixedtext and attributes also take numbers, and a text
//   "12" must read apart from the number 12, an empty text "" apart from none;
// - flags are written true and false, as the programs pass them.
#pragma once

#include <charconv>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "common/host/drawing_host.h"
#include "common/host/user_side.h"

namespace cad::testing {

// The shortest text that reads back as the same double.
inline std::string Num(double v) {
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

// The calls one to a line, so that a failing comparison shows where they part.
inline std::string Lines(const std::vector<std::string>& calls) {
  std::string out;
  for (const std::string& call : calls) out += call + "\n";
  return out;
}

// Wraps a DrawingHost as every host object a program holds. Where a call names a
// position that the call itself may replace (rotateat, setline, the attribute
// writers...), its line is built before the call is passed on: afterwards the old
// position may no longer name anything.
class RecordingHost : public Application, public Document, public ObjectModel {
 public:
  RecordingHost(DrawingHost& inner, std::vector<std::string>& log) : inner_(inner), log_(log) {}

  // ---- Application
  Document& GetDoc() override { return *this; }
  std::string getversion() override {
    const std::string version = inner_.getversion();
    log("getversion() -> " + version);
    return version;
  }
  void setmessage(const std::string& text) override {
    log("setmessage(" + text + ")");
    inner_.setmessage(text);
  }

  // ---- Picking
  Position gettouchprimitive() override {
    return added("gettouchprimitive()", inner_.gettouchprimitive());
  }
  void clearcursorpoint() override {
    log("clearcursorpoint()");
    inner_.clearcursorpoint();
  }
  std::int16_t getcursorpoint(double& x, double& y, bool flag) override {
    return answered("getcursorpoint(" + Flag(flag) + ")", inner_.getcursorpoint(x, y, flag));
  }
  void cancelcursorpoint() override {
    log("cancelcursorpoint()");
    inner_.cancelcursorpoint();
  }
  void addpointmark(std::int16_t kind, double x, double y) override {
    log("addpointmark(" + std::to_string(kind) + ", " + Nums({x, y}) + ")");
    inner_.addpointmark(kind, x, y);
  }
  void removeallpointmark() override {
    log("removeallpointmark()");
    inner_.removeallpointmark();
  }

  // ---- Selection
  void selectstart() override {
    log("selectstart()");
    inner_.selectstart();
  }
  std::int16_t getselectstatus() override {
    return answered("getselectstatus()", inner_.getselectstatus());
  }
  Position getselectheadposition() override {
    return added("getselectheadposition()", inner_.getselectheadposition());
  }
  Position getselecttailposition() override {
    return added("getselecttailposition()", inner_.getselecttailposition());
  }
  Position getselectnextposition(Position p) override {
    const std::string call = "getselectnextposition(" + At(p) + ")";
    return added(call, inner_.getselectnextposition(p));
  }
  void selectend() override {
    log("selectend()");
    inner_.selectend();
  }
  void selectat(Position p, bool on) override {
    log("selectat(" + At(p) + ", " + Flag(on) + ")");
    inner_.selectat(p, on);
  }
  void selectall(bool on) override {
    log("selectall(" + Flag(on) + ")");
    inner_.selectall(on);
  }
  std::int32_t getcount() override { return answered("getcount()", inner_.getcount()); }
  Position GetHeadPosition() override {
    return added("GetHeadPosition()", inner_.GetHeadPosition());
  }
  Position getnextposition(Position p) override {
    const std::string call = "getnextposition(" + At(p) + ")";
    return added(call, inner_.getnextposition(p));
  }

  // ---- Entity queries
  std::int16_t getkind(Position p) override {
    const std::string call = "getkind(" + At(p) + ")";
    return answered(call, inner_.getkind(p));
  }
  void getline(Position p, double& x1, double& y1, double& x2, double& y2) override {
    log("getline(" + At(p) + ")");
    inner_.getline(p, x1, y1, x2, y2);
  }
  void getcircle(Position p, double& cx, double& cy, double& r) override {
    log("getcircle(" + At(p) + ")");
    inner_.getcircle(p, cx, cy, r);
  }
  void getarc(Position p, double& cx, double& cy, double& r, double& sa, double& ea) override {
    log("getarc(" + At(p) + ")");
    inner_.getarc(p, cx, cy, r, sa, ea);
  }
  void getpolylinecount(Position p, std::int32_t& count) override {
    const std::string call = "getpolylinecount(" + At(p) + ")";
    inner_.getpolylinecount(p, count);
    answered(call, count);
  }
  void getpolylinepoint(Position p, std::int32_t index, double& x, double& y) override {
    log("getpolylinepoint(" + At(p) + ", " + std::to_string(index) + ")");
    inner_.getpolylinepoint(p, index, x, y);
  }
  void getfixedtext(Position p, std::string& text, double& x, double& y, double& angle,
                    std::int16_t& origin) override {
    log("getfixedtext(" + At(p) + ")");
    inner_.getfixedtext(p, text, x, y, angle, origin);
  }
  void getpencolor(Position p, std::int16_t& r, std::int16_t& g, std::int16_t& b) override {
    log("getpencolor(" + At(p) + ")");
    inner_.getpencolor(p, r, g, b);
  }
  std::int32_t getintersectionpointcount(Position first, Position second) override {
    const std::string call = "getintersectionpointcount(" + At(first) + ", " + At(second) + ")";
    return answered(call, inner_.getintersectionpointcount(first, second));
  }
  void getintersectionpoints(std::int32_t count, std::span<double> points) override {
    log("getintersectionpoints(" + std::to_string(count) + ")");
    inner_.getintersectionpoints(count, points);
  }

  // ---- Drawing
  Position addline(double x1, double y1, double x2, double y2) override {
    return added("addline(" + Nums({x1, y1, x2, y2}) + ")", inner_.addline(x1, y1, x2, y2));
  }
  Position addcircle(double cx, double cy, double r) override {
    return added("addcircle(" + Nums({cx, cy, r}) + ")", inner_.addcircle(cx, cy, r));
  }
  Position addarc(double cx, double cy, double r, double sa, double ea) override {
    return added("addarc(" + Nums({cx, cy, r, sa, ea}) + ")", inner_.addarc(cx, cy, r, sa, ea));
  }
  Position addarrow(double x1, double y1, double x2, double y2, std::int16_t kind) override {
    return added("addarrow(" + Nums({x1, y1, x2, y2}) + ", " + std::to_string(kind) + ")",
                 inner_.addarrow(x1, y1, x2, y2, kind));
  }
  Position addpolyline2(std::span<const double> xy, std::int32_t count,
                        std::int16_t kind) override {
    return added("addpolyline2(" + std::to_string(count) + ", " + std::to_string(kind) + ")",
                 inner_.addpolyline2(xy, count, kind));
  }
  Position addmark2(double x, double y, std::int16_t code) override {
    return added("addmark2(" + Nums({x, y}) + ", " + std::to_string(code) + ")",
                 inner_.addmark2(x, y, code));
  }
  Position addfixedtext(const std::string& text, double x, double y, double angle,
                        std::int16_t origin) override {
    return added("addfixedtext(" + Quoted(text) + ", " + Nums({x, y, angle}) + ", " +
                     std::to_string(origin) + ")",
                 inner_.addfixedtext(text, x, y, angle, origin));
  }
  Position addfixedtext(double number, double x, double y, double angle,
                        std::int16_t origin) override {
    return added(
        "addfixedtext(" + Nums({number, x, y, angle}) + ", " + std::to_string(origin) + ")",
        inner_.addfixedtext(number, x, y, angle, origin));
  }
  Position addscalabletext(const std::string& text, double x, double y, double angle,
                           std::int16_t origin) override {
    return added("addscalabletext(" + Quoted(text) + ", " + Nums({x, y, angle}) + ", " +
                     std::to_string(origin) + ")",
                 inner_.addscalabletext(text, x, y, angle, origin));
  }
  Position adddimensionsingle(double x1, double y1, double x2, double y2, double px, double py,
                              double angle) override {
    return added("adddimensionsingle(" + Nums({x1, y1, x2, y2, px, py, angle}) + ")",
                 inner_.adddimensionsingle(x1, y1, x2, y2, px, py, angle));
  }
  Position adddimensionarc(double cx, double cy, double xa, double ya, double xb, double yb,
                           double r) override {
    return added("adddimensionarc(" + Nums({cx, cy, xa, ya, xb, yb, r}) + ")",
                 inner_.adddimensionarc(cx, cy, xa, ya, xb, yb, r));
  }
  Position rotateat(Position p, double cx, double cy, double angle) override {
    const std::string call = "rotateat(" + At(p) + ", " + Nums({cx, cy, angle}) + ")";
    return added(call, inner_.rotateat(p, cx, cy, angle));
  }
  Position setline(Position p, double x1, double y1, double x2, double y2) override {
    const std::string call = "setline(" + At(p) + ", " + Nums({x1, y1, x2, y2}) + ")";
    return added(call, inner_.setline(p, x1, y1, x2, y2));
  }
  Position setpencolor(Position p, std::int16_t r, std::int16_t g, std::int16_t b) override {
    const std::string call = "setpencolor(" + At(p) + ", " + Ints({r, g, b}) + ")";
    return added(call, inner_.setpencolor(p, r, g, b));
  }
  void removeat(Position p) override {
    log("removeat(" + At(p) + ")");
    inner_.removeat(p);
  }
  void redraw() override {
    log("redraw()");
    inner_.redraw();
  }

  // ---- Groups
  Position packs() override { return added("packs()", inner_.packs()); }
  Position addgroup() override { return added("addgroup()", inner_.addgroup()); }
  Position addgroupline(Position g, double x1, double y1, double x2, double y2) override {
    const std::string call = "addgroupline(" + At(g) + ", " + Nums({x1, y1, x2, y2}) + ")";
    return added(call, inner_.addgroupline(g, x1, y1, x2, y2));
  }
  Position addgroupfixedtext(Position g, const std::string& text, double x, double y, double angle,
                             std::int16_t origin) override {
    const std::string call = "addgroupfixedtext(" + At(g) + ", " + Quoted(text) + ", " +
                             Nums({x, y, angle}) + ", " + std::to_string(origin) + ")";
    return added(call, inner_.addgroupfixedtext(g, text, x, y, angle, origin));
  }
  void unpackat(Position g) override {
    log("unpackat(" + At(g) + ")");
    inner_.unpackat(g);
  }
  std::int32_t getgroupcount(Position g) override {
    const std::string call = "getgroupcount(" + At(g) + ")";
    return answered(call, inner_.getgroupcount(g));
  }
  Position getgroupheadposition(Position g) override {
    const std::string call = "getgroupheadposition(" + At(g) + ")";
    return added(call, inner_.getgroupheadposition(g));
  }
  Position getgrouptailposition(Position g) override {
    const std::string call = "getgrouptailposition(" + At(g) + ")";
    return added(call, inner_.getgrouptailposition(g));
  }
  Position getgroupnextposition(Position g, Position member) override {
    const std::string call = "getgroupnextposition(" + At(g) + ", " + At(member) + ")";
    return added(call, inner_.getgroupnextposition(g, member));
  }
  void getgroupattributecount(Position g, std::int32_t& count) override {
    const std::string call = "getgroupattributecount(" + At(g) + ")";
    inner_.getgroupattributecount(g, count);
    answered(call, count);
  }
  void getgroupattribute(Position g, std::int16_t index, std::string& name,
                         std::string& value) override {
    const std::string call = "getgroupattribute(" + At(g) + ", " + std::to_string(index) + ")";
    inner_.getgroupattribute(g, index, name, value);
    log(call + " -> " + name + "=" + Quoted(value));
  }
  // The programs tell a missing attribute from an empty one, so the log does too.
  std::int32_t getgroupattribute2(Position g, const std::string& name,
                                  std::string& value) override {
    const std::string call = "getgroupattribute2(" + At(g) + ", " + name + ")";
    const std::int32_t found = inner_.getgroupattribute2(g, name, value);
    log(call + " -> " + (found != 0 ? Quoted(value) : kNone));
    return found;
  }
  Position addgroupattribute(Position g, const std::string& name,
                             const AttributeValue& value) override {
    const std::string call = "addgroupattribute(" + At(g) + ", " + name + ", " + Value(value) + ")";
    return added(call, inner_.addgroupattribute(g, name, value));
  }
  Position setgroupattribute2(Position g, const std::string& name,
                              const AttributeValue& value) override {
    const std::string call =
        "setgroupattribute2(" + At(g) + ", " + name + ", " + Value(value) + ")";
    return added(call, inner_.setgroupattribute2(g, name, value));
  }

  // ---- Modal state
  void setmodalpencolor(std::int16_t r, std::int16_t g, std::int16_t b) override {
    log("setmodalpencolor(" + Ints({r, g, b}) + ")");
    inner_.setmodalpencolor(r, g, b);
  }
  void setmodalpenwidth(std::int16_t width) override {
    log("setmodalpenwidth(" + std::to_string(width) + ")");
    inner_.setmodalpenwidth(width);
  }
  void setmodalpenstyle(std::int16_t style) override {
    log("setmodalpenstyle(" + std::to_string(style) + ")");
    inner_.setmodalpenstyle(style);
  }
  void getsysmodallayer(std::int32_t& layer) override {
    inner_.getsysmodallayer(layer);
    answered("getsysmodallayer()", layer);
  }
  bool getlayerdata(std::int32_t layer, std::string& name, std::int16_t& v1, std::int16_t& v2,
                    std::int16_t& v3, std::int16_t& v4, std::int32_t& a, std::int32_t& b) override {
    const bool found = inner_.getlayerdata(layer, name, v1, v2, v3, v4, a, b);
    log("getlayerdata(" + std::to_string(layer) + ") -> " + (found ? Quoted(name) : kNone));
    return found;
  }
  void setmodallayer(std::int32_t layer) override {
    log("setmodallayer(" + std::to_string(layer) + ")");
    inner_.setmodallayer(layer);
  }
  void setmodalfixedtextsize(double w, double h, double e1, double e2) override {
    log("setmodalfixedtextsize(" + Nums({w, h, e1, e2}) + ")");
    inner_.setmodalfixedtextsize(w, h, e1, e2);
  }
  void setmodalscalabletextsize(double w, double h, std::int16_t e1, std::int16_t e2) override {
    log("setmodalscalabletextsize(" + Nums({w, h}) + ", " + Ints({e1, e2}) + ")");
    inner_.setmodalscalabletextsize(w, h, e1, e2);
  }
  void GetScale(std::int32_t& a, std::int32_t& b) override {
    inner_.GetScale(a, b);
    log("GetScale() -> " + std::to_string(a) + "/" + std::to_string(b));
  }
  void getmodaldimparameter(double& p1, double& p2, double& p3, double& p4, double& p5) override {
    log("getmodaldimparameter()");
    inner_.getmodaldimparameter(p1, p2, p3, p4, p5);
  }
  void setmodaldimparameter(double p1, double p2, double p3, double p4, double p5) override {
    log("setmodaldimparameter(" + Nums({p1, p2, p3, p4, p5}) + ")");
    inner_.setmodaldimparameter(p1, p2, p3, p4, p5);
  }
  void getmodaldimtextattributeex(bool& f1, bool& f2, std::int16_t& code, double& h) override {
    log("getmodaldimtextattributeex()");
    inner_.getmodaldimtextattributeex(f1, f2, code, h);
  }
  void setmodaldimtextattributeex(bool f1, bool f2, std::int16_t code, double h) override {
    log("setmodaldimtextattributeex(" + Flag(f1) + ", " + Flag(f2) + ", " + std::to_string(code) +
        ", " + Num(h) + ")");
    inner_.setmodaldimtextattributeex(f1, f2, code, h);
  }
  void loopend() override {
    log("loopend()");
    inner_.loopend();
  }
  ObjectModel& Database() override { return *this; }

  // ---- Object model, written "Database." to tell it from the document's calls
  Position groupSelection() override {
    return added("Database.groupSelection()", inner_.groupSelection());
  }
  Position addArcDimension(double cx, double cy, double r, double offsetRadius, double sa,
                           double ea, std::int32_t layer, const Pen& pen) override {
    const std::string call =
        "Database.addArcDimension(" + Nums({cx, cy, r, offsetRadius, sa, ea}) + ", layer " +
        std::to_string(layer) + ", pen " + Ints({pen.color.red, pen.color.green, pen.color.blue}) +
        " width " + std::to_string(pen.width) + " style " + std::to_string(pen.style) + ")";
    return added(call, inner_.addArcDimension(cx, cy, r, offsetRadius, sa, ea, layer, pen));
  }

 private:
  // The answer of a look-up by name that found nothing.
  static constexpr const char* kNone = "none";

  void log(std::string call) { log_.push_back(std::move(call)); }

  std::string At(Position p) const {
    return p == 0 ? "0" : "#" + std::to_string(inner_.handleAt(p));
  }
  // Writes the call with the entity the returned position names.
  Position added(const std::string& call, Position result) {
    log(call + " -> " + At(result));
    return result;
  }
  // Writes the call with the number it answered.
  template <class Number>
  Number answered(const std::string& call, Number result) {
    log(call + " -> " + std::to_string(result));
    return result;
  }

  static std::string Flag(bool on) { return on ? "true" : "false"; }
  static std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
  static std::string Value(const AttributeValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::string>) {
            return Quoted(v);
          } else if constexpr (std::is_same_v<V, bool>) {
            return Flag(v);
          } else if constexpr (std::is_same_v<V, double>) {
            return Num(v);
          } else {
            return std::to_string(v);
          }
        },
        value);
  }
  static std::string Nums(std::initializer_list<double> values) {
    std::string out;
    for (double v : values) out += (out.empty() ? "" : ", ") + Num(v);
    return out;
  }
  static std::string Ints(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += (out.empty() ? "" : ", ") + std::to_string(v);
    return out;
  }

  DrawingHost& inner_;
  std::vector<std::string>& log_;
};

// Passes everything on to the user side and writes down what the person sees that the
// host log would otherwise miss: message boxes (style, title as given, text, answer) and
// the showing and hiding of dialogs. Give it the host recorder's log to keep one order.
class RecordingUser : public UserSide {
 public:
  RecordingUser(UserSide& inner, std::vector<std::string>& log) : inner_(inner), log_(log) {}

  void setProgramTitle(const std::string& title) override { inner_.setProgramTitle(title); }
  void promptLine(const std::string& text) override { inner_.promptLine(text); }
  TouchAnswer touch() override { return inner_.touch(); }
  PointAnswer point() override { return inner_.point(); }
  SelectionAnswer selection() override { return inner_.selection(); }
  int messageBox(const std::string& text, int style, const std::string& title) override {
    const int answer = inner_.messageBox(text, style, title);
    log_.push_back("box(" + std::to_string(style) + ", [" + title + "] " + text + ") -> " +
                   std::to_string(answer));
    return answer;
  }
  DialogAction dialogAction(const DialogActionCheck& check) override {
    return inner_.dialogAction(check);
  }
  void refuse(const AnswerSource& source, const std::string& why) override {
    inner_.refuse(source, why);
  }
  void note(const std::string& text) override { inner_.note(text); }
  void formShown(const Form& form) override {
    log_.push_back("shown " + form.name());
    inner_.formShown(form);
  }
  void formHidden(const Form& form) override {
    log_.push_back("hidden " + form.name());
    inner_.formHidden(form);
  }

 private:
  UserSide& inner_;
  std::vector<std::string>& log_;
};

}  // namespace cad::testing
