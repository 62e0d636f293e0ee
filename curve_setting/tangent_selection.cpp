#include "curve_setting/tangent_selection.h"

#include "common/host/host_errors.h"
#include "common/host/message_box.h"
#include "curve_setting/messages.h"
#include "curve_setting/notice.h"

namespace torvane {

namespace {

struct PickedLine {
  cad::Position id = 0;
  cad::Line line;
};

// Touches an element and asks whether it is the one meant; on No unselects it and
// touches again.
cad::Position TouchConfirmed(cad::HostConnection& host, cad::UserSide& user, const char* prompt) {
  for (;;) {
    host.app.setmessage(prompt);
    const cad::Position id = host.doc.gettouchprimitive();
    if (cad::askYesNo(user, kConfirmElement)) return id;
    host.doc.selectat(id, false);
  }
}

cad::Line ReadLine(cad::Document& doc, cad::Position id) {
  cad::Line line;
  doc.getline(id, line.p1.x, line.p1.y, line.p2.x, line.p2.y);
  return line;
}

// "中止しますか": Yes clears the selection and ends the program.
void OfferToStop(cad::HostConnection& host, cad::UserSide& user) {
  if (!cad::askYesNo(user, kAskStop)) return;
  host.doc.selectall(false);
  throw cad::EndProgram{0};
}

PickedLine PickLine1(cad::HostConnection& host, cad::UserSide& user) {
  for (;;) {
    const cad::Position id = TouchConfirmed(host, user, kPromptLine1);
    if (host.doc.getkind(id) != cad::kKindLine) {
      ShowNotice(user, kNotALine);
      continue;
    }
    const cad::Line line = ReadLine(host.doc, id);
    if (line.p1 == line.p2) {
      ShowNotice(user, kZeroLengthLine);
      continue;
    }
    return {id, line};
  }
}

}  // namespace

TangentGeometry PickTangents(cad::HostConnection& host, cad::UserSide& user) {
  cad::Document& doc = host.doc;
  doc.selectall(false);
  const PickedLine first = PickLine1(host, user);

  for (;;) {
    const cad::Position id = TouchConfirmed(host, user, kPromptLine2);
    if (doc.getkind(id) != cad::kKindLine) {
      ShowNotice(user, kNotALine);
      OfferToStop(host, user);
      continue;
    }
    // Ids are compared, so only picking the very same element twice is refused here.
    if (id == first.id) {
      ShowNotice(user, kSameLine);
      OfferToStop(host, user);
      continue;
    }
    // Fresh copies are taken on each pass because Orient may reverse them, and a refused pass must
    // start again from the line as first picked.
    cad::Line line1 = first.line;
    cad::Line line2 = ReadLine(doc, id);
    if (line2.p1 == line2.p2) {
      ShowNotice(user, kZeroLengthLine);
      OfferToStop(host, user);
      continue;
    }
    const std::optional<Orientation> shared = FindSharedEnd(line1, line2);
    if (!shared) {
      ShowNotice(user, kNotContinuous);
      doc.selectat(id, false);
      OfferToStop(host, user);
      continue;
    }
    Orient(*shared, line1, line2);

    TangentGeometry g;
    g.line1Id = first.id;
    g.line2Id = id;
    g.line1Start = line1.p1;
    g.line1End = line1.p2;
    g.line2Start = line2.p1;
    g.line2End = line2.p2;
    ComputeAngles(g);
    // Equal directions mean IA = 0, while DoublesBack catches a reversed direction or an IA of
    // 180°; the box names which of the two it is.
    if (g.dir1 == g.dir2 || DoublesBack(line1, g.dir2, g.ia)) {
      cad::msgBox(user, g.dir1 == g.dir2 ? kIaZero : kIaStraightBack, cad::kOkOnly);
      OfferToStop(host, user);
      doc.selectat(id, false);
      continue;
    }
    doc.selectall(false);
    return g;
  }
}

}  // namespace torvane
