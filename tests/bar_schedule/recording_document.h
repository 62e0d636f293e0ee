// A host that passes every call on to the in-memory host and writes it down, one
// line a call, in the order Morvik makes them. Positions are written as the handle of
// the entity they name ("#12"), so a log reads the same whatever positions were given.
#pragma once

#include <charconv>
#include <string>
#include <vector>

#include "common/host/drawing_host.h"

namespace morvik::testing {

// The shortest text that reads back as the same double.
inline std::string Num(double v) {
  // Without a format argument, std::to_chars writes the shortest text that reads back exactly, so
  // 2750.0 gives "2750" and 0.1 gives "0.1". The 40-character buffer is longer than any such text
  // for a double.
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  // to_chars writes no terminating zero, so the string is built from the range up to result.ptr,
  // one past the last character written.
  return std::string(buffer, result.ptr);
}

// The calls one to a line, so that a failing comparison shows where they part.
inline std::string Lines(const std::vector<std::string>& calls) {
  std::string out;
  // Every call gets a trailing newline, the last one included: {"a", "b"} gives "a\nb\n", and an
  // empty list gives "".
  for (const std::string& call : calls) out += call + "\n";
  return out;
}

// Stands in as both the application and its document: GetDoc returns this object, so every call
// made through either interface passes through one log. Each override appends one line to calls
// and forwards the same arguments to inner_. Overrides whose line shows a result call inner_ first
// and log afterwards; the others log first. Several write only the method name and leave out their
// arguments.
class RecordingDocument : public cad::Application, public cad::Document {
 public:
  // inner_ is held by reference, so the wrapped host must outlive this object.
  explicit RecordingDocument(cad::DrawingHost& inner) : inner_(inner) {}

  // Public so that tests can compare it, for example through Lines. Entries are in call order, one
  // per call, and nothing ever clears them.
  std::vector<std::string> calls;

  // ---- Application
  cad::Document& GetDoc() override { return *this; }
  // Logs before forwarding, so the returned version does not appear in the log.
  std::string getversion() override {
    log("getversion()");
    return inner_.getversion();
  }
  void setmessage(const std::string& text) override {
    log("setmessage(" + text + ")");
    inner_.setmessage(text);
  }

  // ---- Picking
  cad::Position gettouchprimitive() override {
    // The inner call comes first so that the picked position can be logged as its entity's handle.
    const cad::Position p = inner_.gettouchprimitive();
    log("gettouchprimitive() -> " + At(p));
    return p;
  }
  void clearcursorpoint() override {
    log("clearcursorpoint()");
    inner_.clearcursorpoint();
  }
  std::int16_t getcursorpoint(double& x, double& y, bool flag) override {
    // x and y are filled by the inner host but are not logged, only the flag and the status. The
    // line therefore stays the same whatever point was picked.
    const std::int16_t status = inner_.getcursorpoint(x, y, flag);
    log("getcursorpoint(" + Flag(flag) + ") -> " + std::to_string(status));
    return status;
  }
  void cancelcursorpoint() override {
    log("cancelcursorpoint()");
    inner_.cancelcursorpoint();
  }
  void addpointmark(std::int16_t kind, double x, double y) override {
    // Only the name is written; kind and coordinates are left out of the line.
    log("addpointmark");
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
    const std::int16_t status = inner_.getselectstatus();
    log("getselectstatus() -> " + std::to_string(status));
    return status;
  }
  cad::Position getselectheadposition() override {
    // Logged after the call so that the head of the selection appears as a handle, or as "0" when
    // At is given a zero position.
    const cad::Position p = inner_.getselectheadposition();
    log("getselectheadposition() -> " + At(p));
    return p;
  }
  cad::Position getselecttailposition() override {
    const cad::Position p = inner_.getselecttailposition();
    log("getselecttailposition() -> " + At(p));
    return p;
  }
  cad::Position getselectnextposition(cad::Position position) override {
    // The argument is turned into text before the inner call, so the line records the entity the
    // walk started from as it was when the call was made.
    const std::string from = At(position);
    const cad::Position p = inner_.getselectnextposition(position);
    log("getselectnextposition(" + from + ") -> " + At(p));
    return p;
  }
  void selectend() override {
    log("selectend()");
    inner_.selectend();
  }
  void selectat(cad::Position position, bool on) override {
    log("selectat(" + At(position) + ", " + Flag(on) + ")");
    inner_.selectat(position, on);
  }
  void selectall(bool on) override {
    log("selectall(" + Flag(on) + ")");
    inner_.selectall(on);
  }
  std::int32_t getcount() override {
    // The returned count is not part of the line.
    log("getcount()");
    return inner_.getcount();
  }
  cad::Position GetHeadPosition() override {
    log("GetHeadPosition()");
    return inner_.GetHeadPosition();
  }
  cad::Position getnextposition(cad::Position position) override {
    // Only the argument is logged, not the position returned.
    log("getnextposition(" + At(position) + ")");
    return inner_.getnextposition(position);
  }

