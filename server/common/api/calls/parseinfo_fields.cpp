/*
 * The list of a form's fields that the qualification parser resolves field
 * references against: each data field's id, data type, display properties,
 * label in a chosen view and enumeration items.
 *
 * The definitions come from the API calls on fields and views.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "runtime/catalog_messages.h"
#include "runtime/parseinfo.h"
#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "runtime/status_list.h"

using qz::runtime::FirstStatusType;

using qz::runtime::CopyWholeCharacters;

namespace {

constexpr QZULong32 kPropLabel = 20;
constexpr QZULong32 kPropViewDefault = 161;
constexpr QZULong32 kDataFieldMask = 1;
constexpr int kNoMemory = QZ_MSG_NO_MEMORY;

const QZPropStruct *FindProp(const QZPropList *props, QZULong32 prop) {
  if (props == nullptr) return nullptr;
  for (QZULong32 i = 0; i < props->numItems; ++i) {
    if (props->propList[i].prop == prop) return &props->propList[i];
  }
  return nullptr;
}

/* Label of a field: the chosen view's label property, else the common one,
 * else the name. A label property that is not a text gives an empty label. */
void PickLabel(const QZDisplayInstanceList *dil, bool haveView, QZInternalId view,
               const char *name, char *label) {
  const QZPropStruct *prop = nullptr;
  if (haveView) {
    for (QZULong32 i = 0; i < dil->numItems && prop == nullptr; ++i) {
      if (dil->dInstanceList[i].vui == view) prop = FindProp(&dil->dInstanceList[i].props, kPropLabel);
    }
  }
  if (prop == nullptr) prop = FindProp(&dil->commonProps, kPropLabel);
  const char *text = name;
  if (prop != nullptr) {
    text = prop->value.dataType == QZ_DATA_TYPE_CHAR ? prop->value.u.charVal : "";
  }
  CopyWholeCharacters(label, text == nullptr ? "" : text, QZ_MAX_NAME_SIZE);
}

void FreeItems(UIEnumItem *item) {
  while (item != nullptr) {
    UIEnumItem *next = item->next;
    free(item->name);
    free(item);
    item = next;
  }
}

/* The item chain of a selection field listed by name or as custom items. */
bool BuildItems(const QZFieldLimitStruct *limit, UIEnumItem **head) {
  *head = nullptr;
  if (limit == nullptr || limit->dataType != QZ_DATA_TYPE_ENUM) return true;
  const QZEnumLimitsStruct &e = limit->u.enumLimits;
  QZULong32 count = 0;
  if (e.listStyle == QZ_ENUM_STYLE_REGULAR) {
    count = e.u.regularList.numItems;
  } else if (e.listStyle == QZ_ENUM_STYLE_CUSTOM) {
    count = e.u.customList.numItems;
  } else {
    return true;
  }
  UIEnumItem **tail = head;
  for (QZULong32 i = 0; i < count; ++i) {
    auto *item = static_cast<UIEnumItem *>(qz::Calloc(1, sizeof(UIEnumItem)));
    if (item == nullptr) return false;
    *tail = item;
    tail = &item->next;
    if (e.listStyle == QZ_ENUM_STYLE_REGULAR) {
      item->name = qz::Strdup(e.u.regularList.nameList[i]);
      item->value = i;
    } else {
      item->name = qz::Strdup(e.u.customList.enumItemList[i].itemName);
      item->value = e.u.customList.enumItemList[i].itemNumber;
    }
    if (item->name == nullptr) return false;
  }
  return true;
}

/* Reads the views in order looking for `vuiLabel`; picks the view whose
 * labels the fields show. False when a view cannot be read. */
