// Switches a test to a decimal-comma locale and back: the C locale's numbers (from the
// tests' own locale, compiled into the build tree) and the C++ global locale (a facet
// of its own), so that any number format that followed either would write "1,5".
#pragma once

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>

namespace cad::test {

class DecimalCommaLocale {
 public:
  DecimalCommaLocale() : savedC_(std::setlocale(LC_NUMERIC, nullptr)) {
    // setlocale looks for locales in LOCPATH first.
    const char* path = std::getenv("LOCPATH");
    const std::string savedPath = path != nullptr ? path : "";
    ::setenv("LOCPATH", SUITE_TEST_LOCALE_DIR, 1);
    std::setlocale(LC_NUMERIC, "decimal_comma");
    if (path != nullptr) {
      ::setenv("LOCPATH", savedPath.c_str(), 1);
    } else {
      ::unsetenv("LOCPATH");
    }
    std::locale::global(std::locale(std::locale::classic(), new Comma));
  }
  ~DecimalCommaLocale() {
    std::setlocale(LC_NUMERIC, savedC_.c_str());
    std::locale::global(savedCpp_);
  }
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

  // "1,5,1,5" while both locales are in effect: what printf and a stream write of 1.5.
  static std::string howOneAndAHalfIsWritten() {
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 1.5);
    std::ostringstream streamed;
    streamed << 1.5;
    return std::string(printed) + "," + streamed.str();
  }

 private:
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };

  std::string savedC_;
  std::locale savedCpp_;
};

}  // namespace cad::test
