#include "common/numbers/leading_number.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <system_error>

namespace cad {
namespace {

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Walks the text, skipping the characters Val skips.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) { SkipBlanks(); }
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  void Advance() {
    ++pos_;
    SkipBlanks();
  }
  std::size_t Position() const { return pos_; }
  void Reset(std::size_t pos) { pos_ = pos; }

 private:
  void SkipBlanks() {
    while (!AtEnd() && IsSkipped(text_[pos_])) ++pos_;
  }
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Cap for the exponent digits read: far beyond any double, small enough not to overflow.
constexpr long kExponentCap = 100000;

}  // namespace

double leadingNumber(std::string_view text) {
  Reader in(text);
  bool negative = false;
  if (in.Peek() == '+' || in.Peek() == '-') {
    negative = in.Peek() == '-';
    in.Advance();
  }

  // Mantissa digits without the point, and where the point stood.
  std::string digits;
  long pointShift = 0;  // digits read after the decimal point
  bool seenPoint = false;
  while (true) {
    const char c = in.Peek();
    if (IsDigit(c)) {
      digits += c;
      if (seenPoint) ++pointShift;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
    in.Advance();
  }
  if (digits.empty()) return 0;

  long exponent = 0;
  const char marker = in.Peek();
  if (marker == 'e' || marker == 'E' || marker == 'd' || marker == 'D') {
    const std::size_t before = in.Position();
    in.Advance();
    bool expNegative = false;
    if (in.Peek() == '+' || in.Peek() == '-') {
      expNegative = in.Peek() == '-';
      in.Advance();
    }
    if (IsDigit(in.Peek())) {
      while (IsDigit(in.Peek())) {
        if (exponent < kExponentCap) exponent = exponent * 10 + (in.Peek() - '0');
        in.Advance();
      }
      if (expNegative) exponent = -exponent;
    } else {
      in.Reset(before);  // a marker without digits is not part of the number
    }
  }

  // Strip leading zeros; an all-zero mantissa is 0 whatever the exponent.
  const std::size_t firstNonZero = digits.find_first_not_of('0');
  if (firstNonZero == std::string::npos) return 0;
  digits.erase(0, firstNonZero);
  // Value is 0.<digits> * 10^scale with scale = integer digit count + exponent.
  const long scale = static_cast<long>(digits.size()) - pointShift + exponent;

  const std::string normalized = "0." + digits + "e" + std::to_string(scale);
  double value = 0;
  const auto [end, error] =
      std::from_chars(normalized.data(), normalized.data() + normalized.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    if (scale > 0) throw std::out_of_range("leadingNumber: number too large for a double");
    return 0;  // underflow
  }
  return negative ? -value : value;
}

}  // namespace cad
