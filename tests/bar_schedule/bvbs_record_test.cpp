// BVBS records: the checksum example, a bent bar's geometry block, the fields refused.
#include "bar_schedule/bvbs_record.h"

#include <gtest/gtest.h>

namespace morvik {
namespace {

// The header's fields fill the record in order j, r, i, p, l, n, e, d, g, s; the empty third field
// still gives "@i@", and the v field is written empty.
const BvbsHeader kExample{"P001", "S-12", "", "A1", 4000, 6, 3.976, 13, "SD345", 52};

TEST(BvbsRecord, TheChecksumExampleIsReproducedExactly) {
  // A straight bar's geometry block is one leg with bend 0, "Gl4000@w0@". The checksum 92 follows
  // "C" and is closed by '@'.
  EXPECT_EQ("BF2D@HjP001@rS-12@i@pA1@l4000@n6@e3.976@d13@gSD345@s52@v@Gl4000@w0@C92@",
            BvbsRecord(kExample, {{4000, 0}}));
}

TEST(BvbsRecord, ChecksumIs96LessTheCodeSumModulo32) {
  // The sum runs over the whole record up to and including "C". Empty text sums to 0, so it gives
  // 96, and "A" gives 96 − 1 = 95.
  EXPECT_EQ(92, BvbsChecksum("BF2D@HjP001@rS-12@i@pA1@l4000@n6@e3.976@d13@gSD345@s52@v@Gl4000@w0@C"));
  EXPECT_EQ(96, BvbsChecksum(""));
  EXPECT_EQ(96 - 64 % 32, BvbsChecksum("@"));  // '@' is 64
  EXPECT_EQ(96 - 65 % 32, BvbsChecksum("A"));
}

TEST(BvbsRecord, LegsInWholeMillimetresAndSignedBendsToATenthOfADegree) {
  BvbsHeader header = kExample;
  header.mark = "S4";
  const std::string record =
      BvbsRecord(header, {{1082.84, 45}, {965.685, -45}, {1082.5, -22.54}, {300, 0}});
  const std::string body = "BF2D@HjP001@rS-12@i@pS4@l4000@n6@e3.976@d13@gSD345@s52@v@"
                           "Gl1083@w45@l966@w-45@l1083@w-22.5@l300@w0@C";
  // The checksum is taken from BvbsChecksum rather than written out, so this compares only the leg
  // and bend text.
  EXPECT_EQ(body + std::to_string(BvbsChecksum(body)) + "@", record);
}

TEST(BvbsRecord, FieldsMustBePrintableAsciiWithoutAt) {
  // An empty field is allowed. '@', non-ASCII text and a tab are each refused.
  EXPECT_FALSE(BvbsFieldProblem("S12-3 R").has_value());
  EXPECT_FALSE(BvbsFieldProblem("").has_value());
  EXPECT_TRUE(BvbsFieldProblem("A@1").has_value());
  EXPECT_TRUE(BvbsFieldProblem("あ1").has_value());
  EXPECT_TRUE(BvbsFieldProblem("A\t1").has_value());
}

TEST(BvbsRecord, DefaultMandrelIsFourDiametersUpToD16AndFiveAbove) {
  // 4 × 16 = 64 is the last four-diameter case; 19 gives 5 × 19 = 95.
  EXPECT_EQ(40, DefaultMandrel(10));
  EXPECT_EQ(52, DefaultMandrel(13));
  EXPECT_EQ(64, DefaultMandrel(16));
  EXPECT_EQ(95, DefaultMandrel(19));
  EXPECT_EQ(255, DefaultMandrel(51));
}

}  // namespace
}  // namespace morvik
