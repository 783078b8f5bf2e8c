/*
 * Creating and changing several fields of a form in one call. The caller
 * hands parallel lists (entry i for field i); the request carries per-field
 * arrays of N entries built here, released by the Clean routines on every
 * path once the host has answered or the call has failed.
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "qzi_frame.h"
#include "definition_shape.h"
#include "qzapi_status.h"
#include "reply_moves.h"
#include "runtime/codeset.h"
#include "wire/value_bridge.h"
#include "wire/wire_call_bulk.h"

using namespace qzi;

static_assert(sizeof(QZStatusList) == sizeof(QzStatusList6) && sizeof(QZStatusStruct) == sizeof(QzStatusStruct6),
              "status layouts");
static_assert(sizeof(QZFieldMappingList) == sizeof(QzFieldMappingList10), "mapping list layout");

namespace {

/* A per-field list's count: null lists count as empty. */
template <typename List>
QZULong32 Count(const List *list) {
  return list != nullptr ? list->numItems : 0;
}
/* Null, or exactly N entries. */
template <typename List>
bool ExactlyOrNull(const List *list, QZULong32 n) {
  return list == nullptr || list->numItems == n;
}
/* Null, empty, or exactly N entries. */
template <typename List>
bool FitsOrEmpty(const List *list, QZULong32 n) {
  return Count(list) == 0 || list->numItems == n;
}

/* An array of N zeroed entries for a per-field list of the request. */
template <typename T>
T *Entries(QZULong32 n) {
  return static_cast<T *>(qz::Calloc(n, sizeof(T)));
}

/* A name cut to 254 bytes of whole characters (zero when absent). */
void CutName(char *to, const char *from) {
  if (from == nullptr) return;
  mbstrncpy(to, from, QZ_MAX_NAME_SIZE);
  to[QZ_MAX_NAME_SIZE] = '\0';
}

/* A counted text of the request: length with its terminator and the
 * caller's text. */
QzTextString CountedText(const char *text) { return {static_cast<uint32_t>(std::strlen(text) + 1), const_cast<char *>(text)}; }

void FreeValues(QzValueList *values) {
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzValueList), values);
  *values = QzValueList{};
}

void FreePermissions(QzPermissionListList *lists) {
  for (uint32_t i = 0; i < lists->QzPermissionListList_len; ++i) {
    FreeQZPermissionList(reinterpret_cast<QZPermissionList *>(&lists->QzPermissionListList_val[i]), QZ_FALSE);
  }
  std::free(lists->QzPermissionListList_val);
  *lists = QzPermissionListList{};
}

/* The per-field arrays a multiple-field request holds; the nested parts of
 * limits and display instances belong to the call's RequestCopies, the
 * field-id and unsigned lists to its copies as well, the mappings and
 * set-field options to the caller. */
void CleanCreateMultipleFieldsParmIn(QzCreateMultipleFields14In *r) {
  std::free(r->fieldNameList.QzNameList8_val);
  std::free(r->helpTextList.QzTextStringList_val);
  std::free(r->ownerList.QzAccessNameList_val);
  std::free(r->changeDiaryList.QzTextStringList_val);
  FreeValues(&r->defaultValList);
  FreePermissions(&r->permissionList);
  std::free(r->limitList.QzFieldLimitList14_val);
  std::free(r->dInstanceListList.QzDisplayInstanceListList_val);
  r->fieldNameList = QzNameList8{};
  r->helpTextList = QzTextStringList{};
  r->ownerList = QzAccessNameList{};
  r->changeDiaryList = QzTextStringList{};
  r->limitList = QzFieldLimitList14{};
  r->dInstanceListList = QzDisplayInstanceListList{};
}

void CleanSetMultipleFieldsParmIn(QzSetMultipleFields14In *r) {
  std::free(r->fieldNameList.QzNameList8_val);
  std::free(r->maskList.QzUnsignedIntList_val);
  std::free(r->fieldMapList.QzFieldMappingList10_val);
  std::free(r->optionList.QzUnsignedIntList_val);
  std::free(r->createModeList.QzUnsignedIntList_val);
  std::free(r->fieldOptionList.QzUnsignedIntList_val);
  std::free(r->helpTextList.QzTextStringList_val);
  std::free(r->ownerList.QzAccessNameList_val);
  std::free(r->changeDiaryList.QzTextStringList_val);
  FreeValues(&r->defaultValList);
  FreePermissions(&r->permissionList);
  std::free(r->limitList.QzFieldLimitList14_val);
  std::free(r->dInstanceListList.QzDisplayInstanceListList_val);
  std::memset(static_cast<void *>(&r->fieldNameList), 0,
              offsetof(QzSetMultipleFields14In, setFieldOptionList) - offsetof(QzSetMultipleFields14In, fieldNameList));
}