bool ChooseView(QZControlStruct *control, const char *schema, const char *vuiLabel,
                const QZInternalIdList &views, char *chosenVuiLabel, bool *haveView,
                QZInternalId *view, QZStatusList *status) {
  *haveView = views.numItems > 0;
  if (*haveView) *view = views.internalIdList[0];
  if (vuiLabel == nullptr || vuiLabel[0] == '\0') return true;
  bool haveDefault = false;
  QZInternalId defaultView = 0;
  char lastLabel[256] = "";
  bool labelSeen = false;
  for (QZULong32 i = 0; i < views.numItems; ++i) {
    QZPropList props = {0, nullptr};
    int rc = QZGetVUI(control, schema, views.internalIdList[i], nullptr, nullptr, nullptr, &props,
                      nullptr, nullptr, nullptr, nullptr, nullptr, status);
    if (rc > QZ_RETURN_WARNING) {
      FreeQZPropList(&props, QZ_FALSE);
      return false;
    }
    FreeQZStatusList(status, QZ_FALSE);
    bool isDefault = false;
    const QZPropStruct *flag = FindProp(&props, kPropViewDefault);
    if (flag != nullptr && flag->value.dataType == QZ_DATA_TYPE_ENUM && flag->value.u.enumVal == 1) {
      isDefault = true;
      if (!haveDefault) {
        haveDefault = true;
        defaultView = views.internalIdList[i];
      }
    }
    const QZPropStruct *label = FindProp(&props, kPropLabel);
    if (label != nullptr && label->value.dataType == QZ_DATA_TYPE_CHAR && label->value.u.charVal != nullptr) {
      CopyWholeCharacters(lastLabel, label->value.u.charVal, QZ_MAX_NAME_SIZE + 1);
      labelSeen = true;
      if (std::strcmp(label->value.u.charVal, vuiLabel) == 0) {
        if (chosenVuiLabel != nullptr) std::strcpy(chosenVuiLabel, lastLabel);
        *view = views.internalIdList[i];
        FreeQZPropList(&props, QZ_FALSE);
        return true;
      }
    }
    FreeQZPropList(&props, QZ_FALSE);
    if ((isDefault || i == 0) && labelSeen && chosenVuiLabel != nullptr) {
      std::strcpy(chosenVuiLabel, lastLabel);
    }
  }
  if (haveDefault) *view = defaultView;
  return true;
}

/* Fetches the definitions one field at a time into the parallel lists. */
int FetchEachField(QZControlStruct *control, const char *schema, const QZInternalIdList &ids,
                   QZNameList *names, QZUnsignedIntList *dataTypes, QZFieldLimitList *limits,
                   QZDisplayInstanceListList *dils, QZStatusList *status) {
  QZULong32 n = ids.numItems;
  names->nameList = static_cast<QZNameType *>(qz::Calloc(n, sizeof(QZNameType)));
  dataTypes->unsignedIntList = static_cast<QZULong32 *>(qz::Calloc(n, sizeof(QZULong32)));
  limits->fieldLimitList = static_cast<QZFieldLimitStruct *>(qz::Calloc(n, sizeof(QZFieldLimitStruct)));
  dils->displayInstanceListList =
      static_cast<QZDisplayInstanceList *>(qz::Calloc(n, sizeof(QZDisplayInstanceList)));
  if (names->nameList == nullptr || dataTypes->unsignedIntList == nullptr ||
      limits->fieldLimitList == nullptr || dils->displayInstanceListList == nullptr) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, kNoMemory, nullptr);
    return QZ_RETURN_ERROR;
  }
  for (QZULong32 i = 0; i < n; ++i) {
    names->numItems = dataTypes->numItems = limits->numItems = dils->numItems = i + 1;
    int rc = QZGetField(control, schema, ids.internalIdList[i], names->nameList[i], nullptr,
                        &dataTypes->unsignedIntList[i], nullptr, nullptr, nullptr, nullptr, nullptr,
                        &limits->fieldLimitList[i], &dils->displayInstanceListList[i], nullptr,
                        nullptr, nullptr, nullptr, nullptr, status);
    if (rc > QZ_RETURN_WARNING) return rc;
    FreeQZStatusList(status, QZ_FALSE);
  }
  return 0;
}

}  // namespace

void FreeUIFieldStructList(UIFieldStructList *list, QZBoolean freeItself) {
  if (list == nullptr) return;
  for (QZULong32 i = 0; i < list->numItems && list->fieldList != nullptr; ++i) {
    FreeQZDisplayInstanceList(&list->fieldList[i].displayInstanceList, QZ_FALSE);
    FreeItems(list->fieldList[i].enumItems);
  }
  free(list->fieldList);
  if (freeItself) {
    free(list);
  } else {
    list->numItems = 0;
    list->fieldList = nullptr;
  }
}

