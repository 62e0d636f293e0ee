// The host's automation interface as the tools call it: the application object
// (prompt line, version) and the document object of the current drawing.
// Names and argument orders are the host's; out-values come back by reference.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/drawing/entity.h"

namespace cad {

// Names an entity, selection member or group member while it is unchanged; 0 is none.
using Position = std::int32_t;

class Document;

// The host's object model behind the document, for the two effects that the
// automation calls do not offer.
class ObjectModel {
 public:
  virtual ~ObjectModel() = default;
  // One new group of the selected entities, in selection order; the group becomes
  // the only selected entity. Returns its position.
  virtual Position groupSelection() = 0;
  // An arc-length dimension of the arc of radius r about (cx, cy) from startAngle to
  // endAngle (counterclockwise), drawn at offsetRadius, on `layer` with its own pen;
  // it is selected. Returns its position.
  virtual Position addArcDimension(double cx, double cy, double r, double offsetRadius,
                                   double startAngle, double endAngle, std::int32_t layer,
                                   const Pen& pen) = 0;
};

class Application {
 public:
  virtual ~Application() = default;
  virtual Document& GetDoc() = 0;
  // The host version text, such as "1000" (see addsHostAttribute).
  virtual std::string getversion() = 0;
  // Shows a text in the prompt line; the empty text clears it.
  virtual void setmessage(const std::string& text) = 0;
};

// Whether a host of this version text reports one group attribute more than the
// group stores (its own, after the stored ones): versions "900" to "902".
inline bool addsHostAttribute(const std::string& version) {
  return version == "900" || version == "901" || version == "902";
}

// Every call naming a position that an earlier call replaced, or that names no
// entity, throws StalePosition (see host_errors.h).
class Document {
 public:
  virtual ~Document() = default;

  // ---- Picking
  // Waits until the user touches one entity; returns its (top-level) position and
  // shows it selected.
  virtual Position gettouchprimitive() = 0;
  virtual void clearcursorpoint() = 0;
  // 1 once the user has indicated a point (x, y), less than 1 while waiting.
  virtual std::int16_t getcursorpoint(double& x, double& y, bool flag) = 0;
  virtual void cancelcursorpoint() = 0;
  virtual void addpointmark(std::int16_t kind, double x, double y) = 0;
  virtual void removeallpointmark() = 0;

  // ---- Selection
  virtual void selectstart() = 0;
  // -1 while the user is selecting, 0 when cancelled, 1 when complete.
  virtual std::int16_t getselectstatus() = 0;
  virtual Position getselectheadposition() = 0;
  virtual Position getselecttailposition() = 0;
  // The member after `position`; 0 after the last.
  virtual Position getselectnextposition(Position position) = 0;
  virtual void selectend() = 0;
  virtual void selectat(Position position, bool on) = 0;
  virtual void selectall(bool on) = 0;
  // Whole-drawing walk over the top-level entities.
  virtual std::int32_t getcount() = 0;
  virtual Position GetHeadPosition() = 0;
  virtual Position getnextposition(Position position) = 0;

  // ---- Entity queries
  virtual std::int16_t getkind(Position position) = 0;
  virtual void getline(Position position, double& x1, double& y1, double& x2, double& y2) = 0;
  virtual void getcircle(Position position, double& cx, double& cy, double& r) = 0;
  virtual void getarc(Position position, double& cx, double& cy, double& r, double& startAngle,
                      double& endAngle) = 0;
  virtual void getpolylinecount(Position position, std::int32_t& count) = 0;
  virtual void getpolylinepoint(Position position, std::int32_t index, double& x, double& y) = 0;
  virtual void getfixedtext(Position position, std::string& text, double& x, double& y,
                            double& angle, std::int16_t& origin) = 0;
  virtual void getpencolor(Position position, std::int16_t& red, std::int16_t& green,
                           std::int16_t& blue) = 0;
  // Number of points where the two entities meet (0 for parallel or overlapping lines).
  virtual std::int32_t getintersectionpointcount(Position first, Position second) = 0;
  // Fills x, y pairs from index 0 for the pair last counted.
  virtual void getintersectionpoints(std::int32_t count, std::span<double> points) = 0;

