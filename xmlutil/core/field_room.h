/*
 * Room for a large field list kept from one read to the next. A form's
 * field list is one block of a few megabytes (a field record is large);
 * freed with the stream it was read into, it leaves so much free memory at
 * the top of the heap that the C library hands it back to the system, and
 * the next read of a form takes it again a page fault at a time. The
 * stream's release keeps the array of the last large list here instead
 * (one block, at most kMostFieldRoom bytes), and the next list of a read
 * starts in it. The room goes back when the last parser handle is freed.
 */
#ifndef QZXML_CORE_FIELD_ROOM_H
#define QZXML_CORE_FIELD_ROOM_H

#include <cstddef>

#include "qzapi_defs.h"

namespace qz::xml {

/* Arrays below this size are freed at once: the allocator keeps them. */
constexpr size_t kLeastFieldRoom = 256 * 1024;
/* Nor is more than this kept: larger blocks are mapped afresh anyway. */
constexpr size_t kMostFieldRoom = 32 * 1024 * 1024;

/* The kept room when it holds at least `wanted` field records: its block
 * (the caller's from now on) and in `records` how many it holds; else
 * null. */
QZFieldInfoStruct *TakeFieldRoom(size_t wanted, size_t *records);

/* Releases a field list whose array the reader made: its fields' members
 * are freed and the array is kept as room (or freed). */
void ReleaseReadFieldList(QZFieldInfoList *list);

/* A parser handle made and freed: the room is kept only while one lives. */
void FieldRoomHandleOpened();
void FieldRoomHandleClosed();

}  // namespace qz::xml

#endif
