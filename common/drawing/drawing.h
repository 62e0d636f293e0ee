// The drawing as it is saved: settings, layers, modal state and the entity tree.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/drawing/entity.h"
#include "common/drawing/foreign_content.h"
#include "common/drawing/handle_map.h"
#include "common/drawing/huge_page_allocator.h"

namespace cad {

struct Layer {
  std::string name;
  std::array<std::int16_t, 4> values{};  // the host's four further layer values
  std::int32_t scaleA = 0;               // a = 0: the layer has no scale of its own
  std::int32_t scaleB = 1;
};

struct DimensionTextAttribute {
  bool flag1 = false;
  bool flag2 = false;
  std::int16_t code = 0;
  double height = 2.5;
};

// Settings that apply to entities created from now on.
struct ModalState {
  Pen pen;
  int layer = 0;
  TextSize fixedText;
  TextSize scalableText{250, 250, 0, 0};
  std::array<double, 5> dimensionParameters{};
  DimensionTextAttribute dimensionText;
};

class Drawing {
 public:
  std::string hostVersion = "1000";  // "900" to "902" report one extra group attribute
  std::int32_t scaleA = 1;           // drawing scale pair: s = a / b drawing units per paper mm
  std::int32_t scaleB = 1;
  std::map<int, Layer> layers;
  ModalState modal;
  // What the file the drawing was read from held beyond this model; null for none.
  std::shared_ptr<const ForeignContent> foreign;

  // Arcs are kept as a CAD program keeps them: add and addToGroup bring both angles
  // into [0, 360), so an arc never sweeps a full turn or more (-30 to 60 is kept as
  // 330 to 60, 10 to 450 as 10 to 90).
  //
  // Adds an entity at the end of the top level. Handle 0 takes the one above every
  // handle given so far or, once that would pass kLargestHandle, the lowest free one.
  Handle add(Entity entity);
  // Adds an entity as the last member of a group.
  Handle addToGroup(Handle group, Entity entity);

  // For readers of large files, which learn an entity's handle and place only once
  // the whole file is read: the entity is made in its final slot (`prepare`, filled
  // through `prepared`) and takes its handle and its place later (`place`: at the end
  // of the top level for group 0, else of the group), as add and addToGroup do. A slot
  // never placed is dropped with the drawing.
  std::uint32_t prepare();
  Entity& prepared(std::uint32_t slot) { return this->slot(slot); }
  Handle place(std::uint32_t slot, Handle group);

  bool contains(Handle handle) const { return slots_.contains(handle); }
  // The entity of a handle; throws std::out_of_range when there is none.
  Entity& at(Handle handle);
  const Entity& at(Handle handle) const;

  // Top-level entities in drawing order.
  const std::vector<Handle>& topLevel() const { return topLevel_; }
  // The group holding an entity, or 0 at the top level.
  Handle parentOf(Handle handle) const;
  // The outermost group holding an entity (the entity itself at the top level).
  Handle topLevelOf(Handle handle) const;

  // Deletes an entity (a group with all its members).
  void remove(Handle handle);
  // Makes a new top-level group of top-level entities, in the given order; it takes
  // the place of the last of them in drawing order.
  Handle pack(const std::vector<Handle>& members, const Pen& pen, int layer);
  // Dissolves a group: its members take its place at its level, its attributes are gone.
  void unpack(Handle group);

  std::size_t size() const { return slots_.size(); }
  // Makes room for this many entities in all, so that adding them moves nothing.
  void reserve(std::size_t entities) {
    slots_.reserve(entities);
    parents_.reserve(entities);
    topLevel_.reserve(entities);
  }
  // The handle the next entity added with handle 0 takes.
  Handle nextHandle() const;
  // Keeps handles up to `last` for content outside the model: new entities get higher ones.
  void reserveHandles(Handle last);

  // Every entity, groups' members after their group, in drawing order.
  std::vector<Handle> allInOrder() const;

 private:
  std::vector<Handle>& siblingsOf(Handle handle);
  Handle claim(Handle requested);
  Handle store(Entity entity);
  // A slot for a new entity: a freed one, else the next one.
  std::uint32_t newSlot();
  // Gives the entity in `index` its handle (its own, or the next free one for 0) and
  // enters it in the handle table.
  Handle enter(std::uint32_t index);

  // Entities live in chunks of a fixed size, each in a slot that keeps its place (so
  // references stay valid as entities are added) and is used again once freed; the
  // handle table finds the slot. One allocation per chunk, none per entity.
  // The first chunk is small, so that a small drawing stays small; each later one
  // fills about one huge page of memory (2 MiB), which a large drawing takes in one
  // page fault instead of 512.
  static constexpr std::size_t kFirstChunk = 1024;
  static constexpr std::size_t kChunk = (std::size_t{2} << 20) / sizeof(Entity);
  static constexpr std::size_t chunkOf(std::uint32_t index) {
    return index < kFirstChunk ? 0 : 1 + (index - kFirstChunk) / kChunk;
  }
  static constexpr std::size_t placeInChunk(std::uint32_t index) {
    return index < kFirstChunk ? index : (index - kFirstChunk) % kChunk;
  }
  static constexpr std::size_t chunkSize(std::size_t chunk) { return chunk == 0 ? kFirstChunk : kChunk; }
  using Chunk = std::vector<Entity, HugePageAllocator<Entity>>;
  // Chunks never grow beyond kChunk, so a slot never moves; a copy keeps that room.
  struct Chunks {
    std::vector<Chunk> list;
    Chunks() = default;
    Chunks(const Chunks& other) : list(other.list) {
      for (std::size_t k = 0; k < list.size(); ++k) list[k].reserve(chunkSize(k));
    }
    Chunks& operator=(const Chunks& other) {
      if (this != &other) *this = Chunks(other);
      return *this;
    }
    Chunks(Chunks&&) noexcept = default;
    Chunks& operator=(Chunks&&) noexcept = default;
  };
  Entity& slot(std::uint32_t index) { return chunks_.list[chunkOf(index)][placeInChunk(index)]; }
  const Entity& slot(std::uint32_t index) const { return chunks_.list[chunkOf(index)][placeInChunk(index)]; }
  // The slot of a handle; throws std::out_of_range when there is none.
  std::uint32_t indexOf(Handle handle) const;
  void release(Handle handle);

  Chunks chunks_;
  std::uint32_t slotsUsed_ = 0;           // slots handed out so far, freed ones included
  std::vector<std::uint32_t> freeSlots_;  // freed slots, to be used again
  HandleMap<std::uint32_t> slots_;
  // By slot: the group holding its entity, 0 at the top level. Apart from the entities,
  // whose slots it would pad by eight bytes.
  HugePageVector<Handle> parents_;
  std::vector<Handle> topLevel_;
  // Above every handle given so far; wider than a handle, so it can pass the largest.
  std::int64_t aboveUsed_ = 1;
  // Where the search for a free handle resumes once aboveUsed_ has passed the largest.
  mutable Handle freeSearch_ = 1;
};

// The drawing's scale factor s = a / b (1 when b is 0).
double drawingScale(const Drawing& drawing);

}  // namespace cad
