/*
 * The get-multiple calls: each call is a table of its outputs, one row per
 * parameter list, giving the list's request-mask bit, how the reply's member
 * becomes the caller's list (take) and the result-log lines of item i
 * (print). An OutputTable binds the rows to the caller's lists, and every
 * step over the outputs (clearing, the mask, the hand-over, the log) walks
 * it. The rows are made with the QZ_MULTI_* macros, which name each output
 * once.
 *
 * GetMultiple is the whole call for definitions named in a list and changed
 * since a time (filters, escalations, active links, character menus):
 * control and name list checked, the command log, the request of names,
 * time and mask, the exist and name lists, then the table's outputs.
 */
#ifndef QZ_CALLS_GET_MULTIPLE_H
#define QZ_CALLS_GET_MULTIPLE_H

#include <cstddef>
#include <cstdint>

#include "calls/call_frame.h"
#include "calls/def_shape.h"
#include "qzapi_calls.h"
#include "qzapi_validate.h"
#include "session/reslog.h"
#include "wire/wire_records.h"

namespace qz::calls {

template <class Reply>
struct MultipleOutput {
  uint32_t maskBit;
  /* Empties the caller's list. */
  void (*clear)(void *out);
  /* Hands the reply's member to the caller's list (never called for a null
   * list). */
  void (*take)(Reply *reply, void *out, QZStatusList *status);
  /* Writes the result-log lines of item i when the list holds it. */
  void (*print)(const void *out, uint32_t i);
};

template <class List>
void ClearList(void *out) {
  *static_cast<List *>(out) = List{};
}

template <class List>
const List &ListAt(const void *out) {
  return *static_cast<const List *>(out);
}

/* A call's output table bound to the caller's lists (`outs[k]` is the list
 * of row k, or null when not asked for): every step over the outputs walks
 * the table, so each output is named once, in its row. */
template <class Reply, size_t N>
class OutputTable {
 public:
  OutputTable(const MultipleOutput<Reply> (&rows)[N], void *const (&outs)[N]) : rows_(rows), outs_(outs) {}

  /* Empties every list asked for. */
  void Clear() const {
    for (size_t k = 0; k < N; ++k) {
      if (outs_[k] != nullptr) rows_[k].clear(outs_[k]);
    }
  }
  /* The request-mask bits of the lists asked for. */
  uint32_t Mask() const {
    uint32_t mask = 0;
    for (size_t k = 0; k < N; ++k) {
      if (outs_[k] != nullptr) mask |= rows_[k].maskBit;
    }
    return mask;
  }
  /* Hands the reply's members to the lists asked for, in table order. */
  void Take(Reply *reply, QZStatusList *status) const {
    for (size_t k = 0; k < N; ++k) {
      if (outs_[k] != nullptr) rows_[k].take(reply, outs_[k], status);
    }
  }
  /* The result-log lines of item i, in table order. */
  void Print(uint32_t i) const {
    for (size_t k = 0; k < N; ++k) {
      if (outs_[k] != nullptr) rows_[k].print(outs_[k], i);
    }
  }

 private:
  const MultipleOutput<Reply> (&rows_)[N];
  void *const (&outs_)[N];
};

/* What differs between the calls besides their outputs. */
struct MultipleShape {
  CallId id;
  void (*log)(QZTimestamp changedSince, const QZNameList *nameList);
  const char *nameLabel; /* result log: the label of each object's name */
  /* Active links: the reply's header is taken before the outputs, and the
   * cache id is kept under server code 1 (the call goes over code 2). */
  bool headerFirst;
  int cacheIdCode; /* -1: the call's own code */
};

/* The exist list and the name list come first in every such call; `outs`
 * holds the caller's remaining lists in the order of `rows`. */
template <class Reply, size_t N>
int GetMultiple(const MultipleShape &shape, const MultipleOutput<Reply> (&rows)[N], QZControlStruct *control,
                QZTimestamp changedSince, QZNameList *nameList, QZBooleanList *existList,
                QZNameList *objectNameList, void *const (&outs)[N], QZStatusList *status) {
  const OutputTable<Reply, N> table(rows, outs);
  if (existList != nullptr) *existList = QZBooleanList{};
  if (objectNameList != nullptr) *objectNameList = QZNameList{};
  table.Clear();
  CallFrame f(shape.id, control, status);
  if (!f.Start()) return f.Result();
  f.KeepTransactionHandle();
  if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
  if (nameList != nullptr && nameList->numItems != 0 && !f.Check(ValidateQZNameList(nameList, 1, status)))
    return f.Result();
  if (f.Recording()) shape.log(changedSince, nameList);
  QzNameListAndTime12In request = {};
  if (!f.LoadHeader(&request.control)) return f.Result();
  if (nameList != nullptr && nameList->numItems != 0) {
    request.nameList.QzNameList8_len = nameList->numItems;
    request.nameList.QzNameList8_val = reinterpret_cast<QzNameType8 *>(nameList->nameList);
  }
  request.changedSince = changedSince;
  request.mask = (existList != nullptr ? 0x1u : 0u) | (objectNameList != nullptr ? 0x2u : 0u) | table.Mask();
  auto *reply = f.template Call<Reply>(&request);
  if (reply == nullptr) return f.End();
  if (shape.headerFirst) f.TakeReplyHeader(reply->control);
  MoveList(&reply->existList, existList);
  MoveList(&reply->nameList, objectNameList);
  table.Take(reply, status);
  if (shape.cacheIdCode >= 0) f.SaveCacheIdUnder(static_cast<QZULong32>(shape.cacheIdCode));
  f.Finish(reply->control, &reply->status);
  return f.End(existList != nullptr, [&] {
    PrintMultipleObjects(
        shape.nameLabel, existList, [&](uint32_t i) { return NameAt(objectNameList, i); },
        [&](uint32_t i) { table.Print(i); });
  });
}

}  // namespace qz::calls

/* Rows of a get-multiple table. `Reply` is the reply record, `member` its
 * list, `List` the caller's list type and `items` its array member; `print`
 * is a statement over `item` (the caller's item i). */
#define QZ_MULTI_ROW(Reply, bit, List, items, takeStatement, printStatement)                        \
  {bit, qz::calls::ClearList<List>,                                                                 \
   [](Reply *reply, void *outVoid, QZStatusList *status) {                                          \
     List *out = static_cast<List *>(outVoid);                                                      \
     (void)reply, (void)out, (void)status;                                                          \
     takeStatement;                                                                                 \
   },                                                                                               \
   [](const void *outVoid, uint32_t i) {                                                            \
     const List &list = qz::calls::ListAt<List>(outVoid);                                           \
     if (i >= list.numItems) return;                                                                \
     const auto &item = list.items[i];                                                              \
     (void)item;                                                                                    \
     printStatement;                                                                                \
   }}
/* A list handed over as it is. */
#define QZ_MULTI_MOVE(Reply, bit, member, List, items, printStatement) \
  QZ_MULTI_ROW(Reply, bit, List, items, qz::calls::MoveList(&reply->member, out), printStatement)
/* A list converted by `convert(wire, api)`, which returns 0 or a message. */
#define QZ_MULTI_CONVERT(Reply, bit, member, List, items, convert, printStatement) \
  QZ_MULTI_ROW(Reply, bit, List, items, qz::calls::ReportConversion(convert(reply->member, out), status), \
               printStatement)
/* A list of counted texts. */
#define QZ_MULTI_TEXTS(Reply, bit, member, List, items, printStatement) \
  QZ_MULTI_ROW(Reply, bit, List, items, qz::calls::TakeTextList(&reply->member, out, status), printStatement)

#endif
