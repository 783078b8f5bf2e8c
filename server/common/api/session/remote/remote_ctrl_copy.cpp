/*
 * Owned wire control records: freeing and deep-copying a request header, a
 * deep copy of a wire property list, the reserved property list that the
 * header loaders grow and free, and the release of what the XDR decoder
 * allocated in a reply's control part.
 */
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "qzapi_status.h"
#include "rpc/xdr/xdr.h"
#include "session/remote/remote_call.h"
#include "wire/wire_records.h"

namespace {

constexpr uint32_t kBulkEntryProcedure = 134;

char *DupText(const char *text, bool *failed) {
  if (text == nullptr) return nullptr;
  char *copy = qz::Strdup(text);
  if (copy == nullptr) *failed = true;
  return copy;
}

void FreeLocale(QzLocalizationInfo *info) {
  char **texts[] = {&info->locale,           &info->charSet,          &info->timeZone,
                    &info->customDateFormat, &info->customTimeFormat, &info->separators};
  for (char **text : texts) {
    std::free(*text);
    *text = nullptr;
  }
}

/* Whether the value's one allocation is its text (the kinds CopyValue
 * copies as a text). */
bool TextValue(const QzValueStruct &value) {
  switch (value.dataType) {
    case 4:
    case 5:
    case 10:
    case 42:
    case 43:
      return true;
    default:
      return false;
  }
}

/* Every call's header carries a few text properties: those are freed
 * directly, any other kind by the decoder's free walk of that value. */
void FreePropList(QzPropList *list) {
  if (list->QzPropList_val != nullptr) {
    for (uint32_t i = 0; i < list->QzPropList_len; ++i) {
      QzValueStruct &value = list->QzPropList_val[i].value;
      if (TextValue(value)) {
        std::free(value.QzValueStruct_u.charVal);
      } else {
        slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzValueStruct), &value);
      }
    }
    std::free(list->QzPropList_val);
  }
  list->QzPropList_len = 0;
  list->QzPropList_val = nullptr;
}

template <class T>
T *DupBlock(const T *source, size_t count, bool *failed) {
  if (source == nullptr || count == 0) return nullptr;
  auto *copy = static_cast<T *>(qz::Malloc(count * sizeof(T)));
  if (copy == nullptr) {
    *failed = true;
    return nullptr;
  }
  std::memcpy(copy, source, count * sizeof(T));
  return copy;
}

/* Deep copy of one value; `dest` is empty. 0, 233 (a kind this copy does
 * not know) or 300. On failure `dest` holds nothing allocated. */
int CopyValue(QzValueStruct *dest, const QzValueStruct &src) {
  *dest = src;
  auto &d = dest->QzValueStruct_u;
  const auto &s = src.QzValueStruct_u;
  bool failed = false;
  switch (src.dataType) {
    case 4:
    case 5:
    case 10:
    case 42:
    case 43:  // char, diary, decimal, view, display
      d.charVal = DupText(s.charVal, &failed);
      break;
    case 9:  // bytes
      if (s.byteListVal != nullptr) {
        d.byteListVal = DupBlock(s.byteListVal, 1, &failed);
        if (d.byteListVal != nullptr) {
          d.byteListVal->bytes_val =
              DupBlock(s.byteListVal->bytes_val, s.byteListVal->bytes_len, &failed);
          if (failed) {
            std::free(d.byteListVal);
            d.byteListVal = nullptr;
          }
        }
      }
      break;
    case 41:  // coordinates
      if (s.coordListVal != nullptr) {
        d.coordListVal = DupBlock(s.coordListVal, 1, &failed);
        if (d.coordListVal != nullptr) {
          d.coordListVal->QzCoordList_val =
              DupBlock(s.coordListVal->QzCoordList_val, s.coordListVal->QzCoordList_len, &failed);
          if (failed) {
            std::free(d.coordListVal);
            d.coordListVal = nullptr;
          }
        }
      }
      break;
    case 12: {  // currency
      if (s.currencyVal == nullptr) break;
      const QzCurrencyStruct &from = *s.currencyVal;
      auto *to = static_cast<QzCurrencyStruct *>(qz::Calloc(1, sizeof(QzCurrencyStruct)));
      if (to == nullptr) return 300;
      *to = from;
      to->value = DupText(from.value, &failed);
      to->funcCurrencyList.QzFuncCurrencyList_val =
          DupBlock(from.funcCurrencyList.QzFuncCurrencyList_val,
                   from.funcCurrencyList.QzFuncCurrencyList_len, &failed);
      if (to->funcCurrencyList.QzFuncCurrencyList_val != nullptr) {
        for (uint32_t i = 0; i < from.funcCurrencyList.QzFuncCurrencyList_len; ++i) {
          auto &item = to->funcCurrencyList.QzFuncCurrencyList_val[i];
          item.value = DupText(from.funcCurrencyList.QzFuncCurrencyList_val[i].value, &failed);
        }
      }
      d.currencyVal = to;
      if (failed) {
        slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzValueStruct), dest);
        dest->dataType = 0;
      }
      break;
    }
    case 11:
    case 49:
    case 50:  // attachments: never part of a property list
      std::memset(dest, 0, sizeof *dest);
      return 233;
    default:  // scalars: copied by value
      break;
  }
  if (failed) {
    if (src.dataType != 12) {
      slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzValueStruct), dest);
    }
    std::memset(dest, 0, sizeof *dest);
    return 300;
  }
  return 0;
}

