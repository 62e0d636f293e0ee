// The records of the modelled entities as the file had them, kept compressed: they
// are read again only when the drawing is saved (an entity the program left alone is
// written back from its record), and they are most of a file's bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cad::dxf {

class EntityTexts {
 public:
  EntityTexts();
  ~EntityTexts();
  EntityTexts(EntityTexts&&) noexcept;
  EntityTexts& operator=(EntityTexts&&) noexcept;

  // Keeps a record's text; returns where to find it again.
  std::uint64_t add(std::string_view text);
  // Compresses what is added but not compressed yet; called once the last is added.
  void finish();

  // Opens blocks for reading. Records are mostly read in the order they were added, so
  // a reader holds the block it opened last; once it has to open a block a second time
  // (the records are read in another order) it keeps every block it opens from then on,
  // so that no block is opened more than twice. A reader serves one EntityTexts.
  class Reader {
   public:
    Reader();
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

   private:
    friend class EntityTexts;
    struct Context;
    std::unique_ptr<Context> context_;
    std::size_t last_ = static_cast<std::size_t>(-1);  // the block in `text_`
    std::string text_;
    std::vector<bool> opened_;      // by block
    std::vector<std::string> kept_;  // by block, once blocks are read out of order
  };
  // The text added at `at`, of `length` bytes; valid until the reader opens another
  // block (a text never spans two), or while the reader lives once it keeps blocks.
  std::string_view text(std::uint64_t at, std::uint32_t length, Reader& reader) const;

  // Bytes kept, compressed and not yet compressed.
  std::size_t keptBytes() const;

 private:
  struct Block {
    std::uint64_t start = 0;  // where its first text was added
    std::uint32_t size = 0;   // its texts' bytes
    std::string packed;
  };
  void seal();

  std::vector<Block> blocks_;
  std::string open_;  // texts added since the last block was sealed
  std::uint64_t openStart_ = 0;
  struct Compressor;
  std::unique_ptr<Compressor> compressor_;
};

// Gives the memory of `text` back to the system in whole granules (rounded up to whole
// pages; a block on huge pages is let go of in whole huge pages, which the system then
// need not split), for bytes of a buffer the caller owns that nothing reads again:
// they read as zeros afterwards. Returns how many of its first bytes lie before the end
// of what was let go (0 for nothing).
std::size_t letGo(std::string_view text, std::size_t granule = 0);
inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace cad::dxf
