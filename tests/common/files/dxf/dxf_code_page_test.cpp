// Code pages of DXF files: CP932 in and out exactly (the NEC and IBM extensions that
// Japanese drawings use included), UTF-8 checks and the escapes of DXF texts.
#include "common/files/dxf/dxf_code_page.h"
#include "common/files/dxf/dxf_code_page_guess.h"

#include <gtest/gtest.h>

namespace cad::dxf {
namespace {

struct Cp932Case {
  std::string bytes;
  std::string utf8;
};

// Windows' Shift_JIS: its own choices where it differs from JIS X 0208's Shift_JIS.
const Cp932Case kCp932Cases[] = {
    {"\x87\x75", "㎡"},          // NEC special characters
    {"\x87\x70", "㎝"},
    {"\x87\x40", "①"},
    {"\x87\x54", "Ⅰ"},
    {"\x81\x60", "～"},          // U+FF5E, not the wave dash U+301C
    {"\x81\x7C", "－"},          // U+FF0D
    {"\x81\x5F", "＼"},
    {"\xB1\xB2", "ｱｲ"},          // half-width katakana
    {"\x93\x53\x8B\xD8", "鉄筋"},
    {"\xFA\x40", "ⅰ"},           // IBM extension
    {"A-1 \\", "A-1 \\"},
};

TEST(DxfCodePage, Cp932ComesInAndGoesOutExactly) {
  for (const Cp932Case& c : kCp932Cases) {
    EXPECT_EQ(c.utf8, toUtf8(c.bytes, kCp932)) << c.utf8;
    EXPECT_EQ(c.bytes, fromUtf8(c.utf8, kCp932)) << c.utf8;
  }
}

TEST(DxfCodePage, WhatCp932CannotHoldIsRefusedWhereItStands) {
  try {
    fromUtf8("ab𠮷c", kCp932);
    FAIL() << "no error";
  } catch (const ConversionError& e) {
    EXPECT_EQ(2u, e.offset);
  }
  try {
    toUtf8("ab\x81", kCp932);  // a lead byte without its trail byte
    FAIL() << "no error";
  } catch (const ConversionError& e) {
    EXPECT_EQ(2u, e.offset);
  }
}

TEST(DxfCodePage, NamesOfCodePages) {
  EXPECT_EQ("CP932", iconvNameOf("ANSI_932"));
  EXPECT_EQ("CP932", iconvNameOf("ansi_932"));
  EXPECT_EQ("CP1252", iconvNameOf("ANSI_1252"));
  EXPECT_EQ(std::nullopt, iconvNameOf("ANSI_9999"));
}

TEST(DxfCodePage, FirstInvalidUtf8) {
  const std::pair<std::string, std::size_t> cases[] = {
      {"plain ascii text, long enough for the fast path", std::string::npos},
      {"鉄筋 ㎡ ①", std::string::npos},
      {"ab\x93\x53", 2},               // CP932 bytes
      {"abc\xE9\x89", 3},              // cut short
      {"\xC0\xAF", 0},                 // overlong
      {"x\xED\xA0\x80", 1},            // a surrogate
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(expected, firstInvalidUtf8(text)) << text;
}

TEST(DxfCodePage, EscapesAreDecoded) {
  EXPECT_EQ("㎡ ①", decodeEscapes("\\U+33A1 \\U+2460"));
  EXPECT_EQ("鉄", decodeEscapes("\\M+19353"));
  EXPECT_EQ("\\P kept, \\U+12 too short", decodeEscapes("\\P kept, \\U+12 too short"));
}

}  // namespace
}  // namespace cad::dxf

namespace cad::dxf {
namespace {

// A file that names no code page: the encoding its texts are valid in and read best in.
TEST(DxfCodePage, TheCodePageOfAFileThatNamesNoneIsGuessed) {
  struct Case {
    std::string bytes, taken;
  } cases[] = {
      {"1\n\xC5\xB6\n1\n\xC6\xBC\n", "CP932"},                // ﾅｶ, ﾆｼ: also UTF-8 (Ŷ, Ƽ) and Windows-1252 (Å¶)
      {"2\n\xC4\xDC\xD6\n", "CP1252"},                        // ÄÜÖ: also half-width kana in CP932
      {"2\nTsch\xFCss\n", "CP1252"},                          // valid in Windows-1252 alone
      {"1\n\xE9\x89\x84\xE7\xAD\x8B D13\n", "UTF-8"},         // 鉄筋 in UTF-8
      {"1\nStra\xC3\x9F" "e\n", "UTF-8"},                     // Straße in UTF-8, not StraÃŸe
      {"1\n\x93\x53\x8B\xD8 \x87\x75\n", "CP932"},            // 鉄筋 ㎡ in CP932
      {"1\n\xB1\xB2\xB3 12\n", "CP932"},                      // ｱｲｳ: not UTF-8; kana rather than ±²³
  };
  for (const Case& c : cases) EXPECT_EQ(c.taken, guessCodePage(c.bytes).iconv) << c.bytes;
  EXPECT_NE(std::string::npos, guessCodePage("1\n\xC5\xB6\n").reason.find("\"ﾅｶ\"; as UTF-8 \"Ŷ\""));
}

}  // namespace
}  // namespace cad::dxf