  // ---- Entity queries
  std::int16_t getkind(cad::Position position) override {
    // The kind is logged as its plain integer code, e.g. "getkind(#12) -> 1".
    const std::int16_t kind = inner_.getkind(position);
    log("getkind(" + At(position) + ") -> " + std::to_string(kind));
    return kind;
  }
  void getline(cad::Position position, double& x1, double& y1, double& x2, double& y2) override {
    // The coordinates are outputs filled by inner_, and only the queried entity is logged.
    log("getline(" + At(position) + ")");
    inner_.getline(position, x1, y1, x2, y2);
  }
  void getcircle(cad::Position position, double& cx, double& cy, double& r) override {
    log("getcircle(" + At(position) + ")");
    inner_.getcircle(position, cx, cy, r);
  }
  void getarc(cad::Position position, double& cx, double& cy, double& r, double& startAngle,
              double& endAngle) override {
    log("getarc(" + At(position) + ")");
    inner_.getarc(position, cx, cy, r, startAngle, endAngle);
  }
  void getpolylinecount(cad::Position position, std::int32_t& count) override {
    log("getpolylinecount(" + At(position) + ")");
    // count is an output parameter and is not logged.
    inner_.getpolylinecount(position, count);
  }
  void getpolylinepoint(cad::Position position, std::int32_t index, double& x, double& y) override {
    log("getpolylinepoint(" + At(position) + ")");
    inner_.getpolylinepoint(position, index, x, y);
  }
  void getfixedtext(cad::Position position, std::string& text, double& x, double& y, double& angle,
                    std::int16_t& origin) override {
    log("getfixedtext(" + At(position) + ")");
    inner_.getfixedtext(position, text, x, y, angle, origin);
  }
  void getpencolor(cad::Position position, std::int16_t& red, std::int16_t& green,
                   std::int16_t& blue) override {
    log("getpencolor(" + At(position) + ")");
    inner_.getpencolor(position, red, green, blue);
  }
  std::int32_t getintersectionpointcount(cad::Position first, cad::Position second) override {
    // Neither position nor the returned count is written.
    log("getintersectionpointcount");
    return inner_.getintersectionpointcount(first, second);
  }
  void getintersectionpoints(std::int32_t count, std::span<double> points) override {
    log("getintersectionpoints");
    // inner_ fills the caller's span, so its size must suit count; the recorder passes both
    // through unchanged.
    inner_.getintersectionpoints(count, points);
  }

  // ---- Drawing
  cad::Position addline(double x1, double y1, double x2, double y2) override {
    // Each coordinate goes through Num, so addline(0, 0, 2.5, 10) logs exactly "addline(0, 0, 2.5,
    // 10)". The returned position is not logged.
    log("addline(" + Num(x1) + ", " + Num(y1) + ", " + Num(x2) + ", " + Num(y2) + ")");
    return inner_.addline(x1, y1, x2, y2);
  }
  cad::Position addcircle(double cx, double cy, double r) override {
    log("addcircle");
    return inner_.addcircle(cx, cy, r);
  }
  cad::Position addarc(double cx, double cy, double r, double startAngle, double endAngle) override {
    log("addarc");
    return inner_.addarc(cx, cy, r, startAngle, endAngle);
  }
  cad::Position addarrow(double x1, double y1, double x2, double y2, std::int16_t kind) override {
    log("addarrow");
    return inner_.addarrow(x1, y1, x2, y2, kind);
  }
  cad::Position addpolyline2(std::span<const double> xy, std::int32_t count, std::int16_t kind) override {
    log("addpolyline2");
    return inner_.addpolyline2(xy, count, kind);
  }
  cad::Position addmark2(double x, double y, std::int16_t code) override {
    log("addmark2");
    return inner_.addmark2(x, y, code);
  }
  cad::Position addfixedtext(const std::string& text, double x, double y, double angle,
                             std::int16_t origin) override {
    // The text is quoted and origin is written as an integer, e.g. addfixedtext("S1", 10, 20.5, 0,
    // 1).
    log("addfixedtext(\"" + text + "\", " + Num(x) + ", " + Num(y) + ", " + Num(angle) + ", " +
        std::to_string(origin) + ")");
    return inner_.addfixedtext(text, x, y, angle, origin);
  }
  cad::Position addfixedtext(double number, double x, double y, double angle,
                             std::int16_t origin) override {
    // The number is written unquoted, so this overload and the string overload can be told apart
    // in a log, for example 12 versus "12".
    log("addfixedtext(" + Num(number) + ", " + Num(x) + ", " + Num(y) + ", " + Num(angle) + ", " +
        std::to_string(origin) + ")");
    return inner_.addfixedtext(number, x, y, angle, origin);
  }
  cad::Position addscalabletext(const std::string& text, double x, double y, double angle,
                                std::int16_t origin) override {
    log("addscalabletext");
    return inner_.addscalabletext(text, x, y, angle, origin);
  }
  cad::Position adddimensionsingle(double x1, double y1, double x2, double y2, double px, double py,
                                   double angle) override {
    log("adddimensionsingle");
    return inner_.adddimensionsingle(x1, y1, x2, y2, px, py, angle);
  }
  cad::Position adddimensionarc(double cx, double cy, double xa, double ya, double xb, double yb,
                                double r) override {
    log("adddimensionarc");
    return inner_.adddimensionarc(cx, cy, xa, ya, xb, yb, r);
  }
  cad::Position rotateat(cad::Position position, double cx, double cy, double angle) override {
    // Only the entity is logged; the centre and angle are not.
    log("rotateat(" + At(position) + ")");
    return inner_.rotateat(position, cx, cy, angle);
  }
  cad::Position setline(cad::Position position, double x1, double y1, double x2, double y2) override {
    log("setline(" + At(position) + ")");
    return inner_.setline(position, x1, y1, x2, y2);
  }
  cad::Position setpencolor(cad::Position position, std::int16_t red, std::int16_t green,
                            std::int16_t blue) override {
    log("setpencolor(" + At(position) + ")");
    return inner_.setpencolor(position, red, green, blue);
  }
  void removeat(cad::Position position) override {
    log("removeat(" + At(position) + ")");
    inner_.removeat(position);
  }
  void redraw() override {
    log("redraw()");
    inner_.redraw();
  }

