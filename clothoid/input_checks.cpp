/*
 * Tests the values read from the dialog against the drawing's rules in a fixed order and returns
 * the message of the first rule broken, or nothing.
 */
#include "clothoid/input_checks.h"

#include "clothoid/messages.h"

namespace quellin {

namespace {

bool AnyNegative(const WidthLineInput& line) {
  return line.drawn && (line.atStart < 0 || line.atEnd < 0);
}

}  // namespace

std::optional<std::string> InputRefusal(const ClothoidInputs& in) {
  const double r1 = in.startRadius;
  const double r = in.endRadius;
  // Zero is tested before negative, so A = 0 with R = -5 gives the zero message; R1 counts only in
  // egg mode.
  if (in.parameter == 0 || r == 0 || (in.eggMode && r1 == 0)) return kZeroParameter;
  if (in.parameter < 0 || r < 0 || (in.eggMode && r1 < 0)) return kNegativeParameter;
  if (in.eggMode && r > r1) return kEggRadiiReversed;
  if (in.step <= 0) return kStepNotPositive;
  if (in.base < 0) return kBaseNegative;
  if (AnyNegative(in.outer) || AnyNegative(in.inner)) return kWidthNegative;
  if (in.eggMode && r1 == r && (in.outer.drawn || in.inner.drawn)) return kEggWidthWithoutLength;
  if (in.tangentArcs && in.inner.drawn &&
      (in.inner.atEnd >= r || (in.eggMode && in.inner.atStart >= r1))) {
    return kInnerWidthTooLarge;
  }
  return std::nullopt;
}

}  // namespace quellin
