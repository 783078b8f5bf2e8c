/*
 * Record-marking XDR stream: output buffering with fragment headers, end of
 * record with optional batching, input refill and fragment walking, record
 * skipping and raw record reads.
 */
#include "rpc/xdr/xdr_rec.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "rpc/xdr/xdr_log.h"
#include "rpc/xdr/xdr_own.h"
#include "base/qz_alloc.h"

using qz::rpc::XdrGetBE32;
using qz::rpc::XdrLog;
using qz::rpc::XdrPutBE32;

namespace {

constexpr uint32_t kLastFrag = 0x80000000u;

RecordStream *Rs(XdrStream *xdrs) { return static_cast<RecordStream *>(xdrs->priv); }

bool FlushOut(RecordStream *rs, bool last) {
  uint32_t len = static_cast<uint32_t>(rs->outPos - rs->fragHeader - 4);
  XdrPutBE32(rs->fragHeader, len | (last ? kLastFrag : 0u));
  int total = static_cast<int>(rs->outPos - rs->outBase);
  if (rs->writeit(rs->handle, rs->outBase, total) != total) return false;
  rs->fragHeader = rs->outBase;
  rs->outPos = rs->outBase + 4;
  return true;
}

/* Back to the stream's own output region, the held fragments' blocks freed;
 * the next fragment starts at `header` there. */
void ReleaseHeld(RecordStream *rs, char *header) {
  for (uint32_t i = 0; i < rs->heldCount; ++i) {
    if (rs->held[i].bytes != rs->homeBase) std::free(rs->held[i].bytes);
  }
  if (rs->outBase != rs->homeBase) std::free(rs->outBase);
  std::free(rs->held);
  rs->held = nullptr;
  rs->heldCount = rs->heldRoom = 0;
  rs->holding = 0;
  rs->outBase = rs->homeBase;
  rs->outLimit = rs->homeBase + rs->sendSize;
  rs->fragHeader = header;
  rs->outPos = header + 4;
}

/* A full fragment of a held record: kept as it would have been written, and
 * a fresh region of the send size taken for the next one. */
bool HoldOut(RecordStream *rs) {
  if (rs->heldCount == rs->heldRoom) {
    uint32_t room = rs->heldRoom == 0 ? 16 : rs->heldRoom * 2;
    void *grown = room < UINT32_MAX / 2 / sizeof(HeldFragment)
                      ? qz::Realloc(rs->held, room * sizeof(HeldFragment))
                      : nullptr;
    if (grown == nullptr) return false;
    rs->held = static_cast<HeldFragment *>(grown);
    rs->heldRoom = room;
  }
  char *fresh = static_cast<char *>(qz::Malloc(rs->sendSize));
  if (fresh == nullptr) return false;
  XdrPutBE32(rs->fragHeader, static_cast<uint32_t>(rs->outPos - rs->fragHeader - 4));
  rs->held[rs->heldCount++] = {rs->outBase, static_cast<uint32_t>(rs->outPos - rs->outBase)};
  rs->outBase = fresh;
  rs->outLimit = fresh + rs->sendSize;
  rs->fragHeader = fresh;
  rs->outPos = fresh + 4;
  return true;
}

/* The output region is full: its fragment is written, or kept while the
 * record is held. */
bool FragmentFull(RecordStream *rs) {
  if (rs->holding) return HoldOut(rs);
  rs->fragSent = 1;
  return FlushOut(rs, false);
}

/* Writes the held fragments in order, then the last one; the stream is back
 * in its own region whatever happens. */
bool WriteHeld(RecordStream *rs) {
  bool ok = true;
  for (uint32_t i = 0; ok && i < rs->heldCount; ++i) {
    int length = static_cast<int>(rs->held[i].length);
    ok = rs->writeit(rs->handle, rs->held[i].bytes, length) == length;
  }
  ok = ok && FlushOut(rs, true);
  ReleaseHeld(rs, rs->homeBase);
  return ok;
}

bool FillInputBuf(RecordStream *rs) {
  uint32_t offset = static_cast<uint32_t>(rs->inEnd - rs->inBase) & 3u;
  char *where = rs->inBase + offset;
  int n = rs->readit(rs->handle, where, static_cast<int>(rs->recvSize - offset));
  if (n <= 0) return false;
  if (static_cast<uint32_t>(n) > rs->recvSize - offset) return false;
  rs->inPos = where;
  rs->inEnd = where + n;
  return true;
}

bool GetInputBytes(RecordStream *rs, char *addr, uint32_t len) {
  while (len > 0) {
    uint32_t current = static_cast<uint32_t>(rs->inEnd - rs->inPos);
    if (current == 0) {
      if (!FillInputBuf(rs)) return false;
      continue;
    }
    if (current > len) current = len;
    std::memcpy(addr, rs->inPos, current);
    rs->inPos += current;
    addr += current;
    len -= current;
  }
  return true;
}

bool SetInputFragment(RecordStream *rs) {
  if (rs->broken) return false;
  char header[4];
  if (!GetInputBytes(rs, header, 4)) return false;
  uint32_t h = XdrGetBE32(header);
  rs->lastFrag = (h & kLastFrag) != 0;
  rs->fragLeft = h & ~kLastFrag;
  // Empty fragments carry nothing, so a peer sending only those would keep
  // the reader busy for ever; fragments of one record are bounded as well.
  bool empty = rs->fragLeft == 0 && !rs->lastFrag;
  if (++rs->fragCount > kMaxRecordFragments || (empty && ++rs->emptyFrags > kMaxEmptyFragments)) {
    rs->broken = 1;
    rs->fragLeft = 0;
    rs->lastFrag = 1;
    return false;
  }
  return true;
}

// The next fragment header of the record being decoded, counted against
// the record limit: a record claiming more fails at its header, before any
// of its bytes are read.
bool NextFragment(RecordStream *rs) {
  if (!SetInputFragment(rs)) return false;
  rs->recordBytes += rs->fragLeft;
  if (rs->recordLimit != 0 && rs->recordBytes > rs->recordLimit) {
    rs->overLimit = 1;
    return false;
  }
  return true;
}

bool SkipInputBytes(RecordStream *rs, uint32_t count) {
  while (count > 0) {
    uint32_t current = static_cast<uint32_t>(rs->inEnd - rs->inPos);
    if (current == 0) {
      if (!FillInputBuf(rs)) return false;
      continue;
    }
    if (current > count) current = count;
    rs->inPos += current;
    count -= current;
  }
  return true;
}

// Walks to the end of the current record; false when the input fails.
bool SkipToEndOfRecord(RecordStream *rs) {
  while (rs->fragLeft > 0 || !rs->lastFrag) {
    if (!SkipInputBytes(rs, rs->fragLeft)) return false;
    rs->fragLeft = 0;
    if (!rs->lastFrag && !SetInputFragment(rs)) return false;
  }
  return true;
}

XdrBool xdrrec_getbytes(XdrStream *xdrs, char *addr, uint32_t len) {
  RecordStream *rs = Rs(xdrs);
  while (len > 0) {
    if (rs->fragLeft == 0) {
      if (rs->lastFrag) return 0;
      if (!NextFragment(rs)) return 0;
      continue;
    }
    uint32_t current = len < rs->fragLeft ? len : rs->fragLeft;
    if (rs->inPos == rs->inEnd && current >= rs->recvSize) {
      // A long run of bytes with nothing buffered is read straight into
      // place, in as few reads as the data arrives in.
      int n = rs->readit(rs->handle, addr, current > INT_MAX ? INT_MAX : static_cast<int>(current));
      if (n <= 0 || static_cast<uint32_t>(n) > current) return 0;
      current = static_cast<uint32_t>(n);
    } else if (!GetInputBytes(rs, addr, current)) {
      return 0;
    }
    addr += current;
    rs->fragLeft -= current;
    len -= current;
  }
  return 1;
}

// Writes a long run as the copy loop below would (the buffer's fragment,
// then full fragments while more bytes follow them, the rest kept in the
// buffer), but in gathered writes straight from the caller's bytes.
bool PutRunGathered(RecordStream *rs, const char *addr, uint32_t len) {
  constexpr int kPieces = 64;
  const uint32_t unit = rs->sendSize - 4;
  uint32_t room = static_cast<uint32_t>(rs->outLimit - rs->outPos);
  std::memcpy(rs->outPos, addr, room);
  rs->outPos += room;
  addr += room;
  len -= room;
  rs->fragSent = 1;
  XdrPutBE32(rs->fragHeader, static_cast<uint32_t>(rs->outPos - rs->fragHeader - 4));
  iovec iov[kPieces];
  char heads[kPieces / 2][4];
  iov[0].iov_base = rs->outBase;
  iov[0].iov_len = static_cast<size_t>(rs->outPos - rs->outBase);
  int n = 1;
  long total = static_cast<long>(iov[0].iov_len);
  while (len > 0) {
    if (len <= unit || n + 2 > kPieces) {
      if (rs->writev(rs->handle, iov, n) != total) return false;
      n = 0;
      total = 0;
      if (len <= unit) break;
    }
    XdrPutBE32(heads[n / 2], unit);
    iov[n].iov_base = heads[n / 2];
    iov[n].iov_len = 4;
    iov[n + 1].iov_base = const_cast<char *>(addr);
    iov[n + 1].iov_len = unit;
    n += 2;
    total += 4 + static_cast<long>(unit);
    addr += unit;
    len -= unit;
  }
  rs->fragHeader = rs->outBase;
  rs->outPos = rs->outBase + 4;
  std::memcpy(rs->outPos, addr, len);
  rs->outPos += len;
  return true;
}

XdrBool xdrrec_putbytes(XdrStream *xdrs, const char *addr, uint32_t len) {
  RecordStream *rs = Rs(xdrs);
  if (rs->writev != nullptr && !rs->holding &&
      len > static_cast<uint32_t>(rs->outLimit - rs->outPos) + rs->sendSize - 4) {
    return PutRunGathered(rs, addr, len) ? 1 : 0;
  }
  while (len > 0) {
    uint32_t room = static_cast<uint32_t>(rs->outLimit - rs->outPos);
    if (room == 0) {
      if (!FragmentFull(rs)) return 0;
      continue;
    }
    uint32_t current = len < room ? len : room;
    std::memcpy(rs->outPos, addr, current);
    rs->outPos += current;
    addr += current;
    len -= current;
  }
  return 1;
}

XdrBool xdrrec_getint32(XdrStream *xdrs, int32_t *value) {
  RecordStream *rs = Rs(xdrs);
  if (rs->fragLeft >= 4 && rs->inEnd - rs->inPos >= 4) {
    *value = static_cast<int32_t>(XdrGetBE32(rs->inPos));
    rs->inPos += 4;
    rs->fragLeft -= 4;
    return 1;
  }
  char unit[4];
  if (!xdrrec_getbytes(xdrs, unit, 4)) return 0;
  *value = static_cast<int32_t>(XdrGetBE32(unit));
  return 1;
}

XdrBool xdrrec_putint32(XdrStream *xdrs, const int32_t *value) {
  RecordStream *rs = Rs(xdrs);
  if (rs->outLimit - rs->outPos < 4 && !FragmentFull(rs)) return 0;
  XdrPutBE32(rs->outPos, static_cast<uint32_t>(*value));
  rs->outPos += 4;
  return 1;
}

XdrBool xdrrec_getlong(XdrStream *xdrs, long *value) {
  int32_t unit;
  if (!xdrrec_getint32(xdrs, &unit)) return 0;
  *value = static_cast<long>(static_cast<unsigned long>(static_cast<uint32_t>(unit)));
  return 1;
}

XdrBool xdrrec_putlong(XdrStream *xdrs, const long *value) {
  int32_t unit = static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long>(*value)));
  return xdrrec_putint32(xdrs, &unit);
}

