// The in-memory host: every host operation carried out on a Drawing, with the
// user side answering picks and selections.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/drawing/drawing.h"
#include "common/drawing/handle_map.h"
#include "common/host/document.h"
#include "common/host/host_errors.h"
#include "common/host/host_view.h"
#include "common/host/pick_index.h"
#include "common/host/user_side.h"

namespace cad {

// Positions: every entity (top-level or group member) gets a position when one is
// first needed. An operation that changes an entity and returns a position gives
// it a fresh one and retires the old; removed entities' positions are retired too.
// Any call naming a retired or unknown position throws StalePosition. Members of a
// group keep their positions when the group is turned, recoloured or dissolved.
//
// The selection is an ordered list of entities: selectstart empties it and the next
// getselectstatus asks the user once; touch picks, selectat and packs change it too.
// A point pick asks the user once per arming and repeats that answer until re-armed.
//
// Every number a program hands over must lie within the drawing's bounds
// (number_bounds.h), so that every drawing the host holds can be saved and read back;
// an operation given one out of bounds throws HostMisuse and changes nothing.
class DrawingHost : public Application, public Document, public ObjectModel, public HostView {
 public:
  // Shows itself to the user side (UserSide::showHost) for its lifetime.
  DrawingHost(Drawing& drawing, UserSide& user);
  ~DrawingHost() override;
  DrawingHost(const DrawingHost&) = delete;
  DrawingHost& operator=(const DrawingHost&) = delete;

  Drawing& drawing() { return drawing_; }

  // ---- What a user side sees (HostView)
  const Drawing& drawing() const override { return drawing_; }
  const std::vector<Handle>& selection() const override { return selection_; }
  const std::vector<PointMark>& pointMarks() const override { return pointMarks_; }
  std::uint64_t revision() const override { return revision_; }
  std::optional<Handle> entityNear(Point p, double tolerance) const override {
    return pickIndex_.nearest(p, tolerance);
  }
  std::vector<Handle> entitiesInside(Point corner1, Point corner2) const override {
    return windowSelection(corner1, corner2);
  }
  std::vector<Handle> entitiesMeeting(Point low, Point high) const override {
    return pickIndex_.meeting(low, high);
  }
  std::optional<SnapPoint> snap(const SnapRequest& request,
                                const SnapFilter& takes = {}) const override;
  std::optional<Point> lastPickedPoint() const override { return lastPoint_; }
  double pickTolerance() const override;
  // The entity a live position names; throws StalePosition otherwise.
  Handle handleAt(Position position) const { return handleAt(position, "handleAt"); }
  // The current position of an entity, giving it one if it has none yet.
  Position positionOf(Handle handle);
  // Touch picks by a point take the entity nearest within this many paper millimetres.
  static constexpr double kPickTolerancePaperMm = 3;

  // ---- Application
  Document& GetDoc() override { return *this; }
  std::string getversion() override { return drawing_.hostVersion; }
  void setmessage(const std::string& text) override;

  // ---- Picking (drawing_host_picking.cpp)
  Position gettouchprimitive() override;
  void clearcursorpoint() override;
  std::int16_t getcursorpoint(double& x, double& y, bool flag) override;
  void cancelcursorpoint() override;
  void addpointmark(std::int16_t kind, double x, double y) override;
  void removeallpointmark() override;

  // ---- Selection (drawing_host_selection.cpp)
  void selectstart() override;
  std::int16_t getselectstatus() override;
  Position getselectheadposition() override;
  Position getselecttailposition() override;
  Position getselectnextposition(Position position) override;
  void selectend() override;
  void selectat(Position position, bool on) override;
  void selectall(bool on) override;
  std::int32_t getcount() override;
  Position GetHeadPosition() override;
  Position getnextposition(Position position) override;