/* Releases the request's arrays when the call leaves. */
template <typename Request, void (*Clean)(Request *)>
struct Cleaner {
  Request *request;
  ~Cleaner() { Clean(request); }
};

/* Allocates the N entries of a request list when the caller's list is
 * non-empty; false when memory ran out. */
template <typename T>
bool Allocate(QZULong32 callerCount, QZULong32 n, uint32_t *length, T **array) {
  if (callerCount == 0) return true;
  *array = Entries<T>(n);
  if (*array == nullptr) return false;
  *length = static_cast<uint32_t>(n);
  return true;
}

/* A failed deep copy of field i's entry: the copy's result as message. */
int CopyFailed(Frame &f, int rc) { return f.Error(rc != 0 ? rc : QZ_MSG_NO_MEMORY, nullptr); }

}  // namespace

extern "C" QZI_EXPORT int QZICreateMultipleFields(
    QZIControlStruct *control, const char *schema, QZInternalIdList *fieldIdList,
    const QZBooleanList *reservedIdOKList, const QZNamePtrList *fieldNameList, const QZFieldMappingList *fieldMapList,
    const QZUnsignedIntList *dataTypeList, const QZUnsignedIntList *optionList, const QZUnsignedIntList *createModeList,
    const QZUnsignedIntList *fieldOptionList, const QZValuePtrList *defaultValList,
    const QZPermissionListPtrList *permissionListList, const QZFieldLimitPtrList *limitList,
    const QZDisplayInstanceListPtrList *dInstanceListList, const QZTextStringList *helpTextList,
    const QZAccessNamePtrList *ownerList, const QZTextStringList *changeDiaryList, QZStatusList *status) {
  Frame f(CallId::QZICreateMultipleFields, status);
  if (!f.Open(true)) return f.Result();
  if (fieldIdList == nullptr || fieldIdList->numItems == 0 || fieldIdList->internalIdList == nullptr) {
    return f.Error(QZ_MSG_VUI_ID_MISSING, nullptr);
  }
  const QZULong32 n = fieldIdList->numItems;
  const QZInternalId *ids = fieldIdList->internalIdList;
  if (!ExactlyOrNull(reservedIdOKList, n) || !ExactlyOrNull(dataTypeList, n) || !ExactlyOrNull(optionList, n) ||
      !ExactlyOrNull(createModeList, n) || !ExactlyOrNull(fieldOptionList, n) || !FitsOrEmpty(fieldNameList, n) ||
      !FitsOrEmpty(fieldMapList, n) || !FitsOrEmpty(defaultValList, n) || !FitsOrEmpty(permissionListList, n) ||
      !FitsOrEmpty(limitList, n) || !FitsOrEmpty(dInstanceListList, n) || !FitsOrEmpty(helpTextList, n) ||
      !FitsOrEmpty(ownerList, n) || !FitsOrEmpty(changeDiaryList, n)) {
    return f.Error(QZ_MSG_LIST_LENGTH_MISMATCH, nullptr);
  }
  if (reservedIdOKList == nullptr) return f.Error(QZ_MSG_RESERVED_LIST_MISSING, nullptr);
  /* Each of the value lists: missing, or a value out of range at field i
   * (the message then names the field). */
  struct Check {
    const QZUnsignedIntList *list;
    int message;
    bool (*valid)(QZULong32);
  } const checks[] = {
      {dataTypeList, QZ_MSG_BAD_DATA_TYPE, [](QZULong32 v) { return v >= QZ_DATA_TYPE_INTEGER && v <= 43; }},
      {optionList, QZ_MSG_OPTION_OUT_OF_RANGE, [](QZULong32 v) { return v >= 1 && v <= 4; }},
      {createModeList, QZ_MSG_CREATE_MODE_INVALID, [](QZULong32 v) { return v == 1 || v == 2; }},
      {fieldOptionList, QZ_MSG_OPTION_OUT_OF_RANGE, nullptr},
  };
  for (const Check &c : checks) {
    if (c.list == nullptr || (n != 0 && c.list->unsignedIntList == nullptr)) return f.Error(c.message, nullptr);
    if (c.valid == nullptr) continue;
    for (QZULong32 i = 0; i < n; ++i) {
      if (!c.valid(c.list->unsignedIntList[i])) {
        return QZAddErrorMessageId(status, QZ_MESSAGE_TYPE_ERROR, c.message, ids[i]);
      }
    }
  }
  QzCreateMultipleFields14In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  Cleaner<QzCreateMultipleFields14In, CleanCreateMultipleFieldsParmIn> cleaner{&request};
  request.schema = TextOrEmpty(schema);
  if (!copies.List(fieldIdList, &request.fieldIdList, CopyQZInternalIdList, FreeQZInternalIdList) ||
      !copies.List(reservedIdOKList, &request.reservedIdOKList, CopyQZBooleanList, FreeQZBooleanList) ||
      !copies.List(dataTypeList, &request.dataTypeList, CopyQZUnsignedIntList, FreeQZUnsignedIntList) ||
      !copies.List(optionList, &request.optionList, CopyQZUnsignedIntList, FreeQZUnsignedIntList) ||
      !copies.List(createModeList, &request.createModeList, CopyQZUnsignedIntList, FreeQZUnsignedIntList) ||
      !copies.List(fieldOptionList, &request.fieldOptionList, CopyQZUnsignedIntList, FreeQZUnsignedIntList)) {
    return f.Error(QZ_COPY_NO_MEMORY, nullptr);
  }
  if (!Allocate(Count(fieldNameList), n, &request.fieldNameList.QzNameList8_len, &request.fieldNameList.QzNameList8_val)) {
    return f.Error(QZ_COPY_NO_MEMORY, nullptr);
  }
  for (QZULong32 i = 0; i < Count(fieldNameList); ++i) {
    CutName(request.fieldNameList.QzNameList8_val[i], fieldNameList->namePtrList[i]);
  }
  if (Count(fieldMapList) != 0) std::memcpy(&request.fieldMapList, fieldMapList, sizeof request.fieldMapList);
  /* Arrays whose entries are values, texts or names: 300 without memory;
   * permission, limit and display arrays: 154. */
  if (!Allocate(Count(defaultValList), n, &request.defaultValList.QzValueList_len,
                &request.defaultValList.QzValueList_val)) {
    return f.Error(QZ_COPY_NO_MEMORY, nullptr);
  }
  for (QZULong32 i = 0; i < Count(defaultValList); ++i) {
    if (defaultValList->valuePtrList[i] == nullptr) continue;
    int rc = qz::wire::CopyQzValueStruct(&request.defaultValList.QzValueList_val[i], defaultValList->valuePtrList[i]);
    if (rc != 0) return CopyFailed(f, rc);
  }
  if (!Allocate(Count(permissionListList), n, &request.permissionList.QzPermissionListList_len,
                &request.permissionList.QzPermissionListList_val)) {
    return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  }
  for (QZULong32 i = 0; i < Count(permissionListList); ++i) {
    if (permissionListList->permissionListPtrList[i] == nullptr) continue;
    int rc = CopyQZPermissionList(reinterpret_cast<QZPermissionList *>(&request.permissionList.QzPermissionListList_val[i]),
                                  permissionListList->permissionListPtrList[i]);
    if (rc != 0) return CopyFailed(f, rc);
  }
  if (!Allocate(Count(limitList), n, &request.limitList.QzFieldLimitList14_len, &request.limitList.QzFieldLimitList14_val)) {
    return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  }
  for (QZULong32 i = 0; i < Count(limitList); ++i) {
    if (!copies.Limit(limitList->fieldLimitPtrList[i], &request.limitList.QzFieldLimitList14_val[i])) {
      return CopyFailed(f, QZ_MSG_NO_MEMORY);
    }
  }
  if (!Allocate(Count(dInstanceListList), n, &request.dInstanceListList.QzDisplayInstanceListList_len,
                &request.dInstanceListList.QzDisplayInstanceListList_val)) {
    return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  }
  for (QZULong32 i = 0; i < Count(dInstanceListList); ++i) {
    if (!copies.Display(dInstanceListList->displayInstanceListPtrList[i],
                        &request.dInstanceListList.QzDisplayInstanceListList_val[i])) {
      return CopyFailed(f, QZ_MSG_NO_MEMORY);
    }
  }
  const QZTextStringList *texts[2] = {helpTextList, changeDiaryList};
  QzTextStringList *into[2] = {&request.helpTextList, &request.changeDiaryList};
  for (int t = 0; t < 2; ++t) {
    if (!Allocate(Count(texts[t]), n, &into[t]->QzTextStringList_len, &into[t]->QzTextStringList_val)) {
      return f.Error(QZ_COPY_NO_MEMORY, nullptr);
    }
    for (QZULong32 i = 0; i < Count(texts[t]); ++i) {
      into[t]->QzTextStringList_val[i] =
          texts[t]->textStringList[i] != nullptr ? CountedText(texts[t]->textStringList[i])
                                                 : QzTextString{0, TextOrEmpty(nullptr)};
    }
  }
  if (!Allocate(Count(ownerList), n, &request.ownerList.QzAccessNameList_len, &request.ownerList.QzAccessNameList_val)) {
    return f.Error(QZ_COPY_NO_MEMORY, nullptr);
  }
  for (QZULong32 i = 0; i < Count(ownerList); ++i) {
    CutName(request.ownerList.QzAccessNameList_val[i], ownerList->accessNamePtrList[i]);
  }
  if (!f.Permitted()) return f.Result();
  QzCreateMultipleFields13Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzCreateMultipleFields13Out)) return f.Result();
  /* The caller's list now holds the ids the host created; its former
   * array stays the caller's. */
  MoveSame(&reply.fieldIdList, fieldIdList);
  ReleaseReply(xdr_QzCreateMultipleFields13Out, &reply);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZISetMultipleFields(
    QZIControlStruct *control, const char *schema, const QZInternalIdList *fieldIdList,
    const QZNamePtrList *fieldNameList, const QZFieldMappingPtrList *fieldMapList,
    const QZUnsignedIntPtrList *optionList, const QZUnsignedIntPtrList *createModeList,
    const QZUnsignedIntPtrList *fieldOptionList, const QZValuePtrList *defaultValList,
    const QZPermissionListPtrList *permissionListList, const QZFieldLimitPtrList *limitList,
    const QZDisplayInstanceListPtrList *dInstanceListList, const QZTextStringList *helpTextList,
    const QZAccessNamePtrList *ownerList, const QZTextStringList *changeDiaryList,
    const QZUnsignedIntList *setFieldOptionsList, QZStatusListList *statusListList, QZStatusList *status) {
  Frame f(CallId::QZISetMultipleFields, status);
  if (!f.Open(true)) return f.Result();
  QzSetMultipleFields14In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  if (fieldIdList == nullptr || fieldIdList->numItems == 0 || fieldIdList->internalIdList == nullptr) {
    return f.Error(QZ_MSG_VUI_ID_MISSING, nullptr);
  }
  const QZULong32 n = fieldIdList->numItems;
  const QZInternalId *ids = fieldIdList->internalIdList;
  if (!FitsOrEmpty(fieldNameList, n) || !FitsOrEmpty(fieldMapList, n) || !FitsOrEmpty(optionList, n) ||
      !FitsOrEmpty(createModeList, n) || !FitsOrEmpty(fieldOptionList, n) || !FitsOrEmpty(defaultValList, n) ||
      !FitsOrEmpty(permissionListList, n) || !FitsOrEmpty(limitList, n) || !FitsOrEmpty(dInstanceListList, n) ||
      !FitsOrEmpty(helpTextList, n) || !FitsOrEmpty(ownerList, n) || !FitsOrEmpty(changeDiaryList, n) ||
      !FitsOrEmpty(setFieldOptionsList, n)) {
    return f.Error(QZ_MSG_LIST_LENGTH_MISMATCH, nullptr);
  }
  if (fieldNameList == nullptr && fieldMapList == nullptr && optionList == nullptr && createModeList == nullptr &&
      fieldOptionList == nullptr && defaultValList == nullptr && permissionListList == nullptr &&
      limitList == nullptr && dInstanceListList == nullptr && helpTextList == nullptr && ownerList == nullptr &&
      changeDiaryList == nullptr) {
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_NOTHING_TO_CHANGE, nullptr);
  }
  for (QZULong32 i = 0; i < Count(optionList); ++i) {
    const QZULong32 *option = optionList->unsignedIntPtrList[i];
    if (option != nullptr && (*option < 1 || *option > 4)) {
      return QZAddErrorMessageId(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OPTION_OUT_OF_RANGE, ids[i]);
    }
  }
  for (QZULong32 i = 0; i < Count(createModeList); ++i) {
    const QZULong32 *mode = createModeList->unsignedIntPtrList[i];
    if (mode != nullptr && *mode != 1 && *mode != 2) {
      return QZAddErrorMessageId(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_CREATE_MODE_INVALID, ids[i]);
    }
  }
  if (statusListList == nullptr) return f.Error(QZ_MSG_STATUS_LIST_LIST_MISSING, nullptr);
  *statusListList = QZStatusListList{};
  RequestCopies copies;
  Cleaner<QzSetMultipleFields14In, CleanSetMultipleFieldsParmIn> cleaner{&request};
  request.schema = TextOrEmpty(schema);
  if (!copies.List(fieldIdList, &request.fieldIdList, CopyQZInternalIdList, FreeQZInternalIdList)) {
    return f.Error(QZ_COPY_NO_MEMORY, nullptr);
  }
  QzSetMultipleFields14In &r = request;
  if (!Allocate(Count(fieldNameList), n, &r.fieldNameList.QzNameList8_len, &r.fieldNameList.QzNameList8_val) ||
      !Allocate(n, n, &r.maskList.QzUnsignedIntList_len, &r.maskList.QzUnsignedIntList_val) ||
      !Allocate(Count(fieldMapList), n, &r.fieldMapList.QzFieldMappingList10_len, &r.fieldMapList.QzFieldMappingList10_val) ||
      !Allocate(Count(optionList), n, &r.optionList.QzUnsignedIntList_len, &r.optionList.QzUnsignedIntList_val) ||
      !Allocate(Count(createModeList), n, &r.createModeList.QzUnsignedIntList_len,
                &r.createModeList.QzUnsignedIntList_val) ||
      !Allocate(Count(fieldOptionList), n, &r.fieldOptionList.QzUnsignedIntList_len,
                &r.fieldOptionList.QzUnsignedIntList_val) ||
      !Allocate(Count(defaultValList), n, &r.defaultValList.QzValueList_len, &r.defaultValList.QzValueList_val) ||
      !Allocate(Count(permissionListList), n, &r.permissionList.QzPermissionListList_len,
                &r.permissionList.QzPermissionListList_val) ||
      !Allocate(Count(limitList), n, &r.limitList.QzFieldLimitList14_len, &r.limitList.QzFieldLimitList14_val) ||
      !Allocate(Count(dInstanceListList), n, &r.dInstanceListList.QzDisplayInstanceListList_len,
                &r.dInstanceListList.QzDisplayInstanceListList_val) ||
      !Allocate(Count(helpTextList), n, &r.helpTextList.QzTextStringList_len, &r.helpTextList.QzTextStringList_val) ||
      !Allocate(Count(ownerList), n, &r.ownerList.QzAccessNameList_len, &r.ownerList.QzAccessNameList_val) ||
      !Allocate(Count(changeDiaryList), n, &r.changeDiaryList.QzTextStringList_len,
                &r.changeDiaryList.QzTextStringList_val)) {
    return f.Error(QZ_COPY_NO_MEMORY, nullptr);
  }
  /* Field by field: each list with an entry for the field sets its bit of
   * the field's mask and fills the field's entry. */
  auto given = [](const auto *list, QZULong32 i, auto member) {
    return list != nullptr && list->numItems != 0 && (list->*member)[i] != nullptr;
  };
  uint32_t *masks = r.maskList.QzUnsignedIntList_val;
  for (QZULong32 i = 0; i < n; ++i) {
    if (given(fieldNameList, i, &QZNamePtrList::namePtrList)) {
      masks[i] |= kQzSetFieldName;
      CutName(r.fieldNameList.QzNameList8_val[i], fieldNameList->namePtrList[i]);
    }
    if (given(optionList, i, &QZUnsignedIntPtrList::unsignedIntPtrList)) {
      masks[i] |= kQzSetFieldOption;
      r.optionList.QzUnsignedIntList_val[i] = *optionList->unsignedIntPtrList[i];
    }
    if (given(createModeList, i, &QZUnsignedIntPtrList::unsignedIntPtrList)) {
      masks[i] |= kQzSetFieldCreateMode;
      r.createModeList.QzUnsignedIntList_val[i] = *createModeList->unsignedIntPtrList[i];
    }
    if (given(defaultValList, i, &QZValuePtrList::valuePtrList)) {
      masks[i] |= kQzSetFieldDefault;
      int rc = qz::wire::CopyQzValueStruct(&r.defaultValList.QzValueList_val[i], defaultValList->valuePtrList[i]);
      if (rc != 0) return CopyFailed(f, rc);
    }
    if (given(permissionListList, i, &QZPermissionListPtrList::permissionListPtrList)) {
      masks[i] |= kQzSetFieldPermissions;
      int rc = CopyQZPermissionList(reinterpret_cast<QZPermissionList *>(&r.permissionList.QzPermissionListList_val[i]),
                                    permissionListList->permissionListPtrList[i]);
      if (rc != 0) return CopyFailed(f, rc);
    }
    if (given(limitList, i, &QZFieldLimitPtrList::fieldLimitPtrList)) {
      masks[i] |= kQzSetFieldLimits;
      if (!copies.Limit(limitList->fieldLimitPtrList[i], &r.limitList.QzFieldLimitList14_val[i])) {
        return CopyFailed(f, QZ_MSG_NO_MEMORY);
      }
    }
    if (given(dInstanceListList, i, &QZDisplayInstanceListPtrList::displayInstanceListPtrList)) {
      masks[i] |= kQzSetFieldDisplay;
      if (!copies.Display(dInstanceListList->displayInstanceListPtrList[i],
                          &r.dInstanceListList.QzDisplayInstanceListList_val[i])) {
        return CopyFailed(f, QZ_MSG_NO_MEMORY);
      }
    }
    if (given(helpTextList, i, &QZTextStringList::textStringList)) {
      masks[i] |= kQzSetFieldHelpText;
      r.helpTextList.QzTextStringList_val[i] = CountedText(helpTextList->textStringList[i]);
    }
    if (given(ownerList, i, &QZAccessNamePtrList::accessNamePtrList)) {
      masks[i] |= kQzSetFieldOwner;
      CutName(r.ownerList.QzAccessNameList_val[i], ownerList->accessNamePtrList[i]);
    }
    if (given(changeDiaryList, i, &QZTextStringList::textStringList)) {
      masks[i] |= kQzSetFieldChangeDiary;
      r.changeDiaryList.QzTextStringList_val[i] = CountedText(changeDiaryList->textStringList[i]);
    }
    if (given(fieldMapList, i, &QZFieldMappingPtrList::fieldMappingPtrList)) {
      masks[i] |= kQzSetFieldMapping;
      r.fieldMapList.QzFieldMappingList10_val[i] = WireMapping(fieldMapList->fieldMappingPtrList[i]);
    }
    if (given(fieldOptionList, i, &QZUnsignedIntPtrList::unsignedIntPtrList)) {
      masks[i] |= kQzSetFieldFieldOption;
      r.fieldOptionList.QzUnsignedIntList_val[i] = *fieldOptionList->unsignedIntPtrList[i];
    }
  }
  /* The set-field options travel as the caller's list. */
  if (Count(setFieldOptionsList) != 0) {
    std::memcpy(&r.setFieldOptionList, setFieldOptionsList, sizeof r.setFieldOptionList);
  }
  if (!f.Permitted()) return f.Result();
  QzSetMultipleFields13Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzSetMultipleFields13Out)) return f.Result();
  MoveSame(&reply.statusListList, statusListList);
  ReleaseReply(xdr_QzSetMultipleFields13Out, &reply);
  return f.Highest();
}
