/*
 * TextConverter holds an iconv descriptor that it opens in the constructor and closes in the
 * destructor; toUtf8 and fromUtf8 each build one converter for a single call. convert resets the
 * shift state and feeds in the whole input, doubling the output buffer whenever iconv reports it
 * full. On any other error it throws ConversionError with the count of input bytes consumed before
 * the failure.
 */
#include "common/text/text_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace cad {

namespace {

iconv_t descriptor(void* cd) { return static_cast<iconv_t>(cd); }

}  // namespace

TextConverter::TextConverter(const std::string& to, const std::string& from)
    : cd_(::iconv_open(to.c_str(), from.c_str())) {
  if (descriptor(cd_) == reinterpret_cast<iconv_t>(-1)) {
    throw ConversionError("the C library cannot convert " + from + " to " + to, 0);
  }
}

TextConverter::~TextConverter() { ::iconv_close(descriptor(cd_)); }

std::string TextConverter::convert(std::string_view text, const char* fault) {
  // Back to the initial state, whatever an earlier text that failed left behind.
  ::iconv(descriptor(cd_), nullptr, nullptr, nullptr, nullptr);
  std::string out;
  // This first guess of room only saves reallocations, since E2BIG grows the buffer.
  out.resize(text.size() * 2 + 16);
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  std::size_t used = 0;
  while (inLeft > 0) {
    char* outPtr = out.data() + used;
    std::size_t outLeft = out.size() - used;
    const std::size_t result = ::iconv(descriptor(cd_), &in, &inLeft, &outPtr, &outLeft);
    // used counts the bytes written so far and survives a resize, because outPtr is rebuilt from
    // it on each pass.
    used = out.size() - outLeft;
    if (result != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    throw ConversionError(fault, text.size() - inLeft);
  }
  out.resize(used);
  return out;
}

std::string toUtf8(std::string_view text, const std::string& from) {
  TextConverter converter("UTF-8", from);
  return converter.convert(text, ("not a text of code page " + from).c_str());
}

std::string fromUtf8(std::string_view utf8, const std::string& to) {
  TextConverter converter(to, "UTF-8");
  return converter.convert(utf8, ("a character that code page " + to + " cannot hold").c_str());
}

bool isAscii(std::string_view text) {
  const char* s = text.data();
  const std::size_t n = text.size();
  std::size_t i = 0;
  // A byte of 0x80 or above has its top bit set, so masking with 0x80 in every byte tests eight
  // bytes at once; memcpy reads the word without needing alignment.
  for (; i + 8 <= n; i += 8) {  // eight bytes at a time
    std::uint64_t word;
    std::memcpy(&word, s + i, 8);
    if ((word & 0x8080808080808080ULL) != 0) return false;
  }
  for (; i < n; ++i) {
    if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
  }
  return true;
}

}  // namespace cad
