// The alignment name record: written on a host and found again by the alignment's
// start point, among groups that are no such record and records of other alignments.
#include "common/records/alignment_name.h"

#include <gtest/gtest.h>

#include "common/host/drawing_host.h"
#include "common/records/clothoid_group.h"
#include "tests/common/host/fake_user.h"

namespace cad {
namespace {

TEST(AlignmentName, WrittenAtTheStartAndFoundThereOnly) {
  for (const std::string version : {"1000", "901"}) {  // 901 reports one attribute more
    SCOPED_TRACE(version);
    Drawing drawing;
    drawing.hostVersion = version;
    host_test::FakeUser user;
    DrawingHost host(drawing, user);
    // Another group at the same point first: a clothoid group, which names nothing.
    writeClothoidGroup(host, std::vector<Point>{{5000, 7000}, {6000, 7000}, {7000, 7010}},
                       {80, 160, 2});
    writeAlignmentName(host, {5000, 7000}, {"本線", "計画線", "proposed"});
    writeAlignmentName(host, {-3000, 0}, {"ランプ", "", ""});

    EXPECT_TRUE(host.selection().empty());
    ASSERT_EQ(3u, drawing.topLevel().size());
    const auto& group = std::get<Group>(drawing.at(drawing.topLevel()[1]).shape);
    EXPECT_EQ((std::vector<Attribute>{{"線形名", std::string("本線")},
                                      {"線形説明", std::string("計画線")},
                                      {"線形状態", std::string("proposed")}}),
              group.attributes);
    ASSERT_EQ(1u, group.members.size());
    const auto& text = std::get<FixedText>(drawing.at(group.members[0]).shape);
    EXPECT_EQ("本線", text.text);
    EXPECT_EQ((Point{5000, 7000}), text.at);
    EXPECT_EQ(2, text.origin);

    EXPECT_EQ((AlignmentNaming{"本線", "計画線", "proposed"}), findAlignmentName(host, {5000.9, 7000}));
    EXPECT_EQ((AlignmentNaming{"ランプ", "", ""}), findAlignmentName(host, {-3000, 0.5}));
    EXPECT_FALSE(findAlignmentName(host, {5001.5, 7000}));  // beyond 1 unit: another start
    EXPECT_FALSE(findAlignmentName(host, {6000, 7000}));
  }
}

}  // namespace
}  // namespace cad