// The stream's sockets have no offset: positions are not available.
uint32_t xdrrec_getpos(XdrStream *) { return UINT32_MAX; }
XdrBool xdrrec_setpos(XdrStream *, uint32_t) { return 0; }

char *xdrrec_inline(XdrStream *xdrs, uint32_t len) {
  RecordStream *rs = Rs(xdrs);
  switch (xdrs->op) {
    case XDR_ENCODE:
      if (static_cast<uint32_t>(rs->outLimit - rs->outPos) >= len) {
        char *at = rs->outPos;
        rs->outPos += len;
        return at;
      }
      return nullptr;
    case XDR_DECODE:
      if (len <= rs->fragLeft && static_cast<uint32_t>(rs->inEnd - rs->inPos) >= len) {
        char *at = rs->inPos;
        rs->inPos += len;
        rs->fragLeft -= len;
        return at;
      }
      return nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

namespace qz::rpc {

void XdrRecRelease(XdrStream *xdrs) {
  RecordStream *rs = Rs(xdrs);
  if (rs == nullptr) return;
  ReleaseHeld(rs, rs->homeBase);
  std::free(rs->buffer);
  std::free(rs);
  xdrs->priv = nullptr;
}

const XdrOps kXdrRecOps = {
    xdrrec_getlong, xdrrec_putlong, xdrrec_getbytes, xdrrec_putbytes,  xdrrec_getpos,
    xdrrec_setpos,  xdrrec_inline,  XdrOwnDestroy,   xdrrec_getint32, xdrrec_putint32,
};

const XdrOps *xdrrec_ops() { return &kXdrRecOps; }

}  // namespace qz::rpc

uint32_t fix_buf_size(uint32_t size) {
  if (size < 100) return 4000;
  if (size > 0xFFFFFFFCu) return size & ~3u;
  return (size + 3u) & ~3u;
}

void slxdrrec_create(RPCState *ctx, XdrStream *xdrs, uint32_t sendSize, uint32_t recvSize,
                     void *handle, RecordReadFn readit, RecordWriteFn writeit) {
  xdrs->ops = nullptr;
  xdrs->priv = nullptr;
  xdrs->depth = 0;
  xdrs->walkContext = nullptr;
  sendSize = fix_buf_size(sendSize);
  recvSize = fix_buf_size(recvSize);
  uint64_t total = static_cast<uint64_t>(sendSize) + recvSize + 4;
  RecordStream *rs = nullptr;
  if (total <= static_cast<uint64_t>(INT_MAX)) {
    rs = static_cast<RecordStream *>(qz::Calloc(1, sizeof(RecordStream)));
  }
  if (rs == nullptr) {
    XdrLog(ctx, 3, "xdrrec_create: out of memory");
    return;
  }
  rs->sendSize = sendSize;
  rs->recvSize = recvSize;
  rs->buffer = static_cast<char *>(qz::Malloc(static_cast<size_t>(total)));
  if (rs->buffer == nullptr) {
    XdrLog(ctx, 3, "xdrrec_create: out of memory");
    std::free(rs);
    return;
  }
  char *base = rs->buffer;
  while (reinterpret_cast<uintptr_t>(base) % 4 != 0) ++base;
  rs->outBase = base;
  rs->homeBase = base;
  rs->inBase = base + sendSize;
  xdrs->ops = &qz::rpc::kXdrRecOps;
  xdrs->priv = rs;
  xdrs->ctx = ctx;
  rs->handle = handle;
  rs->readit = readit;
  rs->writeit = writeit;
  rs->fragHeader = rs->outBase;
  rs->outPos = rs->outBase + 4;
  rs->outLimit = rs->outBase + sendSize;
  rs->fragSent = 0;
  rs->readSize = recvSize;
  rs->inPos = rs->inEnd = rs->inBase + recvSize;
  rs->fragLeft = 0;
  rs->lastFrag = 1;
}

XdrBool xdrrec_skiprecord(XdrStream *xdrs) {
  RecordStream *rs = Rs(xdrs);
  // Once the framing was abandoned no record boundary can be found again.
  if (rs->broken || !SkipToEndOfRecord(rs)) return 0;
  rs->lastFrag = 0;
  rs->fragCount = 0;
  rs->emptyFrags = 0;
  rs->recordBytes = 0;
  rs->overLimit = 0;
  return 1;
}

XdrBool xdrrec_eof(XdrStream *xdrs) {
  RecordStream *rs = Rs(xdrs);
  if (rs->broken || !SkipToEndOfRecord(rs)) return 1;
  return rs->inPos == rs->inEnd;
}

XdrBool xdrrec_endofrecord(XdrStream *xdrs, int sendNow) {
  RecordStream *rs = Rs(xdrs);
  if (rs->holding) {
    if (rs->heldCount != 0) return WriteHeld(rs) ? 1 : 0;
    rs->holding = 0;  // all of it still in the stream's own region
  }
  if (sendNow || rs->fragSent || rs->outLimit - rs->outPos <= 4) {
    rs->fragSent = 0;
    return FlushOut(rs, true);
  }
  uint32_t len = static_cast<uint32_t>(rs->outPos - rs->fragHeader - 4);
  XdrPutBE32(rs->fragHeader, len | kLastFrag);
  rs->fragHeader = rs->outPos;
  rs->outPos += 4;
  return 1;
}

namespace qz::rpc {

XdrBool xdrrec_discardrecord(XdrStream *xdrs) {
  RecordStream *rs = Rs(xdrs);
  if (rs->holding) {
    ReleaseHeld(rs, rs->recordStart);
    return 1;
  }
  bool partlySent = rs->fragSent != 0;
  rs->outPos = rs->fragHeader + 4;
  rs->fragSent = 0;
  return partlySent ? 0 : 1;
}

void xdrrec_holdrecord(XdrStream *xdrs) {
  RecordStream *rs = Rs(xdrs);
  rs->holding = 1;
  rs->recordStart = rs->fragHeader;
}

}  // namespace qz::rpc

int xdrrec_readbytes(XdrStream *xdrs, char *buffer, uint32_t length) {
  RecordStream *rs = Rs(xdrs);
  if (length > INT_MAX) length = INT_MAX;
  uint32_t done = 0;
  while (done < length) {
    if (rs->fragLeft == 0) {
      if (rs->lastFrag) break;
      if (!NextFragment(rs)) return -1;
      continue;
    }
    uint32_t want = length - done;
    uint32_t current = want < rs->fragLeft ? want : rs->fragLeft;
    if (!GetInputBytes(rs, buffer + done, current)) return -1;
    rs->fragLeft -= current;
    done += current;
  }
  return static_cast<int>(done);
}