  // ---- Entity queries (drawing_host_queries.cpp)
  std::int16_t getkind(Position position) override;
  void getline(Position position, double& x1, double& y1, double& x2, double& y2) override;
  void getcircle(Position position, double& cx, double& cy, double& r) override;
  void getarc(Position position, double& cx, double& cy, double& r, double& startAngle,
              double& endAngle) override;
  void getpolylinecount(Position position, std::int32_t& count) override;
  void getpolylinepoint(Position position, std::int32_t index, double& x, double& y) override;
  void getfixedtext(Position position, std::string& text, double& x, double& y, double& angle,
                    std::int16_t& origin) override;
  void getpencolor(Position position, std::int16_t& red, std::int16_t& green,
                   std::int16_t& blue) override;
  std::int32_t getintersectionpointcount(Position first, Position second) override;
  void getintersectionpoints(std::int32_t count, std::span<double> points) override;

  // ---- Drawing (drawing_host_drawing.cpp)
  Position addline(double x1, double y1, double x2, double y2) override;
  Position addcircle(double cx, double cy, double r) override;
  Position addarc(double cx, double cy, double r, double startAngle, double endAngle) override;
  Position addarrow(double x1, double y1, double x2, double y2, std::int16_t kind) override;
  Position addpolyline2(std::span<const double> xy, std::int32_t count, std::int16_t kind) override;
  Position addmark2(double x, double y, std::int16_t code) override;
  Position addfixedtext(const std::string& text, double x, double y, double angle,
                        std::int16_t origin) override;
  Position addfixedtext(double number, double x, double y, double angle,
                        std::int16_t origin) override;
  Position addscalabletext(const std::string& text, double x, double y, double angle,
                           std::int16_t origin) override;
  Position adddimensionsingle(double x1, double y1, double x2, double y2, double px, double py,
                              double angle) override;
  Position adddimensionarc(double cx, double cy, double xa, double ya, double xb, double yb,
                           double r) override;
  Position rotateat(Position position, double cx, double cy, double angle) override;
  Position setline(Position position, double x1, double y1, double x2, double y2) override;
  Position setpencolor(Position position, std::int16_t red, std::int16_t green,
                       std::int16_t blue) override;
  void removeat(Position position) override;
  void redraw() override;

  // ---- Groups (drawing_host_groups.cpp)
  Position packs() override;
  Position addgroup() override;
  Position addgroupline(Position group, double x1, double y1, double x2, double y2) override;
  Position addgroupfixedtext(Position group, const std::string& text, double x, double y,
                             double angle, std::int16_t origin) override;
  void unpackat(Position group) override;
  std::int32_t getgroupcount(Position group) override;
  Position getgroupheadposition(Position group) override;
  Position getgrouptailposition(Position group) override;
  Position getgroupnextposition(Position group, Position member) override;
  void getgroupattributecount(Position group, std::int32_t& count) override;
  void getgroupattribute(Position group, std::int16_t index, std::string& name,
                         std::string& value) override;
  std::int32_t getgroupattribute2(Position group, const std::string& name,
                                  std::string& value) override;
  Position addgroupattribute(Position group, const std::string& name,
                             const AttributeValue& value) override;
  Position setgroupattribute2(Position group, const std::string& name,
                              const AttributeValue& value) override;

  // ---- Modal state (drawing_host_modal.cpp)
  void setmodalpencolor(std::int16_t red, std::int16_t green, std::int16_t blue) override;
  void setmodalpenwidth(std::int16_t width) override;
  void setmodalpenstyle(std::int16_t style) override;
  void getsysmodallayer(std::int32_t& layer) override;
  bool getlayerdata(std::int32_t layer, std::string& name, std::int16_t& v1, std::int16_t& v2,
                    std::int16_t& v3, std::int16_t& v4, std::int32_t& a, std::int32_t& b) override;
  void setmodallayer(std::int32_t layer) override;
  void setmodalfixedtextsize(double width, double height, double extra1, double extra2) override;
  void setmodalscalabletextsize(double width, double height, std::int16_t extra1,
                                std::int16_t extra2) override;
  void GetScale(std::int32_t& a, std::int32_t& b) override;
  void getmodaldimparameter(double& p1, double& p2, double& p3, double& p4, double& p5) override;
  void setmodaldimparameter(double p1, double p2, double p3, double p4, double p5) override;
  void getmodaldimtextattributeex(bool& flag1, bool& flag2, std::int16_t& code,
                                  double& height) override;
  void setmodaldimtextattributeex(bool flag1, bool flag2, std::int16_t code,
                                  double height) override;
  void loopend() override;
  ObjectModel& Database() override { return *this; }