  // ---- Groups
  cad::Position packs() override {
    // packs creates the group, so the call runs first and the new group's handle appears in the
    // line.
    const cad::Position group = inner_.packs();
    log("packs() -> " + At(group));
    return group;
  }
  cad::Position addgroup() override {
    // Logged before the call, so the new group's handle does not appear.
    log("addgroup()");
    return inner_.addgroup();
  }
  cad::Position addgroupline(cad::Position group, double x1, double y1, double x2, double y2) override {
    log("addgroupline(" + At(group) + ")");
    return inner_.addgroupline(group, x1, y1, x2, y2);
  }
  cad::Position addgroupfixedtext(cad::Position group, const std::string& text, double x, double y,
                                  double angle, std::int16_t origin) override {
    log("addgroupfixedtext(" + At(group) + ")");
    return inner_.addgroupfixedtext(group, text, x, y, angle, origin);
  }
  void unpackat(cad::Position group) override {
    log("unpackat(" + At(group) + ")");
    inner_.unpackat(group);
  }
  std::int32_t getgroupcount(cad::Position group) override {
    log("getgroupcount(" + At(group) + ")");
    return inner_.getgroupcount(group);
  }
  cad::Position getgroupheadposition(cad::Position group) override {
    log("getgroupheadposition(" + At(group) + ")");
    return inner_.getgroupheadposition(group);
  }
  cad::Position getgrouptailposition(cad::Position group) override {
    log("getgrouptailposition(" + At(group) + ")");
    return inner_.getgrouptailposition(group);
  }
  cad::Position getgroupnextposition(cad::Position group, cad::Position member) override {
    // The member position is not written, only the group.
    log("getgroupnextposition(" + At(group) + ")");
    return inner_.getgroupnextposition(group, member);
  }
  void getgroupattributecount(cad::Position group, std::int32_t& count) override {
    // The count is an output, so inner_ is called before logging to put the filled value in the
    // line.
    inner_.getgroupattributecount(group, count);
    log("getgroupattributecount(" + At(group) + ") -> " + std::to_string(count));
  }
  void getgroupattribute(cad::Position group, std::int16_t index, std::string& name,
                         std::string& value) override {
    // Called first so that the fetched name and value can be logged as "name=value".
    inner_.getgroupattribute(group, index, name, value);
    log("getgroupattribute(" + At(group) + ", " + std::to_string(index) + ") -> " + name + "=" + value);
  }
  std::int32_t getgroupattribute2(cad::Position group, const std::string& name,
                                  std::string& value) override {
    // The status is returned but not logged; the line shows whatever text inner_ left in value.
    const std::int32_t status = inner_.getgroupattribute2(group, name, value);
    log("getgroupattribute2(" + At(group) + ", " + name + ") -> " + value);
    return status;
  }
  cad::Position addgroupattribute(cad::Position group, const std::string& name,
                                  const cad::AttributeValue& value) override {
    // cad::AttributeValue is a std::variant. Only a string alternative is written out; any other
    // alternative is logged as "(not text)".
    const std::string text =
        std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : "(not text)";
    log("addgroupattribute(" + At(group) + ", " + name + ", " + text + ")");
    return inner_.addgroupattribute(group, name, value);
  }
  cad::Position setgroupattribute2(cad::Position group, const std::string& name,
                                   const cad::AttributeValue& value) override {
    // The new value does not appear in the line, only the group and the attribute name.
    log("setgroupattribute2(" + At(group) + ", " + name + ")");
    return inner_.setgroupattribute2(group, name, value);
  }

