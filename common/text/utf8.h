// UTF-8 as the suite's texts are held: checking it, counting its characters.
#pragma once

#include <cstddef>
#include <string_view>

namespace cad {

// The byte-order mark that starts a UTF-8 file a spreadsheet should read as UTF-8
// (without it, one on a Japanese desktop takes the file for CP932).
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The length in bytes of the well-formed UTF-8 character that starts at `at`, or 0
// when the bytes there are not one (a stray continuation byte, a cut or overlong
// sequence, a surrogate, a value above U+10FFFF).
std::size_t validUtf8Length(std::string_view text, std::size_t at);

// Like validUtf8Length, but a byte that starts no well-formed character counts as a
// character of its own (length 1), so that any text can be walked.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at);

// Whether the whole text is well-formed UTF-8.
bool isValidUtf8(std::string_view text);

// The number of characters of a text, counted as utf8SequenceLength walks it.
std::size_t utf8Characters(std::string_view text);

}  // namespace cad
