/*
 * The room kept for the next large field list (field_room.h): one block
 * under a lock, taken by a reader or replaced by a stream's release.
 */
#include "core/field_room.h"

#include <cstdlib>
#include <mutex>

namespace qz::xml {

namespace {

// Keeps at most one released field array for the next large read, shared by all threads behind one
// lock. ReleaseReadFieldList puts an array in, TakeFieldRoom moves it out to a reader, and the
// handle count decides whether anything may be kept: when the last handle closes, the block is
// freed. Frees of a replaced block happen after the lock is dropped, so other threads do not wait
// for them.
struct FieldRoom {
  std::mutex lock;
  QZFieldInfoStruct *block = nullptr;
  size_t records = 0;
  long handles = 0;  // parser handles alive

  ~FieldRoom() { std::free(block); }
};

FieldRoom &Room() {
  static FieldRoom room;
  return room;
}

}  // namespace

QZFieldInfoStruct *TakeFieldRoom(size_t wanted, size_t *records) {
  FieldRoom &room = Room();
  std::lock_guard<std::mutex> hold(room.lock);
  if (room.block == nullptr || room.records < wanted) return nullptr;
  // The block passes to the caller with its old bytes: the members were freed on release but the
  // records were not zeroed.
  QZFieldInfoStruct *block = room.block;
  *records = room.records;
  room.block = nullptr;
  room.records = 0;
  return block;
}

void ReleaseReadFieldList(QZFieldInfoList *list) {
  if (list == nullptr) return;
  QZFieldInfoStruct *array = list->fieldInfoList;
  size_t count = list->numItems;
  if (array != nullptr) {
    for (size_t i = 0; i < count; ++i) FreeQZFieldInfoStruct(&array[i], 0);
  }
  list->numItems = 0;
  list->fieldInfoList = nullptr;
  if (array == nullptr) return;
  size_t bytes = count * sizeof(QZFieldInfoStruct);
  if (bytes >= kLeastFieldRoom && bytes <= kMostFieldRoom) {
    FieldRoom &room = Room();
    std::unique_lock<std::mutex> hold(room.lock);
    // Only a longer list replaces the kept one: with 500 records kept, a list of 400 is simply
    // freed.
    if (room.handles > 0 && count > room.records) {
      QZFieldInfoStruct *former = room.block;
      room.block = array;
      room.records = count;
      hold.unlock();
      std::free(former);
      return;
    }
  }
  std::free(array);
}

void FieldRoomHandleOpened() {
  FieldRoom &room = Room();
  std::lock_guard<std::mutex> hold(room.lock);
  ++room.handles;
}

void FieldRoomHandleClosed() {
  FieldRoom &room = Room();
  QZFieldInfoStruct *block = nullptr;
  {
    std::lock_guard<std::mutex> hold(room.lock);
    if (--room.handles > 0) return;
    room.handles = 0;
    block = room.block;
    room.block = nullptr;
    room.records = 0;
  }
  std::free(block);
}

}  // namespace qz::xml
