/*
 * The wrappers of the entry calls: rows of the frame, and the three that
 * work on entry-block lists (the search that leaves its list behind a
 * handle, the read of one block and the release of the list).
 */
#include <cstdlib>

#include "entry_blocks.h"
#include "frame.h"
#include "session_context.h"

QZJNI_BEGIN

using ListSearch = std::tuple<Form, In<QZQualifierStruct>, In<QZEntryListFieldList>, In<QZSortList>>;

QZ_WRAPPER(QZGetEntry, Form, In<QZEntryIdList>, In<QZInternalIdList>, Out<QZFieldValueList>)
QZ_WRAPPER(QZSetEntry, Form, In<QZEntryIdList>, In<QZFieldValueList>, Int, UInt)
QZ_WRAPPER(QZCreateEntry, Form, In<QZFieldValueList>, Out<EntryId>)
QZ_WRAPPER(QZDeleteEntry, Form, In<QZEntryIdList>, UInt)
QZ_WRAPPER(QZCloseNetworkConnections)
QZ_WRAPPER(QZMergeEntry, Form, In<QZFieldValueList>, UInt, Out<EntryId>)
/* The number of matches is always asked for. */
QZ_WRAPPER(QZGetListEntry, Form, In<QZQualifierStruct>, In<QZEntryListFieldList>, In<QZSortList>, UInt, UInt, Bool,
           Out<QZEntryListList>, Out<uint32_t>)
QZ_WRAPPER(QZGetListEntryWithFields, Form, In<QZQualifierStruct>, In<QZEntryListFieldList>, In<QZSortList>, UInt,
           UInt, Bool, Out<QZEntryListFieldValueList>, Out<uint32_t>)
QZ_WRAPPER(QZGetEntryStatistics, Form, In<QZQualifierStruct>, In<QZFieldValueOrArithStruct>, UInt,
           In<QZInternalIdList>, Out<QZStatisticsResultList>)
QZ_WRAPPER(QZGetMultipleEntries, Form, In<QZEntryIdListList>, In<QZInternalIdList>, Out<QZBooleanList>,
           Out<QZFieldValueListList>)
QZ_WRAPPER(QZGetEntryBLOB, Form, In<QZEntryIdList>, UInt, InOut<QZLocStruct>)
QZ_WRAPPER(QZServiceEntry, Form, In<QZEntryIdList>, In<QZFieldValueList>, In<QZInternalIdList>,
           Out<QZFieldValueList>)
QZ_WRAPPER(QZLoadQZQualifierStruct, Form, In<ObjectName>, In<Text>, Out<QZQualifierStruct>)

namespace {

jobject HandleToVariant(uint32_t handle) {
  return toVariant(Ctrl(), static_cast<long long>(static_cast<int32_t>(handle)));
}

}  // namespace

/* Elements 2 to 9 as the search's inputs; the list, the number of rows and
 * the number of matches have no element. Slots 11 to 14: the handle, the
 * rows, the matches and the number of blocks. */
jobject APIQZGetListEntryBlocks(jobject proxy, jobject args) {
  auto *list = static_cast<QZEntryBlockList *>(std::calloc(1, sizeof(QZEntryBlockList)));
  CallFrame frame(proxy, args);
  std::tuple<Form, In<QZQualifierStruct>, In<QZEntryListFieldList>, In<QZSortList>, UInt, UInt, UInt, Bool> params;
  ReadParams(frame, params);
  uint32_t rows = 0;
  uint32_t matches = 0;
  int returnCode = frame.InputRefused()
                       ? QZ_RETURN_ERROR
                       : std::apply(
                             [&](auto &...p) {
                               return QZGetListEntryBlocks(frame.Control(), p.Pass()..., list, &rows, &matches,
                                                           frame.Status());
                             },
                             params);
  uint32_t handle = 0;
  uint32_t blocks = 0;
  if (list != nullptr && returnCode <= 1) {
    blocks = list->numItems;
    handle = gEntryBlockListMap().Add(list, SessionHandleOf(frame.Control()));
  } else {
    FreeQZEntryBlockList(list, 1);
  }
  jobject result = frame.Result(returnCode, 15, [&](ResultSlots &out) {
    WriteParams(frame, out, params);
    out.Set(11, HandleToVariant(handle));
    out.Set(12, toVariant(Ctrl(), rows));
    out.Set(13, toVariant(Ctrl(), matches));
    out.Set(14, toVariant(Ctrl(), blocks));
  });
  ReleaseParams(params);
  return result;
}

/* The list stays locked from the look-up until the block is decoded; a
 * handle the proxy's session did not get passes no list (442). */
jobject APIQZGetEntryBlock(jobject proxy, jobject args) {
  CallFrame frame(proxy, args);
  std::tuple<In<BlockHandle>, UInt, Out<QZEntryListFieldValueList>> params;
  ReadParams(frame, params);
  auto &handle = std::get<0>(params);
  auto &block = std::get<1>(params);
  auto &entries = std::get<2>(params);
  int returnCode = frame.InputRefused()
                       ? QZ_RETURN_ERROR
                       : gEntryBlockListMap().With(static_cast<uint32_t>(handle.local.value), frame.ProxySession(),
                                                   [&](const QZEntryBlockList *list) {
                                                     return QZGetEntryBlock(list, block.local, &entries.local,
                                                                            frame.Status());
                                                   });
  jobject result = frame.Result(returnCode, 6, [&](ResultSlots &out) { WriteParams(frame, out, params); });
  ReleaseParams(params);
  return result;
}

/* No API call: 0 and an empty status list, unless the input is refused
 * (2, and the list stays). */
jobject APIQZFreeEntryBlock(jobject proxy, jobject args) {
  CallFrame frame(proxy, args);
  std::tuple<In<BlockHandle>> params;
  ReadParams(frame, params);
  if (frame.InputRefused()) {
    return frame.Result(QZ_RETURN_ERROR, 4, [](ResultSlots &) {});
  }
  gEntryBlockListMap().Free(static_cast<uint32_t>(std::get<0>(params).local.value), frame.ProxySession());
  return frame.Result(0, 4, [&](ResultSlots &out) { WriteParams(frame, out, params); });
}

QZJNI_END