  // ---- Object model: the two effects beyond the automation calls
  // The same as packs().
  Position groupSelection() override { return packs(); }
  Position addArcDimension(double cx, double cy, double r, double offsetRadius, double startAngle,
                           double endAngle, std::int32_t layer, const Pen& pen) override;

 private:
  // The entity a position names, for the operation `op`; throws StalePosition.
  Handle handleAt(Position position, const char* op) const;
  Entity& entityAt(Position position, const char* op);
  // The entity's shape of the wanted kind; throws HostMisuse on any other kind.
  template <class S>
  S& shapeAt(Position position, const char* op);
  // Retires the entity's position (it gets a fresh one when next needed).
  void retire(Handle handle);
  // Retires the entity's position and gives it a fresh one.
  Position renumber(Handle handle);
  // Retires the positions of an entity and its members, and drops them from the selection.
  void forget(Handle handle);
  // Throw HostMisuse naming the operation when a number is out of the drawing's bounds.
  void requireWithinBounds(const Shape& shape, const char* op) const;
  void requireWithinBounds(std::initializer_list<std::pair<const char*, double>> arguments,
                           const char* op) const;
  // A double attribute value must be finite, as a drawing file can only hold those.
  void requireFinite(const AttributeValue& value, const std::string& name, const char* op) const;
  // A new top-level entity with the modal pen and layer; `op` names the operation.
  Position addEntity(Shape shape, const char* op);
  Position addMember(Position group, Shape shape, const char* op);
  // Throws HostMisuse naming the operation.
  [[noreturn]] void misuse(const char* op, const std::string& what) const;
  // The colour of the components a program gave; one outside 0 to 255 is a misuse of op.
  Color checkedColour(const char* op, std::int16_t red, std::int16_t green, std::int16_t blue) const;
  // The top-level entity nearest to a touched point; nothing within the tolerance.
  std::optional<Handle> pickNearest(const TouchAnswer& answer) const;
  std::vector<Handle> windowSelection(Point corner1, Point corner2) const;
  // Tells the pick index that an entity was added, changed or removed: the top-level
  // entity holding `handle` (itself at the top level) is searched afresh.
  void reshaped(Handle handle);
  // The top-level entities an answer of the user names, or why it names nothing.
  std::optional<Handle> touched(const TouchAnswer& answer, std::string& why) const;
  std::optional<std::vector<Handle>> selected(const SelectionAnswer& answer,
                                              std::string& why) const;
  std::size_t selectionIndex(Position position, const char* op) const;

  Drawing& drawing_;
  UserSide& user_;

  // Positions are handed out in turn from the first one: the handle of each, by its
  // place after the first; 0 once retired.
  HugePageVector<Handle> handles_;
  HandleMap<Position> positions_;  // the live position of a handle
  Position nextPosition_;

  std::vector<Handle> selection_;
  // Where each handle stood in the selection when last looked up; checked against
  // the selection on every use and rebuilt when it no longer holds, so a walk over a
  // large selection stays linear whatever changed the selection in between.
  mutable std::unordered_map<Handle, std::size_t> selectionPlaces_;
  // Members unselected from the front since the places were taken: each moved the
  // others one place forward, so a walk that unselects every member it has handled
  // keeps finding the next one without taking the places again.
  mutable std::size_t removedFromFront_ = 0;
  bool selectionAwaitsUser_ = false;  // after selectstart, until the user answers
  std::int16_t selectionStatus_ = 1;

  std::optional<Point> cursorPoint_;
  std::optional<Point> lastPoint_;  // the last point pick's answer, for perpendicular snaps
  std::vector<PointMark> pointMarks_;
  std::vector<Point> intersections_;
  // A cache over the drawing, kept up to date by reshaped(); searching it is not a
  // change of the host's state.
  mutable PickIndex pickIndex_;
  std::uint64_t revision_ = 0;
};

template <class S>
S& DrawingHost::shapeAt(Position position, const char* op) {
  Entity& entity = entityAt(position, op);
  if (auto* shape = std::get_if<S>(&entity.shape)) return *shape;
  misuse(op, "position " + std::to_string(position) + " is a " + kindName(entity.shape));
}

}  // namespace cad