int QZLoadFieldListForParse(QZControlStruct *control, const char *schema, const char *vuiLabel,
                            char *chosenVuiLabel, UIFieldStructList *fieldList,
                            QZStatusList *status) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  if (fieldList == nullptr) return QZ_RETURN_OK;
  fieldList->numItems = 0;
  fieldList->fieldList = nullptr;

  QZInternalIdList ids = {0, nullptr};
  QZInternalIdList views = {0, nullptr};
  int rc = QZGetListField(control, schema, kDataFieldMask, 0, &ids, status);
  if (rc > QZ_RETURN_WARNING) return rc;
  FreeQZStatusList(status, QZ_FALSE);
  rc = QZGetListVUI(control, schema, 0, &views, status);
  if (rc > QZ_RETURN_WARNING) {
    FreeQZInternalIdList(&ids, QZ_FALSE);
    return rc;
  }
  FreeQZStatusList(status, QZ_FALSE);

  bool haveView = false;
  QZInternalId view = 0;
  if (!ChooseView(control, schema, vuiLabel, views, chosenVuiLabel, &haveView, &view, status)) {
    FreeQZInternalIdList(&ids, QZ_FALSE);
    FreeQZInternalIdList(&views, QZ_FALSE);
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, kNoMemory, nullptr);
  }
  FreeQZInternalIdList(&views, QZ_FALSE);
  if (ids.numItems == 0) {
    FreeQZInternalIdList(&ids, QZ_FALSE);
    return FirstStatusType(status);
  }

  QZBooleanList exist = {0, nullptr};
  QZNameList names = {0, nullptr};
  QZUnsignedIntList dataTypes = {0, nullptr};
  QZFieldLimitList limits = {0, nullptr};
  QZDisplayInstanceListList dils = {0, nullptr};
  auto releaseFetched = [&]() {
    FreeQZBooleanList(&exist, QZ_FALSE);
    FreeQZNameList(&names, QZ_FALSE);
    FreeQZUnsignedIntList(&dataTypes, QZ_FALSE);
    FreeQZFieldLimitList(&limits, QZ_FALSE);
    FreeQZDisplayInstanceListList(&dils, QZ_FALSE);
  };
  rc = QZGetMultipleFields(control, schema, &ids, &exist, nullptr, &names, nullptr, &dataTypes,
                           nullptr, nullptr, nullptr, nullptr, nullptr, &limits, &dils, nullptr,
                           nullptr, nullptr, nullptr, nullptr, status);
  bool complete = rc <= QZ_RETURN_WARNING && exist.numItems == ids.numItems &&
                  names.numItems == ids.numItems && dataTypes.numItems == ids.numItems &&
                  limits.numItems == ids.numItems && dils.numItems == ids.numItems;
  for (QZULong32 i = 0; complete && i < exist.numItems; ++i) {
    if (!exist.booleanList[i]) complete = false;
  }
  FreeQZStatusList(status, QZ_FALSE);
  if (!complete) {
    releaseFetched();
    rc = FetchEachField(control, schema, ids, &names, &dataTypes, &limits, &dils, status);
    if (rc > QZ_RETURN_WARNING) {
      releaseFetched();
      FreeQZInternalIdList(&ids, QZ_FALSE);
      return rc;
    }
  }

  QZULong32 n = ids.numItems;
  fieldList->fieldList = static_cast<UIFieldStruct *>(qz::Calloc(n, sizeof(UIFieldStruct)));
  bool ok = fieldList->fieldList != nullptr;
  for (QZULong32 i = 0; ok && i < n; ++i) {
    UIFieldStruct &f = fieldList->fieldList[i];
    fieldList->numItems = i + 1;
    f.fieldId = ids.internalIdList[i];
    f.dataType = dataTypes.unsignedIntList[i];
    f.displayInstanceList = dils.displayInstanceListList[i];
    std::memset(&dils.displayInstanceListList[i], 0, sizeof(QZDisplayInstanceList));
    PickLabel(&f.displayInstanceList, haveView, view, names.nameList[i], f.label);
    if (f.dataType == QZ_DATA_TYPE_ENUM) ok = BuildItems(&limits.fieldLimitList[i], &f.enumItems);
  }
  releaseFetched();
  FreeQZInternalIdList(&ids, QZ_FALSE);
  if (!ok) {
    FreeUIFieldStructList(fieldList, QZ_FALSE);
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, kNoMemory, nullptr);
  }
  return FirstStatusType(status);
}
