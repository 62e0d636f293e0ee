// A host and a user side that pass every call on and write it down, in the order the
// program made it: host operations with their arguments, message boxes with their
// style and title, and the showing and hiding of dialogs. Positions are written as
// the handle of the entity they name ("#12"), so that a log reads the same whatever
// positions the host handed out.
#pragma once

#include <charconv>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/host/drawing_host.h"
#include "common/host/user_side.h"

namespace pellick::testing {

// The shortest text that reads back as the same double.
inline std::string Num(double v) {
  // Forty bytes leave room for the longest shortest form of any double, sign and exponent
  // included; Num(90) gives "90" and Num(1234.4) gives "1234.4".
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

// The calls one to a line, so that a failing comparison shows where they part.
inline std::string Lines(const std::vector<std::string>& calls) {
  // Each call ends with a newline, the last one too; an empty list gives an empty string.
  std::string out;
  for (const std::string& call : calls) out += call + "\n";
  return out;
}

// One object stands for the application, the document and the object model, so calls reached
// through GetDoc() or Database() land back here and are written down too.
class RecordingHost : public cad::Application, public cad::Document, public cad::ObjectModel {
 public:
  // Holds references only: the wrapped host and the log must outlive this object.
  RecordingHost(cad::DrawingHost& inner, std::vector<std::string>& log) : inner_(inner), log_(log) {}

  // ---- Application
  cad::Document& GetDoc() override { return *this; }
  // Only the fact that the version was asked for is written, not the string returned.
  std::string getversion() override {
    log("getversion()");
    return inner_.getversion();
  }
  void setmessage(const std::string& text) override {
    log("setmessage(" + text + ")");
    inner_.setmessage(text);
  }

  // ---- Picking
  cad::Position gettouchprimitive() override { return added("gettouchprimitive()", inner_.gettouchprimitive()); }
  void clearcursorpoint() override {
    log("clearcursorpoint()");
    inner_.clearcursorpoint();
  }
  // Only the flag is written; the coordinates come back through x and y unlogged, so a log shows
  // that a point was asked for, not where.
  std::int16_t getcursorpoint(double& x, double& y, bool flag) override {
    log("getcursorpoint(" + Flag(flag) + ")");
    return inner_.getcursorpoint(x, y, flag);
  }
  void cancelcursorpoint() override {
    log("cancelcursorpoint()");
    inner_.cancelcursorpoint();
  }
  // Coordinates are written with Num, so 10 and 10.5 read as "10" and "10.5" rather than with
  // fixed decimals.
  void addpointmark(std::int16_t kind, double x, double y) override {
    log("addpointmark(" + std::to_string(kind) + ", " + Num(x) + ", " + Num(y) + ")");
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
  // Each poll is one log line, so a loop that polls through this wrapper adds a line for every
  // pass.
  std::int16_t getselectstatus() override {
    log("getselectstatus()");
    return inner_.getselectstatus();
  }
  cad::Position getselectheadposition() override {
    return added("getselectheadposition()", inner_.getselectheadposition());
  }
  cad::Position getselecttailposition() override {
    return added("getselecttailposition()", inner_.getselecttailposition());
  }
  cad::Position getselectnextposition(cad::Position p) override {
    // The text is built before the inner call so p's handle is read before the host acts; the
    // result is then written as the handle it names, or "0" when the host returns position 0.
    const std::string call = "getselectnextposition(" + At(p) + ")";
    return added(call, inner_.getselectnextposition(p));
  }
  void selectend() override {
    log("selectend()");
    inner_.selectend();
  }
  // Written before the call is passed on, as in every void operation here, so the log line
  // precedes whatever the host does.
  void selectat(cad::Position p, bool on) override {
    log("selectat(" + At(p) + ", " + Flag(on) + ")");
    inner_.selectat(p, on);
  }
  void selectall(bool on) override {
    log("selectall(" + Flag(on) + ")");
    inner_.selectall(on);
  }
  std::int32_t getcount() override {
    log("getcount()");
    return inner_.getcount();
  }
  cad::Position GetHeadPosition() override { return added("GetHeadPosition()", inner_.GetHeadPosition()); }
  cad::Position getnextposition(cad::Position p) override {
    const std::string call = "getnextposition(" + At(p) + ")";
    return added(call, inner_.getnextposition(p));
  }

  // ---- Entity queries
  std::int16_t getkind(cad::Position p) override {
    log("getkind(" + At(p) + ")");
    return inner_.getkind(p);
  }
  // The four end coordinates return through the references and are not written.
  void getline(cad::Position p, double& x1, double& y1, double& x2, double& y2) override {
    log("getline(" + At(p) + ")");
    inner_.getline(p, x1, y1, x2, y2);
  }
  void getcircle(cad::Position p, double& cx, double& cy, double& r) override {
    log("getcircle(" + At(p) + ")");
    inner_.getcircle(p, cx, cy, r);
  }
  // Centre, radius and both angles come back unlogged; only the entity is named.
  void getarc(cad::Position p, double& cx, double& cy, double& r, double& sa, double& ea) override {
    log("getarc(" + At(p) + ")");
    inner_.getarc(p, cx, cy, r, sa, ea);
  }
  void getpolylinecount(cad::Position p, std::int32_t& count) override {
    log("getpolylinecount(" + At(p) + ")");
    inner_.getpolylinecount(p, count);
  }
  // The index is written as given, so a log shows which vertex was read.
  void getpolylinepoint(cad::Position p, std::int32_t index, double& x, double& y) override {
    log("getpolylinepoint(" + At(p) + ", " + std::to_string(index) + ")");
    inner_.getpolylinepoint(p, index, x, y);
  }
  void getfixedtext(cad::Position p, std::string& text, double& x, double& y, double& angle,
                    std::int16_t& origin) override {
    log("getfixedtext(" + At(p) + ")");
    inner_.getfixedtext(p, text, x, y, angle, origin);
  }
  void getpencolor(cad::Position p, std::int16_t& r, std::int16_t& g, std::int16_t& b) override {
    log("getpencolor(" + At(p) + ")");
    inner_.getpencolor(p, r, g, b);
  }
  // Both entities are named by handle; the count returned is not written.
  std::int32_t getintersectionpointcount(cad::Position first, cad::Position second) override {
    log("getintersectionpointcount(" + At(first) + ", " + At(second) + ")");
    return inner_.getintersectionpointcount(first, second);
  }
  // Only the count is written; the points filled into the span are not.
  void getintersectionpoints(std::int32_t count, std::span<double> points) override {
    log("getintersectionpoints(" + std::to_string(count) + ")");
    inner_.getintersectionpoints(count, points);
  }

  // ---- Drawing
  cad::Position addline(double x1, double y1, double x2, double y2) override {
    // The new entity's handle follows the arguments, as in "addline(0, 0, 10, 0) -> #7" when the
    // host gives the line handle 7.
    return added("addline(" + Nums({x1, y1, x2, y2}) + ")", inner_.addline(x1, y1, x2, y2));
  }
  cad::Position addcircle(double cx, double cy, double r) override {
    return added("addcircle(" + Nums({cx, cy, r}) + ")", inner_.addcircle(cx, cy, r));
  }
  cad::Position addarc(double cx, double cy, double r, double sa, double ea) override {
    return added("addarc(" + Nums({cx, cy, r, sa, ea}) + ")", inner_.addarc(cx, cy, r, sa, ea));
  }
  cad::Position addarrow(double x1, double y1, double x2, double y2, std::int16_t kind) override {
    return added("addarrow(" + Nums({x1, y1, x2, y2}) + ", " + std::to_string(kind) + ")",
                 inner_.addarrow(x1, y1, x2, y2, kind));
  }
  cad::Position addpolyline2(std::span<const double> xy, std::int32_t count,
                             std::int16_t kind) override {
    // The coordinate span is not written, only its count and the kind.
    return added("addpolyline2(" + std::to_string(count) + ", " + std::to_string(kind) + ")",
                 inner_.addpolyline2(xy, count, kind));
  }
  cad::Position addmark2(double x, double y, std::int16_t code) override {
    return added("addmark2(" + Nums({x, y}) + ", " + std::to_string(code) + ")",
                 inner_.addmark2(x, y, code));
  }
  cad::Position addfixedtext(const std::string& text, double x, double y, double angle,
                             std::int16_t origin) override {
    // The text goes in verbatim and unquoted, so a comma inside it reads like an argument
    // separator.
    return added("addfixedtext(" + text + ", " + Nums({x, y, angle}) + ", " +
                     std::to_string(origin) + ")",
                 inner_.addfixedtext(text, x, y, angle, origin));
  }
  cad::Position addfixedtext(double number, double x, double y, double angle,
                             std::int16_t origin) override {
    // The numeric overload writes the number with Num ahead of the coordinates; the text overload
    // called with digits logs the same way.
    return added("addfixedtext(" + Nums({number, x, y, angle}) + ", " + std::to_string(origin) + ")",
                 inner_.addfixedtext(number, x, y, angle, origin));
  }
  cad::Position addscalabletext(const std::string& text, double x, double y, double angle,
                                std::int16_t origin) override {
    return added("addscalabletext(" + text + ", " + Nums({x, y, angle}) + ", " +
                     std::to_string(origin) + ")",
                 inner_.addscalabletext(text, x, y, angle, origin));
  }
  cad::Position adddimensionsingle(double x1, double y1, double x2, double y2, double px, double py,
                                   double angle) override {
    return added("adddimensionsingle(" + Nums({x1, y1, x2, y2, px, py, angle}) + ")",
                 inner_.adddimensionsingle(x1, y1, x2, y2, px, py, angle));
  }
  cad::Position adddimensionarc(double cx, double cy, double xa, double ya, double xb, double yb,
                                double r) override {
    return added("adddimensionarc(" + Nums({cx, cy, xa, ya, xb, yb, r}) + ")",
                 inner_.adddimensionarc(cx, cy, xa, ya, xb, yb, r));
  }
  cad::Position rotateat(cad::Position p, double cx, double cy, double angle) override {
    // rotateat, setline and setpencolor build their text first, so p's handle is taken before the
    // host works on p, and then log the position the host returns.
    const std::string call = "rotateat(" + At(p) + ", " + Nums({cx, cy, angle}) + ")";
    return added(call, inner_.rotateat(p, cx, cy, angle));
  }
  cad::Position setline(cad::Position p, double x1, double y1, double x2, double y2) override {
    const std::string call = "setline(" + At(p) + ", " + Nums({x1, y1, x2, y2}) + ")";
    return added(call, inner_.setline(p, x1, y1, x2, y2));
  }
  cad::Position setpencolor(cad::Position p, std::int16_t r, std::int16_t g, std::int16_t b) override {
    const std::string call = "setpencolor(" + At(p) + ", " + Ints({r, g, b}) + ")";
    return added(call, inner_.setpencolor(p, r, g, b));
  }
  void removeat(cad::Position p) override {
    // Logged before the removal is passed on, so At(p) resolves the handle while the entity still
    // exists.
    log("removeat(" + At(p) + ")");
    inner_.removeat(p);
  }
  void redraw() override {
    log("redraw()");
    inner_.redraw();
  }

  // ---- Groups
  cad::Position packs() override { return added("packs()", inner_.packs()); }
  cad::Position addgroup() override { return added("addgroup()", inner_.addgroup()); }
  cad::Position addgroupline(cad::Position g, double x1, double y1, double x2, double y2) override {
    const std::string call = "addgroupline(" + At(g) + ", " + Nums({x1, y1, x2, y2}) + ")";
    return added(call, inner_.addgroupline(g, x1, y1, x2, y2));
  }
  cad::Position addgroupfixedtext(cad::Position g, const std::string& text, double x, double y,
                                  double angle, std::int16_t origin) override {
    const std::string call = "addgroupfixedtext(" + At(g) + ", " + text + ", " +
                             Nums({x, y, angle}) + ", " + std::to_string(origin) + ")";
    return added(call, inner_.addgroupfixedtext(g, text, x, y, angle, origin));
  }
  void unpackat(cad::Position g) override {
    // Logged before the group is passed on to be dissolved, while its handle still resolves.
    log("unpackat(" + At(g) + ")");
    inner_.unpackat(g);
  }
  std::int32_t getgroupcount(cad::Position g) override {
    log("getgroupcount(" + At(g) + ")");
    return inner_.getgroupcount(g);
  }
  cad::Position getgroupheadposition(cad::Position g) override {
    const std::string call = "getgroupheadposition(" + At(g) + ")";
    return added(call, inner_.getgroupheadposition(g));
  }
  cad::Position getgrouptailposition(cad::Position g) override {
    const std::string call = "getgrouptailposition(" + At(g) + ")";
    return added(call, inner_.getgrouptailposition(g));
  }
  // Group walks name the group and, for the next step, the member too, both by handle.
  cad::Position getgroupnextposition(cad::Position g, cad::Position member) override {
    const std::string call = "getgroupnextposition(" + At(g) + ", " + At(member) + ")";
    return added(call, inner_.getgroupnextposition(g, member));
  }
  // The count comes back through the reference and is not written.
  void getgroupattributecount(cad::Position g, std::int32_t& count) override {
    log("getgroupattributecount(" + At(g) + ")");
    inner_.getgroupattributecount(g, count);
  }
  // Index only; the name and value read back are not written.
  void getgroupattribute(cad::Position g, std::int16_t index, std::string& name,
                         std::string& value) override {
    log("getgroupattribute(" + At(g) + ", " + std::to_string(index) + ")");
    inner_.getgroupattribute(g, index, name, value);
  }
  // The looked-up name is written; the value and the returned status are not.
  std::int32_t getgroupattribute2(cad::Position g, const std::string& name,
                                  std::string& value) override {
    log("getgroupattribute2(" + At(g) + ", " + name + ")");
    return inner_.getgroupattribute2(g, name, value);
  }
  // Only the attribute's name is written, not its value, so two writes of different values log
  // alike.
  cad::Position addgroupattribute(cad::Position g, const std::string& name,
                                  const cad::AttributeValue& value) override {
    const std::string call = "addgroupattribute(" + At(g) + ", " + name + ")";
    return added(call, inner_.addgroupattribute(g, name, value));
  }
  cad::Position setgroupattribute2(cad::Position g, const std::string& name,
                                   const cad::AttributeValue& value) override {
    const std::string call = "setgroupattribute2(" + At(g) + ", " + name + ")";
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
    log("getsysmodallayer()");
    inner_.getsysmodallayer(layer);
  }
  // The layer number is written; the name, the four short values, the two longs and the returned
  // flag are not.
  bool getlayerdata(std::int32_t layer, std::string& name, std::int16_t& v1, std::int16_t& v2,
                    std::int16_t& v3, std::int16_t& v4, std::int32_t& a, std::int32_t& b) override {
    log("getlayerdata(" + std::to_string(layer) + ")");
    return inner_.getlayerdata(layer, name, v1, v2, v3, v4, a, b);
  }
  void setmodallayer(std::int32_t layer) override {
    log("setmodallayer(" + std::to_string(layer) + ")");
    inner_.setmodallayer(layer);
  }
  void setmodalfixedtextsize(double w, double h, double e1, double e2) override {
    log("setmodalfixedtextsize(" + Nums({w, h, e1, e2}) + ")");
    inner_.setmodalfixedtextsize(w, h, e1, e2);
  }
  // Widths and heights go through Num, the two short codes through Ints.
  void setmodalscalabletextsize(double w, double h, std::int16_t e1, std::int16_t e2) override {
    log("setmodalscalabletextsize(" + Nums({w, h}) + ", " + Ints({e1, e2}) + ")");
    inner_.setmodalscalabletextsize(w, h, e1, e2);
  }
  void GetScale(std::int32_t& a, std::int32_t& b) override {
    log("GetScale()");
    inner_.GetScale(a, b);
  }
  void getmodaldimparameter(double& p1, double& p2, double& p3, double& p4, double& p5) override {
    log("getmodaldimparameter()");
    inner_.getmodaldimparameter(p1, p2, p3, p4, p5);
  }
  void setmodaldimparameter(double p1, double p2, double p3, double p4, double p5) override {
    log("setmodaldimparameter(" + Nums({p1, p2, p3, p4, p5}) + ")");
    inner_.setmodaldimparameter(p1, p2, p3, p4, p5);
  }
  // A getter with out-parameters only: its line is bare, whatever it reads.
  void getmodaldimtextattributeex(bool& f1, bool& f2, std::int16_t& code, double& h) override {
    log("getmodaldimtextattributeex()");
    inner_.getmodaldimtextattributeex(f1, f2, code, h);
  }
  void setmodaldimtextattributeex(bool f1, bool f2, std::int16_t code, double h) override {
    // Flags are written 1 or 0 and the height with Num.
    log("setmodaldimtextattributeex(" + Flag(f1) + ", " + Flag(f2) + ", " + std::to_string(code) +
        ", " + Num(h) + ")");
    inner_.setmodaldimtextattributeex(f1, f2, code, h);
  }
  void loopend() override {
    log("loopend()");
    inner_.loopend();
  }
  // Returns this object, so object-model calls stay on the log.
  cad::ObjectModel& Database() override { return *this; }

  // ---- Object model
  cad::Position groupSelection() override {
    // The Database. prefix keeps object-model calls apart from the application-level operations in
    // the log.
    return added("Database.groupSelection()", inner_.groupSelection());
  }
  cad::Position addArcDimension(double cx, double cy, double r, double offsetRadius, double sa,
                                double ea, std::int32_t layer, const cad::Pen& pen) override {
    // The pen is written in full after the layer: its red, green and blue, then width and style.
    const std::string call = "Database.addArcDimension(" + Nums({cx, cy, r, offsetRadius, sa, ea}) +
                             ", layer " + std::to_string(layer) + ", pen " +
                             Ints({pen.color.red, pen.color.green, pen.color.blue}) + " width " +
                             std::to_string(pen.width) + " style " + std::to_string(pen.style) + ")";
    return added(call, inner_.addArcDimension(cx, cy, r, offsetRadius, sa, ea, layer, pen));
  }

 private:
  // Takes the text by value and moves it into the shared log.
  void log(std::string call) { log_.push_back(std::move(call)); }

  // "#handle" for a live position, "0" for none.
  std::string At(cad::Position p) const {
    // A position is shown as the handle of the entity at it, e.g. "#12"; position 0 is written "0"
    // without asking the host.
    if (p == 0) return "0";
    return "#" + std::to_string(inner_.handleAt(p));
  }
  // Writes the call with the entity the returned position names.
  cad::Position added(const std::string& call, cad::Position result) {
    // Logs after the inner call has produced result, with the call text and the returned entity's
    // handle joined by " -> ".
    log(call + " -> " + At(result));
    return result;
  }
  // Booleans read as "1" or "0" in every line.
  static std::string Flag(bool on) { return on ? "1" : "0"; }
  // The separator goes in only between values: {0, 10.5} gives "0, 10.5", and an empty list gives
  // an empty string.
  static std::string Nums(std::initializer_list<double> values) {
    std::string out;
    for (double v : values) out += (out.empty() ? "" : ", ") + Num(v);
    return out;
  }
  // The int16 arguments widen to int inside the braces, so Ints({255, 0, 0}) gives "255, 0, 0".
  static std::string Ints(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += (out.empty() ? "" : ", ") + std::to_string(v);
    return out;
  }

  // Not owned; the host whose calls are passed on and whose handleAt turns positions into handles.
  cad::DrawingHost& inner_;
  // Shared with the RecordingUser of the same run, so the lines of both sides interleave in the
  // order the calls were made.
  std::vector<std::string>& log_;
};

// Passes everything on to the user side and writes down the message boxes (style,
// title as given, text, answer) and the showing and hiding of dialogs.
class RecordingUser : public cad::UserSide {
 public:
  // Holds references only; inner and log must outlive this object.
  RecordingUser(cad::UserSide& inner, std::vector<std::string>& log) : inner_(inner), log_(log) {}

  // Titles, prompts, touches, points and selections pass through without a line in the log.
  void setProgramTitle(const std::string& title) override { inner_.setProgramTitle(title); }
  void promptLine(const std::string& text) override { inner_.promptLine(text); }
  cad::TouchAnswer touch() override { return inner_.touch(); }
  cad::PointAnswer point() override { return inner_.point(); }
  cad::SelectionAnswer selection() override { return inner_.selection(); }
  // The answer is obtained first so the line can end with it; with style 0, an empty title and
  // answer 1 it reads "box(0, [] text) -> 1".
  int messageBox(const std::string& text, int style, const std::string& title) override {
    const int answer = inner_.messageBox(text, style, title);
    log_.push_back("box(" + std::to_string(style) + ", [" + title + "] " + text + ") -> " +
                   std::to_string(answer));
    return answer;
  }
  // Dialog actions are passed on unlogged; their effects show only through the forms shown or
  // hidden.
  cad::DialogAction dialogAction(const cad::DialogActionCheck& check) override {
    return inner_.dialogAction(check);
  }
  // Refusals and notes go to the inner side only.
  void refuse(const cad::AnswerSource& source, const std::string& why) override {
    inner_.refuse(source, why);
  }
  void note(const std::string& text) override { inner_.note(text); }
  // Written before the inner side is told, as "shown " plus the form's name.
  void formShown(const cad::Form& form) override {
    log_.push_back("shown " + form.name());
    inner_.formShown(form);
  }
  // Same order as formShown, with "hidden " before the name.
  void formHidden(const cad::Form& form) override {
    log_.push_back("hidden " + form.name());
    inner_.formHidden(form);
  }

 private:
  cad::UserSide& inner_;
  std::vector<std::string>& log_;
};

}  // namespace pellick::testing
