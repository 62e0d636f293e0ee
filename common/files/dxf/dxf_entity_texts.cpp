/*
 * Keeps the modelled entities' record texts as one running byte range, cut into blocks of at most
 * 64 KiB (or one longer text), each compressed with zstd once full, and gives a text back by its
 * offset. add appends to the open block, sealing it first when the text would not fit, so no text
 * spans two blocks. finish seals the last block and frees the compression state. text finds a
 * block by binary search on the block starts and decompresses it through a Reader, which holds one
 * block and, after any block is needed twice, keeps every block it opens.
 */
#include "common/files/dxf/dxf_entity_texts.h"

#include <sys/mman.h>
#include <unistd.h>
#include <zstd.h>

#include <algorithm>
#include <stdexcept>

namespace cad::dxf {

namespace {

// Small enough that saving opens little it does not need, large enough to compress well.
constexpr std::size_t kBlock = 64 * 1024;
// zstd's fastest level: DXF text comes out several times smaller (the regular records
// of the benchmark's file 27 times), at a few percent of the time the file takes to read.
constexpr int kLevel = 1;

// Returns a zstd result unchanged when it is a size; when it is an error code, throws with the
// step's name and zstd's own error name.
std::size_t checked(std::size_t result, const char* what) {
  if (ZSTD_isError(result)) throw std::runtime_error(std::string(what) + ": " + ZSTD_getErrorName(result));
  return result;
}

}  // namespace

struct EntityTexts::Compressor {
  ZSTD_CCtx* context = ZSTD_createCCtx();
  std::string scratch;  // room for a block at its worst, used again for every block
  ~Compressor() { ZSTD_freeCCtx(context); }
};

struct EntityTexts::Reader::Context {
  ZSTD_DCtx* context = ZSTD_createDCtx();
  ~Context() { ZSTD_freeDCtx(context); }
};

EntityTexts::EntityTexts() = default;
EntityTexts::~EntityTexts() = default;
EntityTexts::EntityTexts(EntityTexts&&) noexcept = default;
EntityTexts& EntityTexts::operator=(EntityTexts&&) noexcept = default;
EntityTexts::Reader::Reader() = default;
EntityTexts::Reader::~Reader() = default;

// The offset counts every byte added before, sealed or not. Example: with 65,000 bytes open, a
// 1,000-byte text would pass the 65,536 of a block, so the open bytes are sealed first and the
// text starts the next block at openStart_ + 65,000. A text longer than a block gets a block of
// its own.
std::uint64_t EntityTexts::add(std::string_view text) {
  if (!open_.empty() && open_.size() + text.size() > kBlock) seal();
  if (open_.empty()) open_.reserve(std::max(kBlock, text.size()));
  const std::uint64_t at = openStart_ + open_.size();
  open_.append(text);
  return at;
}

void EntityTexts::finish() {
  if (!open_.empty()) seal();
  // Assigning a fresh string releases the open buffer's room, which clear would keep.
  open_ = std::string();
  compressor_.reset();
}

void EntityTexts::seal() {
  if (!compressor_) compressor_ = std::make_unique<Compressor>();
  std::string& scratch = compressor_->scratch;
  // The scratch room only grows, so it is reused for every later block.
  if (scratch.size() < ZSTD_compressBound(open_.size())) scratch.resize(ZSTD_compressBound(open_.size()));
  const std::size_t packed = checked(
      ZSTD_compressCCtx(compressor_->context, scratch.data(), scratch.size(), open_.data(), open_.size(), kLevel),
      "compressing the entities' records");
  // substr copies only the packed bytes, so a block holds none of the scratch room.
  blocks_.push_back(Block{openStart_, static_cast<std::uint32_t>(open_.size()), scratch.substr(0, packed)});
  openStart_ += open_.size();
  open_.clear();
}

std::string_view EntityTexts::text(std::uint64_t at, std::uint32_t length, Reader& reader) const {
  // Offsets at or past openStart_ lie in the open text, which is not compressed yet.
  if (at >= openStart_) return std::string_view(open_).substr(at - openStart_, length);
  // upper_bound finds the first block starting after `at`; the one before it holds the text. The
  // first block starts at 0, so the index cannot fall below zero.
  const auto after = std::upper_bound(blocks_.begin(), blocks_.end(), at,
                                      [](std::uint64_t a, const Block& b) { return a < b.start; });
  const std::size_t index = static_cast<std::size_t>(after - blocks_.begin()) - 1;
  const Block& block = blocks_[index];
  if (!reader.kept_.empty() && !reader.kept_[index].empty()) {
    return std::string_view(reader.kept_[index]).substr(at - block.start, length);
  }
  if (reader.last_ != index) {
    if (!reader.context_) reader.context_ = std::make_unique<Reader::Context>();
    if (reader.opened_.empty()) reader.opened_.resize(blocks_.size());
    // A block opened a second time means the records come out of order. From then on each opened
    // block goes into kept_ instead of text_.
    if (reader.opened_[index] && reader.kept_.empty()) reader.kept_.resize(blocks_.size());
    reader.opened_[index] = true;
    std::string& into = reader.kept_.empty() ? reader.text_ : reader.kept_[index];
    // Cleared before decompressing, so a throw leaves text_ claimed by no block.
    reader.last_ = static_cast<std::size_t>(-1);
    into.resize(block.size);
    const std::size_t size = checked(
        ZSTD_decompressDCtx(reader.context_->context, into.data(), block.size, block.packed.data(), block.packed.size()),
        "reading an entity's record again");
    if (size != block.size) throw std::runtime_error("reading an entity's record again: the block is short");
    if (!reader.kept_.empty()) return std::string_view(into).substr(at - block.start, length);
    reader.last_ = index;
  }
  return std::string_view(reader.text_).substr(at - block.start, length);
}

std::size_t EntityTexts::keptBytes() const {
  std::size_t bytes = open_.size();
  for (const Block& block : blocks_) bytes += block.packed.size();
  return bytes;
}

// Example with 4,096-byte pages: a text at 0x1100 of 0x3000 bytes ends at 0x4100. The whole pages
// inside run from 0x2000 to 0x4000 and are let go, and 0x2F00 is returned. A granule smaller than
// a page is raised to a page.
std::size_t letGo(std::string_view text, std::size_t granule) {
  static const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  granule = std::max(granule, page);
  const auto begin = reinterpret_cast<std::uintptr_t>(text.data());
  const std::uintptr_t first = (begin + granule - 1) / granule * granule;
  const std::uintptr_t last = (begin + text.size()) / granule * granule;
  if (last <= first) return 0;
  // Advice only: where it is refused the memory simply stays.
  madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
  return last - begin;
}

}  // namespace cad::dxf
