/*
 * The stand-in's search in compressed blocks (procedure 135): the page of
 * matching entries (sorted and paged as the search asks) with all their
 * values, `rowsPerBlock` entries to a block, each block the compressed XDR
 * encoding of an entry list with field values.
 */
#include <cstdlib>
#include <cstring>

#include "qzapi_crypto.h"
#include "standin_procedures.h"
#include "stubs/clntcall/clnt_call.h"
#include "standin.h"
#include "standin_qualify.h"
#include "standin_reads.h"
#include "standin_store.h"

namespace standin {

std::string CompressForWire(const std::string &text) {
  unsigned char *out = nullptr;
  QZULong32 length = 0;
  if (QZCompressMemToMem(-1, reinterpret_cast<const unsigned char *>(text.data()),
                         static_cast<QZULong32>(text.size()), &out, &length) != 0) {
    return std::string();
  }
  std::string bytes(reinterpret_cast<char *>(out), length);
  std::free(out);
  return bytes;
}

namespace {

void FreeEntries(QzEntryListFieldValueList6 *list) {
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzEntryListFieldValueList6), list);
}

/* One block: entries [from, to) of the page, compressed. */
bool Block(const std::vector<StoredEntry> &page, size_t from, size_t to, QzEntryBlockStruct *block) {
  QzEntryListFieldValueList6 list = {};
  list.QzEntryListFieldValueList6_val = static_cast<QzEntryListFieldValueStruct6 *>(
      std::calloc(to - from + 1, sizeof(QzEntryListFieldValueStruct6)));
  size_t i = 0;
  for (const auto &entry : page) {
    if (i >= from && i < to) {
      QzEntryListFieldValueStruct6 &e = list.QzEntryListFieldValueList6_val[list.QzEntryListFieldValueList6_len++];
      auto *one = static_cast<QzEntryIdType *>(std::calloc(1, sizeof(QzEntryIdType)));
      std::strncpy(*one, entry.first.c_str(), sizeof(QzEntryIdType) - 1);
      e.entryId = QzEntryIdList{1, one};
      e.entryValues = static_cast<QzFieldValueList *>(std::calloc(1, sizeof(QzFieldValueList)));
      std::vector<char> bytes = entry.second;
      XdrStream x;
      slxdrmem_create(nullptr, &x, bytes.data(), static_cast<uint32_t>(bytes.size()), XDR_DECODE);
      xdr_QzFieldValueList(&x, e.entryValues);
    }
    ++i;
  }
  unsigned char *packed = nullptr;
  QZULong32 length = 0;
  int rc = XdrAndCompressForGLEWF(&list, &packed, &length);
  FreeEntries(&list);
  if (rc != 0) return false;
  block->entryBlock_val = reinterpret_cast<char *>(packed);
  block->entryBlock_len = length;
  return true;
}

}  // namespace

void ServeBlockCalls(StandIn &server, EntryStore &store, ReadServing &serving) {
  server.Serve(Procedure("qzgetlistentryblocks"), [&store, &serving](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzGetListEntryBlocks12In *>(call.request);
    auto *out = static_cast<QzGetListEntryBlocks12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.masks.push_back(in->mask);
    std::lock_guard<std::mutex> ls(store.lock);
    const auto all = SortedMatches(store, in->schema != nullptr ? in->schema : "", &in->qualifier, in->sortList);
    const auto form = Page(all, in->firstRetrieve, in->maxRetrieve);
    size_t rows = in->rowsPerBlock == 0 ? form.size() : in->rowsPerBlock;
    size_t blocks = form.empty() ? 0 : (form.size() + rows - 1) / rows;
    if (blocks != 0) {
      out->entryBlockList.QzEntryBlockList_val =
          static_cast<QzEntryBlockStruct *>(std::calloc(blocks, sizeof(QzEntryBlockStruct)));
      for (size_t b = 0; b < blocks; ++b) {
        size_t to = std::min(form.size(), (b + 1) * rows);
        if (!Block(form, b * rows, to, &out->entryBlockList.QzEntryBlockList_val[b])) return false;
        ++out->entryBlockList.QzEntryBlockList_len;
      }
    }
    out->numReturnedRows = static_cast<uint32_t>(form.size());
    out->totalNumMatches = static_cast<uint32_t>(all.size()) + serving.blockExtraMatches;
    out->control.done = 1;
    AddInjectedStatus(call, &out->status);
    return true;
  });
}

}  // namespace standin