  // ---- Drawing: new entities take the modal pen, layer and text size
  virtual Position addline(double x1, double y1, double x2, double y2) = 0;
  virtual Position addcircle(double cx, double cy, double r) = 0;
  virtual Position addarc(double cx, double cy, double r, double startAngle, double endAngle) = 0;
  virtual Position addarrow(double x1, double y1, double x2, double y2, std::int16_t kind) = 0;
  virtual Position addpolyline2(std::span<const double> xy, std::int32_t count,
                                std::int16_t kind) = 0;
  virtual Position addmark2(double x, double y, std::int16_t code) = 0;
  virtual Position addfixedtext(const std::string& text, double x, double y, double angle,
                                std::int16_t origin) = 0;
  // A number is written in its general decimal form.
  virtual Position addfixedtext(double number, double x, double y, double angle,
                                std::int16_t origin) = 0;
  virtual Position addscalabletext(const std::string& text, double x, double y, double angle,
                                   std::int16_t origin) = 0;
  virtual Position adddimensionsingle(double x1, double y1, double x2, double y2, double px,
                                      double py, double angle) = 0;
  virtual Position adddimensionarc(double cx, double cy, double xa, double ya, double xb,
                                   double yb, double r) = 0;
  // The entity rotated about (cx, cy); returns its position from now on.
  virtual Position rotateat(Position position, double cx, double cy, double angle) = 0;
  // Moves the end points of a line; returns its position from now on.
  virtual Position setline(Position position, double x1, double y1, double x2, double y2) = 0;
  // Recolours an entity; returns its position from now on.
  virtual Position setpencolor(Position position, std::int16_t red, std::int16_t green,
                               std::int16_t blue) = 0;
  virtual void removeat(Position position) = 0;
  virtual void redraw() = 0;

  // ---- Groups
  // One group of the selected entities (in selection order); returns its position.
  virtual Position packs() = 0;
  virtual Position addgroup() = 0;
  virtual Position addgroupline(Position group, double x1, double y1, double x2, double y2) = 0;
  virtual Position addgroupfixedtext(Position group, const std::string& text, double x, double y,
                                     double angle, std::int16_t origin) = 0;
  virtual void unpackat(Position group) = 0;
  virtual std::int32_t getgroupcount(Position group) = 0;
  virtual Position getgroupheadposition(Position group) = 0;
  virtual Position getgrouptailposition(Position group) = 0;
  virtual Position getgroupnextposition(Position group, Position member) = 0;
  virtual void getgroupattributecount(Position group, std::int32_t& count) = 0;
  virtual void getgroupattribute(Position group, std::int16_t index, std::string& name,
                                 std::string& value) = 0;
  // Non-zero when the attribute exists.
  virtual std::int32_t getgroupattribute2(Position group, const std::string& name,
                                          std::string& value) = 0;
  // Appends an attribute; returns the group's position from now on.
  virtual Position addgroupattribute(Position group, const std::string& name,
                                     const AttributeValue& value) = 0;
  // Replaces the named attribute's value; returns the group's position from now on.
  virtual Position setgroupattribute2(Position group, const std::string& name,
                                      const AttributeValue& value) = 0;

  // ---- Modal state
  virtual void setmodalpencolor(std::int16_t red, std::int16_t green, std::int16_t blue) = 0;
  virtual void setmodalpenwidth(std::int16_t width) = 0;
  virtual void setmodalpenstyle(std::int16_t style) = 0;
  virtual void getsysmodallayer(std::int32_t& layer) = 0;
  // True when the layer exists.
  virtual bool getlayerdata(std::int32_t layer, std::string& name, std::int16_t& v1,
                            std::int16_t& v2, std::int16_t& v3, std::int16_t& v4,
                            std::int32_t& a, std::int32_t& b) = 0;
  virtual void setmodallayer(std::int32_t layer) = 0;
  virtual void setmodalfixedtextsize(double width, double height, double extra1,
                                     double extra2) = 0;
  virtual void setmodalscalabletextsize(double width, double height, std::int16_t extra1,
                                        std::int16_t extra2) = 0;
  virtual void GetScale(std::int32_t& a, std::int32_t& b) = 0;
  virtual void getmodaldimparameter(double& p1, double& p2, double& p3, double& p4,
                                    double& p5) = 0;
  virtual void setmodaldimparameter(double p1, double p2, double p3, double p4, double p5) = 0;
  virtual void getmodaldimtextattributeex(bool& flag1, bool& flag2, std::int16_t& code,
                                          double& height) = 0;
  virtual void setmodaldimtextattributeex(bool flag1, bool flag2, std::int16_t code,
                                          double height) = 0;

  // ---- Host housekeeping
  virtual void loopend() = 0;

  // The object model behind this document (the `Database` of the host).
  virtual ObjectModel& Database() = 0;
};

}  // namespace cad
