/*
 * The join of the entry lists that a server of protocol version 9 sends as
 * wire records cut across several replies of one search.
 *
 * A reply's first entry continues the previous reply's last entry when it
 * carries the same entry id; in the continuation the fields already sent
 * carry field id 0. When the gathered entry's leading run of sent fields
 * ends where the continuation's fields begin, that value was cut in two and
 * its parts are joined. The join is refused unless both parts are the same
 * field and the same text type: anything else is not a cut value, and a
 * sent non-text value met again means the replies do not fit together.
 * So does an entry that starts with fields already sent without being the
 * continuation of the last entry gathered (another id, or not the reply's
 * first entry).
 *
 * Every step that can fail (copies, growing arrays, the joined text) runs
 * before anything is moved, so a failure leaves the reply and the gathered
 * list as they were.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "calls/serialized_list.h"
#include "rpc/rpc_state.h"
#include "rpc/xdr/xdr.h"
#include "structs/union_arms.h"
#include "wire/wire_call_entry.h"
#include "wire/wire_value.h"

namespace {

template <class Proc, class T>
void FreeWire(Proc proc, T *record) {
  slxdr_free(GetRPCStatePtr(), reinterpret_cast<XdrProc>(proc), record);
}

bool SameIds(uint32_t countA, const char (*a)[16], uint32_t countB, const char (*b)[16]) {
  if (countA != countB) return false;
  if (countA > 0 && (a == nullptr || b == nullptr)) return false;
  for (uint32_t i = 0; i < countA; ++i) {
    if (std::strncmp(a[i], b[i], 16) != 0) return false;
  }
  return true;
}

/* Field positions of a field value list (none without a list). */
uint32_t Count(const QzFieldValueList *values) {
  return values != nullptr ? values->QzFieldValueList_len : 0;
}

/* Position of the first field with a non-zero id (the count when none). */
uint32_t FirstSent(const QzFieldValueList *values) {
  uint32_t i = 0;
  while (i < Count(values) && values->QzFieldValueList_val[i].fieldId == 0) ++i;
  return i;
}

/* Last position of the leading run of non-zero field ids; 0 when the run
 * is empty or one field long. */
uint32_t LastOfLeadingRun(const QzFieldValueList *values) {
  uint32_t run = 0;
  while (run < Count(values) && values->QzFieldValueList_val[run].fieldId != 0) ++run;
  return run > 1 ? run - 1 : 0;
}

/* How a continuation enters the gathered entry, worked out before anything
 * moves. */
struct Continuation {
  uint32_t from = 0;          /* first reply position moved over */
  char *joined = nullptr;     /* the joined text of a cut value, or null */
  uint32_t joinAt = 0;
};

int PrepareContinuation(QzFieldValueList *gathered, const QzFieldValueList *reply,
                        Continuation *c) {
  c->from = FirstSent(reply);
  if (gathered == nullptr || reply == nullptr) return 0;
  uint32_t i = c->from;
  if (i < Count(reply) && i < Count(gathered) && LastOfLeadingRun(gathered) == i) {
    const QzFieldValueStruct &head = gathered->QzFieldValueList_val[i];
    const QzFieldValueStruct &tail = reply->QzFieldValueList_val[i];
    if (head.fieldId != 0) {
      const char *a = head.value.QzValueStruct_u.charVal;
      const char *b = tail.value.QzValueStruct_u.charVal;
      if (head.fieldId != tail.fieldId || head.value.dataType != tail.value.dataType ||
          !qz::structs::TagHoldsText(qz::structs::kValueUnion, head.value.dataType)) {
        return QZ_MSG_DATA_NOT_DECODED;
      }
      size_t la = a != nullptr ? std::strlen(a) : 0;
      size_t lb = b != nullptr ? std::strlen(b) : 0;
      char *joined = static_cast<char *>(qz::Malloc(la + lb + 1));
      if (joined == nullptr) return QZ_MSG_NO_MEMORY;
      if (la > 0) std::memcpy(joined, a, la);
      if (lb > 0) std::memcpy(joined + la, b, lb);
      joined[la + lb] = '\0';
      c->joined = joined;
      c->joinAt = i;
      c->from = i + 1;
    }
  }
  // The gathered entry takes the continuation's positions: make room.
  uint32_t need = Count(reply);
  if (need > gathered->QzFieldValueList_len) {
    auto *grown = static_cast<QzFieldValueStruct *>(
        qz::Realloc(gathered->QzFieldValueList_val, sizeof(QzFieldValueStruct) * need));
    if (grown == nullptr) {
      std::free(c->joined);
      c->joined = nullptr;
      return QZ_MSG_NO_MEMORY;
    }
    std::memset(grown + gathered->QzFieldValueList_len, 0,
                sizeof(QzFieldValueStruct) * (need - gathered->QzFieldValueList_len));
    gathered->QzFieldValueList_val = grown;
    gathered->QzFieldValueList_len = need;
  }
  return 0;
}