/* The control record at the head of a reply of `stub`, or null when the
 * stub is unknown or its reply has none. */
const QzStubInfo *HeaderedRow(QzStubFn stub, void *reply) {
  if (reply == nullptr) return nullptr;
  const QzStubInfo *row = qz::stubs::FindStub(stub);
  if (row == nullptr || row->noHeader) return nullptr;
  return row;
}

void FreeText(char *&text) {
  std::free(text);
  text = nullptr;
}

/* Frees what decoding allocated in a reply control part, member by member
 * rather than by a second walk of the record's table; the scalars (cache id,
 * the chunk members) stay for the API call. Pointers are left null and the
 * counts beside them zero. The members shared by the layouts of 11 and 12: */
template <class Ctl>
void FreeReplyControlCommon(Ctl *control) {
  QzLocalizationInfo &l = control->localeInfo;
  for (char **text : {&l.locale, &l.charSet, &l.timeZone, &l.customDateFormat,
                      &l.customTimeFormat, &l.separators}) {
    FreeText(*text);
  }
  std::free(control->authString.bytes_val);
  control->authString.bytes_val = nullptr;
  control->authString.bytes_len = 0;
  if (control->reservedPropList.QzPropList_val != nullptr) {
    FreePropList(&control->reservedPropList);
  }
  control->reservedPropList.QzPropList_len = 0;
}

void FreeReplyControl(QzControlStruct11 *control) { FreeReplyControlCommon(control); }

void FreeReplyControl(QzControlStruct12 *control) {
  FreeText(control->user);
  FreeText(control->password);
  FreeText(control->impersonation);
  FreeReplyControlCommon(control);
}

}  // namespace

int CopyQzPropList(QzPropList *dest, const QzPropList *src) {
  if (dest == nullptr || src == nullptr) return 233;
  dest->QzPropList_len = 0;
  dest->QzPropList_val = nullptr;
  if (src->QzPropList_len == 0 || src->QzPropList_val == nullptr) return 0;
  auto *items = static_cast<QzPropStruct *>(qz::Calloc(src->QzPropList_len, sizeof(QzPropStruct)));
  if (items == nullptr) return 300;
  QzPropList built = {0, items};
  for (uint32_t i = 0; i < src->QzPropList_len; ++i) {
    items[i].prop = src->QzPropList_val[i].prop;
    int rc = CopyValue(&items[i].value, src->QzPropList_val[i].value);
    if (rc != 0) {
      FreePropList(&built);
      return rc;
    }
    built.QzPropList_len = i + 1;
  }
  *dest = built;
  return 0;
}

void FreeQzControlStruct12(QzControlStruct12 *wire, int /*ignored*/) {
  if (wire == nullptr) return;
  std::free(wire->user);
  std::free(wire->password);
  std::free(wire->impersonation);
  wire->user = wire->password = wire->impersonation = nullptr;
  FreeLocale(&wire->localeInfo);
  std::free(wire->authString.bytes_val);
  wire->authString.bytes_val = nullptr;
  wire->authString.bytes_len = 0;
  FreePropList(&wire->reservedPropList);
}