  // ---- Modal state
  void setmodalpencolor(std::int16_t red, std::int16_t green, std::int16_t blue) override {
    // The colour parts are logged as integers in red, green, blue order.
    log("setmodalpencolor(" + std::to_string(red) + ", " + std::to_string(green) + ", " +
        std::to_string(blue) + ")");
    inner_.setmodalpencolor(red, green, blue);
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
    // The layer is an output, so it is read from inner_ before logging.
    inner_.getsysmodallayer(layer);
    log("getsysmodallayer() -> " + std::to_string(layer));
  }
  bool getlayerdata(std::int32_t layer, std::string& name, std::int16_t& v1, std::int16_t& v2,
                    std::int16_t& v3, std::int16_t& v4, std::int32_t& a, std::int32_t& b) override {
    const bool found = inner_.getlayerdata(layer, name, v1, v2, v3, v4, a, b);
    // When the layer is not found, the line says "none" and ignores whatever name holds.
    log("getlayerdata(" + std::to_string(layer) + ") -> " + (found ? name : "none"));
    return found;
  }
  void setmodallayer(std::int32_t layer) override {
    log("setmodallayer(" + std::to_string(layer) + ")");
    inner_.setmodallayer(layer);
  }
  void setmodalfixedtextsize(double width, double height, double extra1, double extra2) override {
    // All four sizes go through Num, so 2.5 logs as "2.5" and 3.0 as "3".
    log("setmodalfixedtextsize(" + Num(width) + ", " + Num(height) + ", " + Num(extra1) + ", " +
        Num(extra2) + ")");
    inner_.setmodalfixedtextsize(width, height, extra1, extra2);
  }
  void setmodalscalabletextsize(double width, double height, std::int16_t extra1,
                                std::int16_t extra2) override {
    log("setmodalscalabletextsize");
    inner_.setmodalscalabletextsize(width, height, extra1, extra2);
  }
  void GetScale(std::int32_t& a, std::int32_t& b) override {
    // Logged as "a/b" after the call fills both, e.g. "GetScale() -> 100/1".
    inner_.GetScale(a, b);
    log("GetScale() -> " + std::to_string(a) + "/" + std::to_string(b));
  }
  void getmodaldimparameter(double& p1, double& p2, double& p3, double& p4, double& p5) override {
    log("getmodaldimparameter");
    inner_.getmodaldimparameter(p1, p2, p3, p4, p5);
  }
  void setmodaldimparameter(double p1, double p2, double p3, double p4, double p5) override {
    log("setmodaldimparameter");
    inner_.setmodaldimparameter(p1, p2, p3, p4, p5);
  }
  void getmodaldimtextattributeex(bool& flag1, bool& flag2, std::int16_t& code, double& height) override {
    log("getmodaldimtextattributeex");
    inner_.getmodaldimtextattributeex(flag1, flag2, code, height);
  }
  void setmodaldimtextattributeex(bool flag1, bool flag2, std::int16_t code, double height) override {
    log("setmodaldimtextattributeex");
    inner_.setmodaldimtextattributeex(flag1, flag2, code, height);
  }
  void loopend() override {
    log("loopend()");
    inner_.loopend();
  }
  // Handed straight through without a log line, so anything done through the object model is not
  // recorded.
  cad::ObjectModel& Database() override { return inner_.Database(); }

 private:
  // Takes the line by value and moves it into calls, so callers' temporary strings are not copied
  // again.
  void log(std::string call) { calls.push_back(std::move(call)); }
  static std::string Flag(bool on) { return on ? "true" : "false"; }
  std::string At(cad::Position position) const {
    // A zero position is written as "0" without a handle lookup. Any other position becomes "#"
    // plus the handle inner_ reports for it, so a position whose handle is 12 logs as "#12".
    return position == 0 ? "0" : "#" + std::to_string(inner_.handleAt(position));
  }

  // Every override forwards here, and At looks handles up here.
  cad::DrawingHost& inner_;
};

}  // namespace morvik::testing