/* Moves the continuation into the gathered entry; cannot fail. */
void ApplyContinuation(QzEntryListFieldValueStruct6 *gathered, QzEntryListFieldValueStruct6 *reply,
                       const Continuation &c) {
  QzFieldValueList *g = gathered->entryValues;
  QzFieldValueList *r = reply->entryValues;
  if (g == nullptr) {
    gathered->entryValues = r;
    reply->entryValues = nullptr;
  } else if (r != nullptr) {
    if (c.joined != nullptr) {
      QzValueStruct &head = g->QzFieldValueList_val[c.joinAt].value;
      std::free(head.QzValueStruct_u.charVal);
      head.QzValueStruct_u.charVal = c.joined;
    }
    for (uint32_t j = c.from; j < r->QzFieldValueList_len; ++j) {
      FreeWire(xdr_QzFieldValueStruct, &g->QzFieldValueList_val[j]);
      g->QzFieldValueList_val[j] = r->QzFieldValueList_val[j];
      std::memset(&r->QzFieldValueList_val[j], 0, sizeof(QzFieldValueStruct));
    }
  }
  // What is left of the continuation (its id, the unsent positions and the
  // second part of a joined text) goes with it.
  FreeWire(xdr_QzEntryListFieldValueStruct6, reply);
}

}  // namespace

bool SameQZEntryIdList(const QZEntryIdList *a, const QZEntryIdList *b) {
  if (a == nullptr || b == nullptr) return false;
  return SameIds(a->numItems, a->entryIdList, b->numItems, b->entryIdList);
}

bool SameQZEntryIdList(const QzEntryIdList *a, const QzEntryIdList *b) {
  if (a == nullptr || b == nullptr) return false;
  return SameIds(a->QzEntryIdList_len, a->QzEntryIdList_val, b->QzEntryIdList_len,
                 b->QzEntryIdList_val);
}

int BuildVersion9EntryList(QzGetListEntryWithFields6Out *reply, QzEntryIdList *lastEntryId,
                           QzEntryListFieldValueList6 *gathered) {
  QzEntryListFieldValueList6 &in = reply->entryList;
  const uint32_t n = in.QzEntryListFieldValueList6_len;
  QzEntryListFieldValueStruct6 *entries = in.QzEntryListFieldValueList6_val;
  // A reply without entries changes nothing (the last entry id stays).
  if (n == 0 || entries == nullptr) {
    std::free(entries);
    in.QzEntryListFieldValueList6_val = nullptr;
    in.QzEntryListFieldValueList6_len = 0;
    return 0;
  }

  // The id of the reply's last entry, kept for the next reply.
  const QzEntryIdList &z = entries[n - 1].entryId;
  QzEntryIdList lastCopy{0, nullptr};
  if (z.QzEntryIdList_len > 0 && z.QzEntryIdList_val != nullptr) {
    lastCopy.QzEntryIdList_val = static_cast<QzEntryIdType *>(
        qz::MemDup(z.QzEntryIdList_val, sizeof(QzEntryIdType) * z.QzEntryIdList_len));
    if (lastCopy.QzEntryIdList_val == nullptr) return QZ_MSG_NO_MEMORY;
    lastCopy.QzEntryIdList_len = z.QzEntryIdList_len;
  }

  const uint32_t s0 = gathered->QzEntryListFieldValueList6_len;
  const bool continuing = s0 > 0 && entries[0].entryId.QzEntryIdList_len > 0 &&
                          SameQZEntryIdList(&entries[0].entryId, lastEntryId);
  // Only a continuation of the last entry gathered starts with fields
  // already sent: anywhere else the reply does not fit the list.
  for (uint32_t j = continuing ? 1 : 0; j < n; ++j) {
    if (FirstSent(entries[j].entryValues) != 0) {
      std::free(lastCopy.QzEntryIdList_val);
      return QZ_MSG_DATA_NOT_DECODED;
    }
  }
  const uint32_t s = continuing ? s0 - 1 : s0;
  const uint64_t total = static_cast<uint64_t>(s) + n;
  if (total > UINT32_MAX || total > SIZE_MAX / sizeof(QzEntryListFieldValueStruct6)) {
    std::free(lastCopy.QzEntryIdList_val);
    return QZ_MSG_NO_MEMORY;
  }
  auto *grown = static_cast<QzEntryListFieldValueStruct6 *>(qz::Realloc(
      gathered->QzEntryListFieldValueList6_val,
      sizeof(QzEntryListFieldValueStruct6) * static_cast<size_t>(total)));
  if (grown == nullptr) {
    std::free(lastCopy.QzEntryIdList_val);
    return QZ_MSG_NO_MEMORY;
  }
  gathered->QzEntryListFieldValueList6_val = grown;

  Continuation c;
  if (continuing) {
    int rc = PrepareContinuation(grown[s].entryValues, entries[0].entryValues, &c);
    if (rc != 0) {
      std::free(lastCopy.QzEntryIdList_val);
      return rc;
    }
  }

  // From here on nothing fails.
  for (uint32_t j = 0; j < n; ++j) {
    if (j == 0 && continuing) {
      ApplyContinuation(&grown[s], &entries[0], c);
    } else {
      grown[s + j] = entries[j];
    }
  }
  gathered->QzEntryListFieldValueList6_len = static_cast<uint32_t>(total);
  std::free(entries);
  in.QzEntryListFieldValueList6_val = nullptr;
  in.QzEntryListFieldValueList6_len = 0;
  std::free(lastEntryId->QzEntryIdList_val);
  *lastEntryId = lastCopy;
  return 0;
}