int QzCopyControlStruct12(QzControlStruct12 *dest, const QzControlStruct12 *src) {
  if (dest == nullptr || src == nullptr) return 233;
  *dest = *src;
  dest->reservedPropList = {0, nullptr};
  bool failed = false;
  dest->user = DupText(src->user, &failed);
  dest->password = DupText(src->password, &failed);
  dest->impersonation = DupText(src->impersonation, &failed);
  const QzLocalizationInfo &l = src->localeInfo;
  dest->localeInfo.locale = DupText(l.locale, &failed);
  dest->localeInfo.charSet = DupText(l.charSet, &failed);
  dest->localeInfo.timeZone = DupText(l.timeZone, &failed);
  dest->localeInfo.customDateFormat = DupText(l.customDateFormat, &failed);
  dest->localeInfo.customTimeFormat = DupText(l.customTimeFormat, &failed);
  dest->localeInfo.separators = DupText(l.separators, &failed);
  dest->authString.bytes_val =
      DupBlock(src->authString.bytes_val, src->authString.bytes_len, &failed);
  if (dest->authString.bytes_val == nullptr) dest->authString.bytes_len = 0;
  if (failed) {
    FreeQzControlStruct12(dest, 0);
    return QZ_MSG_NO_MEMORY;
  }
  int rc = CopyQzPropList(&dest->reservedPropList, &src->reservedPropList);
  if (rc != 0) FreeQzControlStruct12(dest, 0);
  return rc;
}

int GrowV12ReservedPropList(QZULong32 count, QzControlStruct12 *wire, QZStatusList *status) {
  if (wire == nullptr) return 2;
  QzPropList &list = wire->reservedPropList;
  uint64_t total = static_cast<uint64_t>(list.QzPropList_len) + count;
  void *grown = nullptr;
  if (total <= UINT32_MAX / sizeof(QzPropStruct)) {
    grown = qz::Realloc(list.QzPropList_val, static_cast<size_t>(total) * sizeof(QzPropStruct));
  }
  if (grown == nullptr) {
    if (status != nullptr) QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
    return 2;
  }
  list.QzPropList_val = static_cast<QzPropStruct *>(grown);
  std::memset(list.QzPropList_val + list.QzPropList_len, 0, count * sizeof(QzPropStruct));
  list.QzPropList_len = static_cast<uint32_t>(total);
  return 0;
}

void FreeCtrlStruct12Allocations(QzControlStruct12 *wire) {
  if (wire != nullptr) FreePropList(&wire->reservedPropList);
}

void CleanLocaleInfo11(QzStubFn stub, void *reply) {
  const QzStubInfo *row = HeaderedRow(stub, reply);
  if (row == nullptr) return;
  FreeReplyControl(static_cast<QzControlStruct11 *>(reply));
  if (row->procedure == kBulkEntryProcedure) {
    auto *out = static_cast<QzBulkEntry11Out *>(reply);
    for (uint32_t i = 0; out->results_val != nullptr && i < out->results_len; ++i) {
      // Every kind of result opens with its control part.
      FreeReplyControl(
          reinterpret_cast<QzControlStruct11 *>(&out->results_val[i].QzBulkEntryReturn11_u));
    }
  }
}

void CleanControlStruct12(QzStubFn stub, void *reply) {
  const QzStubInfo *row = HeaderedRow(stub, reply);
  if (row == nullptr) return;
  FreeReplyControl(static_cast<QzControlStruct12 *>(reply));
  if (row->procedure == kBulkEntryProcedure) {
    QzBulkEntryReturnList12 &results = static_cast<QzBulkEntry12Out *>(reply)->results;
    for (uint32_t i = 0;
         results.QzBulkEntryReturnList12_val != nullptr && i < results.QzBulkEntryReturnList12_len;
         ++i) {
      FreeReplyControl(reinterpret_cast<QzControlStruct12 *>(
          &results.QzBulkEntryReturnList12_val[i].QzBulkEntryReturn12_u));
    }
  }
}
